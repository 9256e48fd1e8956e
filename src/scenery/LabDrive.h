#pragma once
#include "platform/scene/Reflect.h"

namespace hr {

// The physics lab rig's drive, for scripts and the lab's own tests: sets the motors of every
// wheel hinge at or below its object. A developer tool, not part of the game's scenes.
class LabDrive : public Component {
  HR_COMPONENT(LabDrive)

 public:
  // Motors on at `speed` degrees per second (positive rolls toward +x) with at most `torque` N·m.
  void Drive(float speed, float torque);
  // Motors off: the wheels roll free.
  void Coast();
};

}  // namespace hr
