/*
 * Hands the outline to the shape sink and compares Points with a kept copy, so a direct write to
 * the field can be noticed without SetPoints.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/physics/Box2DBridge.h"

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

bool PolygonCollider2D::ShapeDiffers() const { return !Same(Points, builtPoints_); }
void PolygonCollider2D::KeepShape() {
  builtPoints_ = Points;
}

}  // namespace hr
