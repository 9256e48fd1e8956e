#pragma once
#include "platform/scene/Reflect.h"

namespace hr {

// The driving view's camera: follows the registered truck sideways exactly and up and down with
// a soft lag, at the offset Difference (whose x the look-ahead drag changes). The lag closes
// 2 % of the vertical gap per 1/60 s, whatever the frame rate.
class VehicleCamera : public Component {
  HR_COMPONENT(VehicleCamera)

 public:
  Vector3 Difference{0, 0, -10};  // camera offset from the followed point, world units
  Ref<GameObject> CameraTransform;
  Ref<GameObject> TargetTransform;  // the truck's root
  Vector3 TargetVector;             // the followed point: truck x, smoothed y, z at start
  bool IsStart = false;

  static constexpr float kShare = 0.02f;          // of the vertical gap per reference frame
  static constexpr float kReferenceRate = 60;     // frames a second the share is stated for

  void OnEnable() override;
  void Start() override;
  void Update() override;

  // The smoothed height after dt seconds from y towards the truck's height.
  static float FollowY(float y, float targetY, float dt);

 private:
  void FindTarget();
};

}  // namespace hr
