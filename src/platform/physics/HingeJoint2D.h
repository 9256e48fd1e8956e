#pragma once
#include "platform/physics/Joint2D.h"

namespace hr {

// A hinge (Box2D revolute joint). Body A is the own body, body B the connected one; the joint
// angle and speed are B minus A, so a positive motor speed on a wheel's hinge (on the wheel,
// connected to the chassis) turns the wheel clockwise and rolls the vehicle toward +x.
// Speeds in degrees per second; an infinite maximum torque means no limit. Motor and limit fields
// written at run time take effect at the next step; the setters push at once.
class HingeJoint2D : public Joint2D {
  HR_COMPONENT(HingeJoint2D)

 public:
  bool UseMotor = false;
  JointMotor2D Motor;
  bool UseLimits = false;
  JointAngleLimits2D Limits;  // degrees; a maximum below the minimum holds the joint at the maximum

  JointMotor2D motor() const { return Motor; }
  void SetMotor(JointMotor2D m);
  bool useMotor() const { return UseMotor; }
  void SetUseMotor(bool on);
  JointAngleLimits2D limits() const { return Limits; }
  void SetLimits(JointAngleLimits2D l);
  void SetUseLimits(bool on);
  float jointAngle() const;  // degrees, B − A relative to where it was built
  float jointSpeed() const;  // degrees per second
  float motorTorque() const;  // N·m applied at the last step

 protected:
  b2Joint* Create(b2World& world, const JointFrame& f) override;
  void SyncOwnFields() override;

 private:
  // As last given to the joint.
  bool pushedUseMotor_ = false, pushedUseLimits_ = false;
  JointMotor2D pushedMotor_;
  JointAngleLimits2D pushedLimits_;
};

}  // namespace hr
