#pragma once
#include "platform/scene/Reflect.h"

namespace hr {

class VehicleCamera;

// The touch area of the driving view: dragging a finger sideways shifts the camera's look-ahead,
// 80 screen pixels per world unit; left looks ahead (up to 8 units), right looks behind (up to
// 12). The offset stays where the drag left it.
class CameraDifference : public Component {
  HR_COMPONENT(CameraDifference)

 public:
  Ref<VehicleCamera> _vehicleCamera;  // none: the main camera's
  Vector3 StartPosition;              // screen pixels where the finger went down
  Vector3 TouchPosition;              // x: horizontal drag so far, screen pixels
  Vector3 Difference;                 // the camera's offset when the finger went down

  static constexpr float kPixelsPerUnit = 80;
  static constexpr float kBehind = -12;
  static constexpr float kAhead = 8;

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

  // The camera's horizontal offset after dragging `dragPixels` (right positive) from `start`.
  static float OffsetFor(float start, float dragPixels);

 private:
  VehicleCamera* Target();
};

}  // namespace hr
