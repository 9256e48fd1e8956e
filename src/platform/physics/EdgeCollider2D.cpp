#include "platform/physics/EdgeCollider2D.h"

namespace hr {

HR_REGISTER_COMPONENT(EdgeCollider2D, Collider2D) {
  t.Field("Points", &EdgeCollider2D::Points);
}

void EdgeCollider2D::BuildShape(ShapeSink& sink) const {
  sink.Edges(Points);
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> p) {
  Points = std::move(p);
  ShapeChanged();
}

}  // namespace hr
