/*
 * Builds a box collider as a four-corner polygon around the local origin, and keeps a copy of Size
 * so that the base class can tell when the fixtures are stale.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/physics/Box2DBridge.h"

namespace hr {

HR_REGISTER_COMPONENT(BoxCollider2D, Collider2D) {
  t.Field("Size", &BoxCollider2D::Size);
}

void BoxCollider2D::BuildShape(ShapeSink& sink) const {
  const float hx = Size.x / 2, hy = Size.y / 2;
  const Vector2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  sink.Polygon(corners);
}

void BoxCollider2D::SetSize(Vector2 s) {
  Size = s;
  ShapeChanged();
}

bool BoxCollider2D::ShapeDiffers() const { return !Same(Size, builtSize_); }
void BoxCollider2D::KeepShape() {
  builtSize_ = Size;
}

}  // namespace hr
