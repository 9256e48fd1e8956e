/*
 * Chooses the camera to draw and converts between world units and screen pixels. Cameras register
 * with the world pass while enabled, and Main picks among those. Both point conversions go through
 * WorldToScreenMatrix, so a change there affects them together.
 */
#include "platform/render/Camera.h"

#include "platform/render/Graphics.h"
#include "platform/render/WorldPass.h"

namespace hr {

HR_REGISTER_COMPONENT(Camera, Component) {
  t.Field("orthographicSize", &Camera::orthographicSize);
  t.Field("backgroundColor", &Camera::backgroundColor);
  t.Field("priority", &Camera::priority);
}

Camera* Camera::Main() {
  Graphics* g = Graphics::Get();
  if (!g) return nullptr;
  Camera* best = nullptr;
  for (Camera* c : g->world().cameras())
    if (!best || c->priority > best->priority) best = c;  // strict: ties keep the earliest
  return best;
}

void Camera::OnEnable() {
  if (Graphics* g = Graphics::Get()) g->world().AddCamera(this);
}

void Camera::OnDisable() {
  // Current rather than Get, because Get may build an engine just to unregister from it.
  if (Graphics* g = Graphics::Current()) g->world().RemoveCamera(this);
}

float Camera::aspect() const {
  Graphics* g = Graphics::Current();
  if (!g || g->height() <= 0) return 16.0f / 9.0f;
  return static_cast<float>(g->width()) / static_cast<float>(g->height());
}

Vector2 Camera::HalfExtents() const { return {orthographicSize * aspect(), orthographicSize}; }

Affine2 Camera::WorldToScreenMatrix() const {
  Graphics* g = Graphics::Current();
  float w = g ? static_cast<float>(g->width()) : 1280.0f;
  float h = g ? static_cast<float>(g->height()) : 720.0f;
  // A 720 pixel high surface with orthographicSize 5 gives 72 pixels per unit.
  float ppu = orthographicSize > 1e-6f ? h * 0.5f / orthographicSize : 0.0f;  // pixels per world unit
  Vector3 p = transform().position();
  // Applied right to left: the camera moves to the origin, its rotation is undone, units become
  // pixels, and the origin shifts to the screen's centre.
  return Affine2::Translate({w * 0.5f, h * 0.5f}) * Affine2::Scale({ppu, ppu}) *
         Affine2::Rotate(-transform().rotation()) * Affine2::Translate({-p.x, -p.y});
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const { return WorldToScreenMatrix().Apply(world.xy()); }

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
  Vector2 w = WorldToScreenMatrix().Inverse().Apply(screen);
  return {w.x, w.y, transform().position().z};
}

}  // namespace hr
