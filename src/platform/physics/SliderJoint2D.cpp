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
  d.maxMotorForce = SolverLimit(std::max(0.f, Motor.MaxMotorTorque));
  d.enableLimit = UseLimits;
  d.upperTranslation = Limits.Max;
  d.lowerTranslation = std::min(Limits.Min, Limits.Max);
  return world.CreateJoint(&d);
}

void SliderJoint2D::SetMotor(JointMotor2D m) {
  Motor = m;
  if (!joint_) return;
  Prismatic(joint_)->SetMotorSpeed(m.MotorSpeed);
  Prismatic(joint_)->SetMaxMotorForce(SolverLimit(std::max(0.f, m.MaxMotorTorque)));
}

void SliderJoint2D::SetUseMotor(bool on) {
  UseMotor = on;
  if (joint_) Prismatic(joint_)->EnableMotor(on);
}

void SliderJoint2D::SetLimits(JointTranslationLimits2D l) {
  Limits = l;
  if (!joint_) return;
  Prismatic(joint_)->SetLimits(std::min(l.Min, l.Max), l.Max);
  joint_->GetBodyA()->SetAwake(true);
  joint_->GetBodyB()->SetAwake(true);
}

void SliderJoint2D::SetUseLimits(bool on) {
  UseLimits = on;
  if (joint_) Prismatic(joint_)->EnableLimit(on);
}

float SliderJoint2D::jointTranslation() const { return joint_ ? Prismatic(joint_)->GetJointTranslation() : 0; }
float SliderJoint2D::jointSpeed() const { return joint_ ? Prismatic(joint_)->GetJointSpeed() : 0; }

}  // namespace hr
