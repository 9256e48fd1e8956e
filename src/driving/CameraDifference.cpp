/*
 * Turns a sideways drag into the camera's horizontal offset. OnPointerDown records the finger
 * position and the current offset, and OnDrag computes from those two, so repeated drag events do
 * not add up.
 */
#include "driving/CameraDifference.h"

#include <algorithm>

#include "driving/VehicleCamera.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/PointerEvent.h"

namespace hr {

HR_REGISTER_COMPONENT(CameraDifference, Component) {
  t.Field("_vehicleCamera", &CameraDifference::_vehicleCamera);
  t.Field("StartPosition", &CameraDifference::StartPosition);
  t.Field("TouchPosition", &CameraDifference::TouchPosition);
  t.Field("Difference", &CameraDifference::Difference);
}

float CameraDifference::OffsetFor(float start, float dragPixels) {
  // From 2, dragging 240 pixels right gives 2 - 3 = -1; dragging 800 left gives 12, held to 8.
  return std::clamp(start - dragPixels / kPixelsPerUnit, kBehind, kAhead);
}

VehicleCamera* CameraDifference::Target() {
  // Looked up on first use and tried again while none is found.
  if (!_vehicleCamera)
    if (Camera* main = Camera::Main()) _vehicleCamera = main->gameObject().GetComponent<VehicleCamera>();
  return _vehicleCamera.get();
}

void CameraDifference::OnPointerDown(const PointerEvent& e) {
  StartPosition = {e.position.x, e.position.y, 0};
  if (VehicleCamera* camera = Target()) Difference = camera->Difference;
}

void CameraDifference::OnDrag(const PointerEvent& e) {
  TouchPosition.x = e.position.x - StartPosition.x;
  if (VehicleCamera* camera = Target()) camera->Difference.x = OffsetFor(Difference.x, TouchPosition.x);
}

}  // namespace hr
