/*
 * Runs a gantry's wheels and two hoists and couples one item at its grab point. Lift switches the
 * hoists between Drive and Hold, and isLift tells Update whether the periodic limit check may run.
 * The Hoist struct carries references to the A or B fields, so the static helpers write results
 * straight back into the component. Coupler works separately on CargoList and IsCoupled.
 */
#include "cargo/MovableLoader.h"

#include <cmath>

#include "cargo/Cargo.h"
#include "driving/VehicleManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Throttle.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/render/SpriteRenderer.h"

namespace hr {

HR_REGISTER_COMPONENT(MovableLoader, Component) {
  t.Field("WheelA", &MovableLoader::WheelA);
  t.Field("WheelB", &MovableLoader::WheelB);
  t.Field("LiftA", &MovableLoader::LiftA);
  t.Field("LiftB", &MovableLoader::LiftB);
  t.Field("CouplerA", &MovableLoader::CouplerA);
  t.Field("CouplerB", &MovableLoader::CouplerB);
  t.Field("CableA", &MovableLoader::CableA);
  t.Field("CableB", &MovableLoader::CableB);
  t.Field("WheelSound", &MovableLoader::WheelSound);
  t.Field("LiftSound", &MovableLoader::LiftSound);
  t.Field("CouledSound", &MovableLoader::CouledSound);
  t.Field("CheckTransform", &MovableLoader::CheckTransform);
  t.Field("ForceScale", &MovableLoader::ForceScale);
  t.Field("CargoList", &MovableLoader::CargoList);
  t.Field("LimitsA", &MovableLoader::LimitsA);
  t.Field("LimitsB", &MovableLoader::LimitsB);
  t.Field("SizeA", &MovableLoader::SizeA);
  t.Field("SizeB", &MovableLoader::SizeB);
  t.Field("TriggerTime", &MovableLoader::TriggerTime);
  t.Field("LimitA", &MovableLoader::LimitA);
  t.Field("LimitB", &MovableLoader::LimitB);
  t.Field("IsCoupled", &MovableLoader::IsCoupled);
  t.Field("isLift", &MovableLoader::isLift);
  t.Op("Wheel", &MovableLoader::Wheel);
  t.Op("Lift", &MovableLoader::Lift);
  t.Op("Coupler", &MovableLoader::Coupler);
}

namespace {

// A looping machine sound: started once however often the control repeats its input.
void Loop(AudioSource* source, bool on) {
  if (source) source->PlayWhile(on);
}

void Once(AudioSource* source) {
  if (source) source->Play();
}

}  // namespace

// Takes over the drawn sizes so that FitCable, which changes only y, keeps each cable's width.
void MovableLoader::Start() {
  if (SpriteRenderer* a = CableA.get()) SizeA = a->size;
  if (SpriteRenderer* b = CableB.get()) SizeB = b->size;
}

void MovableLoader::Update() {
  FitCable(CableA.get(), SizeA, CouplerA.get());
  FitCable(CableB.get(), SizeB, CouplerB.get());
  // The check must rest while the hoists are driven: it would pull the limit reopened by Lift back
  // up to the hook and stop the descent.
  if (isLift || !TriggerDue(TriggerTime, kCheckSeconds)) return;
  CheckLimit(HoistA());
  CheckLimit(HoistB());
}

float MovableLoader::CableLength(const GameObject* coupler) {
  // The hook hangs below the cable's top, so a local y of -3 means a length of 3; no coupler
  // counts as 0.
  return coupler ? std::fabs(coupler->transform().localPosition().y) : 0.0f;
}

void MovableLoader::FitCable(SpriteRenderer* cable, Vector2& size, const GameObject* coupler) {
  if (!coupler) return;
  size.y = CableLength(coupler);
  if (cable) cable->size = size;
}

void MovableLoader::CheckLimit(Hoist h) {
  if (!h.lift || !h.coupler) return;
  h.limits = h.lift->limits();
  // Records the limit the cable would give now, even when the tolerance leaves the joint's own
  // limit unchanged.
  h.limit = CableLength(h.coupler) - kSlack;
  h.limits.Max = CheckedUpper(h.limits.Max, CableLength(h.coupler));
  h.lift->SetLimits(h.limits);
}

float MovableLoader::CheckedUpper(float upper, float cableLength) {
  // For a length of 3 the limit is 3 - 1.8 = 1.2: an upper of 1.5 exceeds 1.3 and drops to 1.2,
  // while 1.25 stays.
  const float limit = cableLength - kSlack;
  // Only ever lowered: a cable that pays out under its load is held where it was.
  return upper > limit + kShortenTolerance ? limit : upper;
}

void MovableLoader::Drive(Hoist h, float speed, float force) {
  if (!h.lift) return;
  JointMotor2D motor = h.lift->motor();
  motor.MotorSpeed = speed;
  // Restores the force that Hold took away; without it the speed alone would move nothing.
  motor.MaxMotorTorque = force;
  h.lift->SetMotor(motor);
}

void MovableLoader::Hold(Hoist h) {
  if (!h.lift) return;
  JointMotor2D motor = h.lift->motor();
  // With no motor force the limit set below carries the hook, so it must match the present cable
  // length. Unlike the periodic check, this applies no tolerance.
  motor.MaxMotorTorque = 0;
  h.lift->SetMotor(motor);
  h.limits = h.lift->limits();
  if (h.coupler) h.limits.Max = CableLength(h.coupler) - kSlack;
  h.lift->SetLimits(h.limits);
}

void MovableLoader::Wheel(float _value) {
  for (HingeJoint2D* wheel : {WheelA.get(), WheelB.get()}) {
    if (!wheel) continue;
    JointMotor2D motor = wheel->motor();
    motor.MotorSpeed = _value * kWheelSpeed;
    wheel->SetMotor(motor);
  }
  Loop(WheelSound.get(), _value != 0);
}

void MovableLoader::Lift(float _value) {
  if (_value == 0) {
    Hold(HoistA());
    Hold(HoistB());
    isLift = false;
    Loop(LiftSound.get(), false);
    return;
  }
  for (Hoist h : {HoistA(), HoistB()}) {
    // Only the speed scales with the input: at ForceScale 1, input 0.5 lowers at 0.2 units/s with
    // the full 80, and -0.5 raises at 0.2 with 100.
    Drive(h, _value * kLiftSpeed, (_value > 0 ? kLowerForce : kRaiseForce) * ForceScale);
    if (_value > 0 && h.lift) {
      h.limits = h.lift->limits();
      // Hold left the limit at the hook's depth, so it has to be opened before the hook can go
      // down.
      h.limits.Max = kMaxTranslation;
      h.lift->SetLimits(h.limits);
    }
  }
  isLift = true;
  Loop(LiftSound.get(), true);
}

void MovableLoader::Coupler() {
  if (IsCoupled) Release();
  else Couple();
}

// The item is unwelded and set loose if it still exists; the flag and the sound follow even with
// an empty list, so the next press couples again.
void MovableLoader::Release() {
  if (!CargoList.empty()) {
    GameObject* item = CargoList.back().get();
    CargoList.pop_back();
    if (item) {
      std::vector<FixedJoint2D*> welds;
      item->GetComponents(welds);
      for (FixedJoint2D* weld : welds) GameObject::Destroy(weld);
      if (Cargo* cargo = item->GetComponent<Cargo>()) cargo->StatusID = Cargo::kLoose;
    }
  }
  IsCoupled = false;
  Once(CouledSound.get());
}

void MovableLoader::Couple() {
  GameObject* grab = CheckTransform.get();
  // The weld needs a body at or above the grab point's parent; without one, coupling does nothing.
  Rigidbody2D* grabBody = grab && grab->parent() ? grab->parent()->GetComponentInParent<Rigidbody2D>() : nullptr;
  if (!grabBody) return;
  const Vector3 at = grab->transform().position();
  std::vector<Collider2D*> found;
  Physics2D::OverlapPointAll({at.x, at.y}, found);
  for (Collider2D* collider : found) {
    GameObject* item = collider->gameObject().CompareTag("Coupler") ? collider->gameObject().parent() : nullptr;
    Cargo* cargo = item ? item->GetComponent<Cargo>() : nullptr;
    // An eye is a direct child of its item; a stray tagged collider is no item.
    if (!cargo || !item->GetComponent<Rigidbody2D>()) continue;
    // The weld is added to the item, which is where Release looks for it.
    item->AddComponent<FixedJoint2D>()->SetConnectedBody(grabBody);
    cargo->StatusID = Cargo::kYardHeld;
    item->SetParent(VehicleManager::Holder());
    CargoList.emplace_back(item);
    IsCoupled = true;
    Once(CouledSound.get());
    // Stops at the first valid eye, so overlapping items are not coupled together.
    return;
  }
}

}  // namespace hr
