/*
 * Turns a torque and rim speed command into a hinge motor setting, and measures the wheel's
 * turning to choose the ground effect it raises. SetUp derives the radius-based figures both
 * halves need. Physics steps refresh the measured speeds, which the contact callback compares with
 * the body's travel speed.
 */
#include "driving/HelperWheel.h"

#include <cmath>

#include "driving/ParticlesManager.h"
#include "driving/WheelGround.h"
#include "platform/core/Throttle.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace hr {

HR_REGISTER_COMPONENT(HelperWheel, Component) {
  t.Field("WheelRb", &HelperWheel::WheelRb);
  t.Field("WheelComponent", &HelperWheel::WheelComponent);
  t.Field("SpeedRatio", &HelperWheel::SpeedRatio);
  t.Field("WheelVelocity", &HelperWheel::WheelVelocity);
  t.Field("WheelSpeed", &HelperWheel::WheelSpeed);
  t.Field("VelocityCount", &HelperWheel::VelocityCount);
  t.Field("TriggerTime", &HelperWheel::TriggerTime);
  t.Field("TrackLayer", &HelperWheel::TrackLayer);
  t.Field("TorqueScale", &HelperWheel::TorqueScale);
  t.Field("IsCommanded", &HelperWheel::IsCommanded);
  t.Op("Motor", &HelperWheel::Motor);
}

void HelperWheel::Start() {
  SetUp();
  if (!IsCommanded) Motor(kStartTorque, kStartSpeed);
}

// Runs once, from Start or from an earlier Motor call, because Motor divides by the SpeedRatio set
// here.
void HelperWheel::SetUp() {
  if (isSetUp_) return;
  isSetUp_ = true;
  const Rigidbody2D* rb = WheelRb.get();
  const float radius = WheelGround::Radius(rb ? rb->gameObject() : gameObject());
  SpeedRatio = WheelGround::SpeedRatio(radius);
  VelocityCount = WheelGround::VelocityCount(radius);
}

void HelperWheel::FixedUpdate() {
  const Rigidbody2D* rb = WheelRb.get();
  if (!rb) return;
  WheelVelocity = std::fabs(rb->angularVelocity());
  WheelSpeed = WheelVelocity * SpeedRatio;
}

// The parameter `WheelSpeed` hides the field, so the measured speed stays untouched. Dividing by
// the ratio gives a turning rate: with a SpeedRatio of 0.01, -2 becomes -200.
void HelperWheel::Motor(float MotorPower, float WheelSpeed) {
  SetUp();
  IsCommanded = true;
  HingeJoint2D* hinge = WheelComponent.get();
  if (!hinge) return;
  JointMotor2D m = hinge->motor();
  m.MaxMotorTorque = MotorPower * TorqueScale;
  m.MotorSpeed = SpeedRatio > 0 ? WheelSpeed / SpeedRatio : 0;
  hinge->SetMotor(m);
}

void HelperWheel::OnCollisionStay2D(const Collision2D& collision) {
  if (!TriggerDue(TriggerTime, WheelGround::kContactSeconds)) return;
  TrackLayer = WheelGround::LayerOf(collision);
  const Rigidbody2D* rb = WheelRb.get();
  // The wheel slips when its rim outruns its body's travel by more than the margin; both are
  // magnitudes, so reversing counts alike.
  const bool isSlip = rb && WheelSpeed > rb->velocity().Length() + WheelGround::kSlipMargin;
  ParticlesManager::GroundEffect(TrackLayer, isSlip, WheelVelocity, VelocityCount,
                                 WheelGround::PointOf(collision, gameObject()));
}

}  // namespace hr
