/*
 * Looks up the main camera again every frame, so a change of camera or view size is followed.
 */
#include "scenery/CameraCover.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace hr {

HR_REGISTER_COMPONENT(CameraCover, Component) { t.Field("Margin", &CameraCover::Margin); }

void CameraCover::LateUpdate() {
  const Camera* cam = Camera::Main();
  if (!cam) return;
  Transform& t = gameObject().transform();
  const Vector3 c = cam->gameObject().transform().position();
  t.SetPosition({c.x, c.y, t.position().z});
  const Vector2 half = cam->HalfExtents();
  // Half extents are doubled first: 5 with Margin 1.2 gives 12.
  t.SetLocalScale({2 * half.x * Margin, 2 * half.y * Margin, 1});
}

}  // namespace hr
