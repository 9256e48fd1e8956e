/*
 * Builds a Box2D prismatic joint from the component's fields and keeps it in step with them.
 * Create records the values it used, and the setters write a field and call SyncOwnFields, which
 * compares against that record and pushes only on a difference. Motor and limits change on the
 * live joint, while a new angle needs a rebuild.
 */
#include "platform/physics/SliderJoint2D.h"

#include <algorithm>

#include "platform/physics/Box2DBridge.h"

namespace hr {

HR_REGISTER_COMPONENT(SliderJoint2D, Joint2D) {
  t.Field("Angle", &SliderJoint2D::Angle);
  t.Field("UseMotor", &SliderJoint2D::UseMotor);
  t.Field("Motor", &SliderJoint2D::Motor);
  t.Field("UseLimits", &SliderJoint2D::UseLimits);
  t.Field("Limits", &SliderJoint2D::Limits);
}

namespace {
b2PrismaticJoint* Prismatic(b2Joint* j) { return static_cast<b2PrismaticJoint*>(j); }
}  // namespace

b2Joint* SliderJoint2D::Create(b2World& world, const JointFrame& f) {
  b2PrismaticJointDef d;
  FillJointDef(d, f, EnableCollision);
  d.localAxisA = ToB2(Vector2(1, 0).Rotated(Angle + objectAngleInBody()));
  d.enableMotor = UseMotor;
  d.motorSpeed = Motor.MotorSpeed;
  // A negative maximum is raised to 0 before it reaches SolverLimit.
  d.maxMotorForce = SolverLimit(std::max(0.f, Motor.MaxMotorTorque));
  d.enableLimit = UseLimits;
  d.upperTranslation = Limits.Max;
  // An inverted range collapses onto its maximum: Min 5 and Max 2 give 2 for both, so lower never
  // exceeds upper.
  d.lowerTranslation = std::min(Limits.Min, Limits.Max);
  builtAngle_ = Angle;
  pushedUseMotor_ = UseMotor;
  pushedMotor_ = Motor;
  pushedUseLimits_ = UseLimits;
  pushedLimits_ = Limits;
  return world.CreateJoint(&d);
}

void SliderJoint2D::SyncOwnFields() {
  if (!joint_) return;
  if (!Same(Angle, builtAngle_)) {
    // builtAngle_ stays old here; Create records the new angle, along with any motor or limit
    // change made meanwhile.
    DestroyJoint();  // the axis is fixed at the build; the next build takes the new one
    return;
  }
  if (UseMotor == pushedUseMotor_ && UseLimits == pushedUseLimits_ && Same(Motor, pushedMotor_) &&
      SameLimits(Limits, pushedLimits_))
    return;
  b2PrismaticJoint* p = Prismatic(joint_);
  p->EnableMotor(UseMotor);
  p->SetMotorSpeed(Motor.MotorSpeed);
  p->SetMaxMotorForce(SolverLimit(std::max(0.f, Motor.MaxMotorTorque)));
  p->EnableLimit(UseLimits);
  p->SetLimits(std::min(Limits.Min, Limits.Max), Limits.Max);
  // New limits pull a resting part along.
  joint_->GetBodyA()->SetAwake(true);
  // The record is updated only after the push, so the next call returns early.
  joint_->GetBodyB()->SetAwake(true);
  pushedUseMotor_ = UseMotor;
  pushedMotor_ = Motor;
  pushedUseLimits_ = UseLimits;
  pushedLimits_ = Limits;
}

void SliderJoint2D::SetMotor(JointMotor2D m) {
  Motor = m;
  SyncOwnFields();
}

void SliderJoint2D::SetUseMotor(bool on) {
  UseMotor = on;
  SyncOwnFields();
}

void SliderJoint2D::SetLimits(JointTranslationLimits2D l) {
  Limits = l;
  SyncOwnFields();
}

void SliderJoint2D::SetUseLimits(bool on) {
  UseLimits = on;
  SyncOwnFields();
}

float SliderJoint2D::jointTranslation() const { return joint_ ? Prismatic(joint_)->GetJointTranslation() : 0; }
float SliderJoint2D::jointSpeed() const { return joint_ ? Prismatic(joint_)->GetJointSpeed() : 0; }

}  // namespace hr
