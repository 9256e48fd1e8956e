/*
 * Start caches the object and its renderer and records the sprite's size; LateUpdate then replaces
 * only the width, so the recorded height is kept. Without a renderer, Start logs the fact and
 * LateUpdate does nothing.
 */
#include "cargo/Cilinder.h"

#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace hr {

HR_REGISTER_COMPONENT(Cilinder, Component) {
  t.Field("Difference", &Cilinder::Difference);
  t.Field("TargetTransform", &Cilinder::TargetTransform);
  t.Field("CilinderTransform", &Cilinder::CilinderTransform);
  t.Field("CilinderRenderer", &Cilinder::CilinderRenderer);
  t.Field("CilinderSize", &Cilinder::CilinderSize);
}

// From (0, 0) to (3, 4) with a difference of 0.5 this gives 5.5; a negative difference shortens
// the picture.
float Cilinder::WidthFor(Vector2 from, Vector2 to, float difference) { return (to - from).Length() + difference; }

void Cilinder::Start() {
  CilinderTransform = &gameObject();
  CilinderRenderer = gameObject().GetComponent<SpriteRenderer>();
  SpriteRenderer* r = CilinderRenderer.get();
  if (!r) {
    Log::Info("Cilinder - " + gameObject().name() + ": no SpriteRenderer to stretch");
    return;
  }
  if (r->drawMode == SpriteDrawMode::Simple) r->drawMode = SpriteDrawMode::Sliced;  // simple ignores size
  CilinderSize = r->size;
}

void Cilinder::LateUpdate() {
  GameObject* self = CilinderTransform.get();
  GameObject* target = TargetTransform.get();
  SpriteRenderer* r = CilinderRenderer.get();
  if (!self || !target || !r) return;
  const Vector2 from = self->transform().position().xy();
  const Vector2 to = target->transform().position().xy();
  CilinderSize.x = WidthFor(from, to, Difference);
  r->size = CilinderSize;
  const Vector2 d = to - from;
  // Converts atan2's radians to degrees: an offset of (0, 2) gives 90. When both ends coincide
  // there is no direction, so the last rotation stays.
  if (d.x != 0 || d.y != 0) self->transform().SetRotation(std::atan2(d.y, d.x) * (180 / std::numbers::pi_v<float>));
}

}  // namespace hr
