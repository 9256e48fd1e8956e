/*
 * Brakes an undriven wheel through its hinge motor and raises ground effects where it touches.
 * Start caches the body, the hinge and the hinge's motor settings and subscribes to the truck's
 * BrakeEvent; OnBrake then edits the cached settings and writes them back. Contact callbacks work
 * separately from braking and pass layer, spin and contact point to ParticlesManager.
 */
#include "driving/TrailerWheel.h"

#include <cmath>

#include "driving/ParticlesManager.h"
#include "driving/Vehicle.h"
#include "driving/WheelGround.h"
#include "platform/core/Log.h"
#include "platform/core/Throttle.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(TrailerWheel, Component) {
  t.Field("BrakePower", &TrailerWheel::BrakePower);
  t.Field("WheelRb", &TrailerWheel::WheelRb);
  t.Field("WheelComponent", &TrailerWheel::WheelComponent);
  t.Field("WheelMotor", &TrailerWheel::WheelMotor);
  t.Field("VelocityCount", &TrailerWheel::VelocityCount);
  t.Field("TriggerTime", &TrailerWheel::TriggerTime);
  t.Field("TrackLayer", &TrailerWheel::TrackLayer);
}

void TrailerWheel::Start() {
  WheelRb = gameObject().GetComponent<Rigidbody2D>();
  WheelComponent = gameObject().GetComponent<HingeJoint2D>();
  // OnBrake writes the whole struct back, so the template's other motor settings must be read here
  // first.
  if (HingeJoint2D* hinge = WheelComponent.get()) WheelMotor = hinge->motor();
  VelocityCount = WheelGround::VelocityCount(WheelGround::Radius(gameObject()));
  // Owned by this wheel and never removed: a wheel destroyed before its truck is not called.
  if (Vehicle* truck = GamePlay::GetObject<Vehicle>())
    truck->BrakeEvent.Subscribe(*this, [this](int32_t state) { OnBrake(state); });
  else
    Log::Info("TrailerWheel - " + gameObject().name() + ": no registered Vehicle, the wheel rolls unbraked");
}

void TrailerWheel::OnBrake(int32_t brakeState) {
  // States 1 and 2 brake with the same BrakePower; state 0 leaves the motor without torque.
  WheelMotor.MaxMotorTorque = brakeState != Vehicle::kReleased ? BrakePower : 0;
  if (HingeJoint2D* hinge = WheelComponent.get()) hinge->SetMotor(WheelMotor);
}

void TrailerWheel::OnCollisionStay2D(const Collision2D& collision) {
  // TrackLayer is the layer of the last sampled contact, since contacts between two checks are
  // skipped.
  if (!TriggerDue(TriggerTime, WheelGround::kContactSeconds)) return;
  TrackLayer = WheelGround::LayerOf(collision);
  const Rigidbody2D* rb = WheelRb.get();
  if (!rb) return;
  // No spin rule for a wheel without drive: only the rolling effect.
  ParticlesManager::GroundEffect(TrackLayer, false, std::fabs(rb->angularVelocity()), VelocityCount,
                                 WheelGround::PointOf(collision, gameObject()));
}

}  // namespace hr
