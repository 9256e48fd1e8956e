/*
 * Passes Points to the sink as separate segments and keeps a copy from the last build, so that the
 * base class can detect edits to the list.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/physics/Box2DBridge.h"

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

bool EdgeCollider2D::ShapeDiffers() const { return !Same(Points, builtPoints_); }
void EdgeCollider2D::KeepShape() {
  builtPoints_ = Points;
}

}  // namespace hr
