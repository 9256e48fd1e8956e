#pragma once
#include "platform/physics/Joint2D.h"

namespace hr {

// A weld holding the two bodies in the pose they had when it was built. Frequency 0 is rigid;
// above 0 the weld is a spring of that frequency (Hz) and damping ratio, both live at run time.
class FixedJoint2D : public Joint2D {
  HR_COMPONENT(FixedJoint2D)

 public:
  float Frequency = 0;
  float DampingRatio = 0;

 protected:
  b2Joint* Create(b2World& world, const JointFrame& f) override;
  void SyncOwnFields() override;

 private:
  float pushedFrequency_ = 0, pushedDampingRatio_ = 0;
};

}  // namespace hr
