#include "platform/physics/ChainCollider2D.h"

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

}  // namespace hr
