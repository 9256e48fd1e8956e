/*
 * Hands Points and Loop to the sink as one chain, and keeps copies of both from the last build so
 * that a change in either one leads to a rebuild.
 */
#include "platform/physics/ChainCollider2D.h"

#include "platform/physics/Box2DBridge.h"

namespace hr {

HR_REGISTER_COMPONENT(ChainCollider2D, Collider2D) {
  t.Field("Points", &ChainCollider2D::Points);
  t.Field("Loop", &ChainCollider2D::Loop);
}

void ChainCollider2D::BuildShape(ShapeSink& sink) const {
  sink.Chain(Points, Loop);
}

void ChainCollider2D::SetPoints(std::vector<Vector2> p, bool loop) {
  Points = std::move(p);
  Loop = loop;
  ShapeChanged();
}

bool ChainCollider2D::ShapeDiffers() const { return Loop != builtLoop_ || !Same(Points, builtPoints_); }
void ChainCollider2D::KeepShape() {
  builtPoints_ = Points;
  builtLoop_ = Loop;
}

}  // namespace hr
