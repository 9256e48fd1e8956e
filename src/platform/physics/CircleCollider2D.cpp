/*
 * Builds one circle of Radius at the local origin and remembers that radius, so that SyncFields in
 * the base class notices a direct write.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/physics/Box2DBridge.h"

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

bool CircleCollider2D::ShapeDiffers() const { return !Same(Radius, builtRadius_); }
void CircleCollider2D::KeepShape() {
  builtRadius_ = Radius;
}

}  // namespace hr
