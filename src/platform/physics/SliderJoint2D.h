#pragma once
#include "platform/physics/Joint2D.h"

namespace hr {

// A slider (Box2D prismatic joint) along an axis at Angle degrees in the own object's space.
// Translation and speed are the connected body's relative to the own body along the axis (B
// minus A, as for the hinge), in units and units per second; the motor's maximum is a force.
// The own body cannot turn against the connected one. Fields written at run time take effect at
// the next step (a new Angle rebuilds the joint along the new axis); the setters push at once.
class SliderJoint2D : public Joint2D {
  HR_COMPONENT(SliderJoint2D)

 public:
  float Angle = 0;
  bool UseMotor = false;
  JointMotor2D Motor;
  bool UseLimits = false;
  JointTranslationLimits2D Limits;  // a maximum below the minimum holds the part at the maximum

  JointMotor2D motor() const { return Motor; }
  void SetMotor(JointMotor2D m);
  void SetUseMotor(bool on);
  JointTranslationLimits2D limits() const { return Limits; }
  // Takes effect in the next step; a part outside the new range is pulled back into it.
  void SetLimits(JointTranslationLimits2D l);
  void SetUseLimits(bool on);
  float jointTranslation() const;
  float jointSpeed() const;

 protected:
  b2Joint* Create(b2World& world, const JointFrame& f) override;
  void SyncOwnFields() override;

 private:
  // As last given to the joint.
  float builtAngle_ = 0;
  bool pushedUseMotor_ = false, pushedUseLimits_ = false;
  JointMotor2D pushedMotor_;
  JointTranslationLimits2D pushedLimits_;
};

}  // namespace hr
