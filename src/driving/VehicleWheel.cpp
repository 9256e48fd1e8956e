/*
 * Drives one wheel through its hinge motor and reports how it grips. Motor() takes the truck's
 * commands, FixedUpdate() measures the spin and decides on slip, and the collision handler uses
 * both results to lock a braked wheel and to request ground effects.
 */
#include "driving/VehicleWheel.h"

#include <cmath>

#include "driving/ParticlesManager.h"
#include "driving/WheelGround.h"
#include "platform/core/Throttle.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace hr {

HR_REGISTER_COMPONENT(VehicleWheel, Component) {
  t.Field("IsSlip", &VehicleWheel::IsSlip);
  t.Field("WheelSpeed", &VehicleWheel::WheelSpeed);
  t.Field("IsFront", &VehicleWheel::IsFront);
  t.Field("WheelRb", &VehicleWheel::WheelRb);
  t.Field("WheelComponent", &VehicleWheel::WheelComponent);
  t.Field("WheelMotor", &VehicleWheel::WheelMotor);
  t.Field("TriggerTime", &VehicleWheel::TriggerTime);
  t.Field("SpeedRatio", &VehicleWheel::SpeedRatio);
  t.Field("WheelVelocity", &VehicleWheel::WheelVelocity);
  t.Field("VelocityCount", &VehicleWheel::VelocityCount);
  t.Field("TrackLayer", &VehicleWheel::TrackLayer);
  t.Field("IsBrake", &VehicleWheel::IsBrake);
  t.Op("Motor", &VehicleWheel::Motor);
}

float VehicleWheel::TargetSpeed(float rimSpeed, float speedRatio) {
  // Written as a negation so that NaN is refused along with zero and negative ratios before the
  // division.
  if (!(speedRatio > 0)) return 0;
  // Only forward speeds get the extra. With a ratio of 0.5, a request of -2 gives -4, and 0 stays
  // 0.
  return (rimSpeed > 0 ? rimSpeed + kForwardExtra : rimSpeed) / speedRatio;
}

void VehicleWheel::Start() { Bind(); }

void VehicleWheel::Bind() {
  // Motor() may be called before Start(), so whichever comes first does the binding and the other
  // finds it done.
  if (bound_) return;
  bound_ = true;
  WheelRb = gameObject().GetComponent<Rigidbody2D>();
  WheelComponent = gameObject().GetComponent<HingeJoint2D>();
  if (HingeJoint2D* hinge = WheelComponent.get()) WheelMotor = hinge->motor();
  const float radius = WheelGround::Radius(gameObject());
  SpeedRatio = WheelGround::SpeedRatio(radius);
  VelocityCount = WheelGround::VelocityCount(radius);
}

void VehicleWheel::FixedUpdate() {
  const Rigidbody2D* rb = WheelRb.get();
  if (!rb) return;
  // The absolute value lets the slip test work in both directions of travel.
  WheelVelocity = std::fabs(rb->angularVelocity());
  WheelSpeed = WheelVelocity * SpeedRatio;
  IsSlip = WheelSpeed > rb->velocity().Length() + WheelGround::kSlipMargin;
}

void VehicleWheel::Motor(float PowerInput, float SpeedInput, bool IsBrakeInput) {
  Bind();
  WheelMotor.MaxMotorTorque = PowerInput;
  WheelMotor.MotorSpeed = TargetSpeed(SpeedInput, SpeedRatio);
  if (HingeJoint2D* hinge = WheelComponent.get()) {
    // WheelMotor is this component's own copy, so the new torque and speed reach the hinge only
    // through this call.
    hinge->SetMotor(WheelMotor);
    hinge->SetUseMotor(true);
  }
  IsBrake = IsBrakeInput;
  Rigidbody2D* rb = WheelRb.get();
  // Frees a wheel that the collision handler has locked; without this it would go on sliding under
  // a drive command.
  if (!IsBrake && rb && (rb->constraints() & kFreezeRotation)) rb->SetConstraints(kConstraintsNone);
}

void VehicleWheel::OnCollisionStay2D(const Collision2D& collision) {
  // Contact is reported continuously, so the lock test and the effects are limited to one pass per
  // interval.
  if (!TriggerDue(TriggerTime, WheelGround::kContactSeconds)) return;
  TrackLayer = WheelGround::LayerOf(collision);
  Rigidbody2D* rb = WheelRb.get();
  // Braked nearly to a stop on the ground: the wheel slides instead of turning until the next
  // drive or coast command.
  if (IsBrake && WheelVelocity < kLockBelow && rb && !(rb->constraints() & kFreezeRotation))
    rb->SetConstraints(kFreezeRotation);
  ParticlesManager::GroundEffect(TrackLayer, IsSlip, WheelVelocity, VelocityCount,
                                 WheelGround::PointOf(collision, gameObject()));
}

}  // namespace hr
