/*
 * Creates a Box2D revolute joint from the frame Joint2D prepares and keeps its motor and limits
 * matched to the fields. Create and SyncOwnFields apply the same conversions from degrees to
 * radians and the same clamps, so a change to one must be made in the other.
 */
#include "platform/physics/HingeJoint2D.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/Box2DBridge.h"

namespace hr {

HR_REGISTER_COMPONENT(HingeJoint2D, Joint2D) {
  t.Field("UseMotor", &HingeJoint2D::UseMotor);
  t.Field("Motor", &HingeJoint2D::Motor);
  t.Field("UseLimits", &HingeJoint2D::UseLimits);
  t.Field("Limits", &HingeJoint2D::Limits);
}

namespace {
b2RevoluteJoint* Revolute(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }
}  // namespace

b2Joint* HingeJoint2D::Create(b2World& world, const JointFrame& f) {
  b2RevoluteJointDef d;
  FillJointDef(d, f, EnableCollision);
  d.enableMotor = UseMotor;
  d.motorSpeed = Motor.MotorSpeed * kDegToRad;
  // Negative and NaN torques become 0, and infinity becomes a finite 1e30.
  d.maxMotorTorque = SolverLimit(std::max(0.f, Motor.MaxMotorTorque));
  d.enableLimit = UseLimits;
  d.upperAngle = Limits.Max * kDegToRad;
  // Box2D requires lower <= upper. A Min of 30 with a Max of 10 gives 10 for both, locking the
  // hinge there.
  d.lowerAngle = std::min(Limits.Min, Limits.Max) * kDegToRad;
  pushedUseMotor_ = UseMotor;
  pushedMotor_ = Motor;
  pushedUseLimits_ = UseLimits;
  pushedLimits_ = Limits;
  return world.CreateJoint(&d);
}

void HingeJoint2D::SyncOwnFields() {
  if (!joint_) return;
  if (UseMotor == pushedUseMotor_ && UseLimits == pushedUseLimits_ && Same(Motor, pushedMotor_) &&
      SameLimits(Limits, pushedLimits_))
    return;
  // Box2D wakes the bodies for each value that changes.
  b2RevoluteJoint* r = Revolute(joint_);
  r->EnableMotor(UseMotor);
  r->SetMotorSpeed(Motor.MotorSpeed * kDegToRad);
  r->SetMaxMotorTorque(SolverLimit(std::max(0.f, Motor.MaxMotorTorque)));
  r->EnableLimit(UseLimits);
  r->SetLimits(std::min(Limits.Min, Limits.Max) * kDegToRad, Limits.Max * kDegToRad);
  pushedUseMotor_ = UseMotor;
  pushedMotor_ = Motor;
  pushedUseLimits_ = UseLimits;
  pushedLimits_ = Limits;
}

// Before the joint exists the setters just store the field, and Create picks it up later.
void HingeJoint2D::SetMotor(JointMotor2D m) {
  Motor = m;
  SyncOwnFields();
}

void HingeJoint2D::SetUseMotor(bool on) {
  UseMotor = on;
  SyncOwnFields();
}

void HingeJoint2D::SetLimits(JointAngleLimits2D l) {
  Limits = l;
  SyncOwnFields();
}

void HingeJoint2D::SetUseLimits(bool on) {
  UseLimits = on;
  SyncOwnFields();
}

float HingeJoint2D::jointAngle() const { return joint_ ? Revolute(joint_)->GetJointAngle() * kRadToDeg : 0; }
float HingeJoint2D::jointSpeed() const { return joint_ ? Revolute(joint_)->GetJointSpeed() * kRadToDeg : 0; }
float HingeJoint2D::motorTorque() const {
  // Box2D keeps an impulse and needs the inverse step to turn it into torque: an impulse of 2 over
  // 0.02 s is 100.
  const float dt = Engine::Get().fixedDeltaTime();
  return joint_ && dt > 0 ? Revolute(joint_)->GetMotorTorque(1.0f / dt) : 0;
}

}  // namespace hr
