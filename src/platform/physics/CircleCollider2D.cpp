#include "platform/physics/CircleCollider2D.h"

namespace hr {

HR_REGISTER_COMPONENT(CircleCollider2D, Collider2D) {
  t.Field("Radius", &CircleCollider2D::Radius);
}

void CircleCollider2D::BuildShape(ShapeSink& sink) const {
  sink.Circle({}, Radius);
}

void CircleCollider2D::SetRadius(float r) {
  Radius = r;
  ShapeChanged();
}

}  // namespace hr
