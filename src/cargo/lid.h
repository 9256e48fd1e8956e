#pragma once
#include <cstdint>

#include "platform/scene/Reflect.h"

namespace hr {

// A lid on a motorised hinge of its own object (a tailgate, a box lid). Each time it is switched
// on (with the vehicle, in every scene that shows it) it sets the hinge's motor speed: LidSpeed
// below the yards (the road), 1 − LidSpeed in the yards (scene 3 and above). The maximum torque
// stays.
class lid : public Component {
  HR_COMPONENT(lid)

 public:
  float LidSpeed = 0;  // degrees per second

  // The motor speed in scene `sceneId`.
  static float SpeedFor(float lidSpeed, int32_t sceneId);

 protected:
  void OnEnable() override;
};

}  // namespace hr
