#pragma once
#include "platform/scene/Reflect.h"

namespace hr {

// The yard's camera: follows one object sideways and another up and down (usually the same
// machine part), at the offset Difference, world units.
class LoaderCamera : public Component {
  HR_COMPONENT(LoaderCamera)

 public:
  Ref<GameObject> TargetX;
  Ref<GameObject> TargetY;
  Vector3 Difference{0, 0, -10};
  Vector3 TargetPosition;  // followed point; z stays 0
  Ref<GameObject> CameraTransform;

  void Start() override;
  void Update() override;
};

}  // namespace hr
