#include "platform/physics/PolygonCollider2D.h"

namespace hr {

HR_REGISTER_COMPONENT(PolygonCollider2D, Collider2D) {
  t.Field("Points", &PolygonCollider2D::Points);
}

void PolygonCollider2D::BuildShape(ShapeSink& sink) const {
  sink.Polygon(Points);
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> p) {
  Points = std::move(p);
  ShapeChanged();
}

}  // namespace hr
