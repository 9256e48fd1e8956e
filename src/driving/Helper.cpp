/*
 * Runs a tow truck that drives to the published vehicle, hooks it up, tows it and leaves when
 * dismissed. Help sets the intent and the wheel drive; Tick, run at intervals from Update,
 * compares the distance with the limits to couple, to fade the engine sound or to remove the
 * object. Update also redraws the cable and eases the engine pitch each frame. IsExecute says
 * whether help is wanted and IsCoupled whether the hitch exists; together they decide what Tick
 * may do.
 */
#include "driving/Helper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "driving/HelperWheel.h"
#include "driving/Vehicle.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Throttle.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(Helper, Component) {
  t.Field("CraneTransform", &Helper::CraneTransform);
  t.Field("CouplerTransform", &Helper::CouplerTransform);
  t.Field("CouplerImage", &Helper::CouplerImage);
  t.Field("WheelList", &Helper::WheelList);
  t.Field("BeepSound", &Helper::BeepSound);
  t.Field("VehicleTransform", &Helper::VehicleTransform);
  t.Field("EngineSound", &Helper::EngineSound);
  t.Field("CouplerSize", &Helper::CouplerSize);
  t.Field("TriggerTime", &Helper::TriggerTime);
  t.Field("PitchValue", &Helper::PitchValue);
  t.Field("PitchCount", &Helper::PitchCount);
  t.Field("VolumeValue", &Helper::VolumeValue);
  t.Field("IsExecute", &Helper::IsExecute);
  t.Field("IsCoupled", &Helper::IsCoupled);
  t.Op("Help", &Helper::Help);
  t.Op("Tick", &Helper::Tick);
}

namespace {
// The engine loop's level in the mix at full volume (the trucks' own loops play at 0.5).
constexpr float kEngineMix = 0.6f;
}  // namespace

// Falls linearly with distance: half of kRemoveDistance gives 0.5, and anything at or beyond it
// gives 0.
float Helper::VolumeFor(float distance) { return std::clamp(1 - distance / kRemoveDistance, 0.0f, 1.0f); }

void Helper::Start() {
  // A refused registration counts as a duplicate only if the entry is not this same helper.
  if (!GamePlay::SetObject<Helper>(this) && GamePlay::GetObject<Helper>() != this) {
    // One tow truck at a time: a second one would tow the same truck from the same hook.
    Log::Error("Helper: a tow truck is already on the road; " + gameObject().name() + " removes itself");
    GameObject::Destroy(&gameObject());
    return;
  }
  PitchCount = kPitch;
  if (const SpriteRenderer* cable = CouplerImage.get()) CouplerSize = cable->size;
  // Recorded before any coupling moves the hook, because Uncouple puts it back here.
  if (const GameObject* hook = CouplerTransform.get()) hookRest_ = hook->transform().localPosition();
  EngineSound = gameObject().GetComponent<AudioSource>();
  if (Vehicle* truck = GamePlay::GetObject<Vehicle>()) VehicleTransform = &truck->gameObject();
}

void Helper::OnDestroy() {
  // The entry reads none once this is being destroyed; a live entry is another tow truck's.
  if (GamePlay::GetObject<Helper>() == nullptr) GamePlay::RemoveObject<Helper>(this);
}

void Helper::Update() {
  StretchCable();
  PitchValue = NextPitch(PitchValue, PitchCount);
  if (AudioSource* engine = EngineSound.get()) engine->pitch = PitchValue;
  if (TriggerDue(TriggerTime, kTickSeconds)) Tick();
}

void Helper::Tick() {
  const float d = Distance();
  // Only a dismissed helper removes itself; one still on its way may be farther off than the
  // limit.
  if (!IsExecute && d > kRemoveDistance) {
    GameObject::Destroy(&gameObject());
    return;
  }
  if (IsExecute && !IsCoupled && d < kHookDistance) Couple();
  VolumeValue = VolumeFor(d);
  // At half of kRemoveDistance the engine plays at 0.5 * 0.6 = 0.3.
  if (AudioSource* engine = EngineSound.get()) engine->volume = VolumeValue * kEngineMix;
}

float Helper::Distance() const {
  const GameObject* truck = VehicleTransform.get();
  const GameObject* crane = CraneTransform.get();
  // Infinity reads as out of range: no coupling, zero volume, and a dismissed helper is removed at
  // its next tick.
  if (!truck || !crane) return std::numeric_limits<float>::infinity();
  return Vector2::Distance(crane->transform().position().xy(), truck->transform().position().xy());
}

void Helper::Help(bool isHelper) {
  IsExecute = isHelper;
  if (isHelper) {
    // Only starts the approach; coupling waits until Tick finds the truck within kHookDistance.
    Motor(kComeTorque, kComeSpeed);
    PitchCount = kPitch;
    return;
  }
  // Without this the hinge would stay and the departing helper would drag the truck along.
  if (IsCoupled) Uncouple();
  Motor(kLeaveTorque, kLeaveSpeed);
}

void Helper::Motor(float torque, float speed) {
  for (const Ref<HelperWheel>& w : WheelList)
    if (HelperWheel* wheel = w.get()) wheel->Motor(torque, speed);
}

void Helper::Couple() {
  GameObject* hook = CouplerTransform.get();
  GameObject* truck = VehicleTransform.get();
  auto* body = truck ? truck->GetComponent<Rigidbody2D>() : nullptr;
  // Leaves before IsCoupled is set, so the next tick in range tries again.
  if (!hook || !body) return;
  IsCoupled = true;
  // The hook is moved onto the truck before the hinge is added, so the joint starts with both at
  // the same point.
  hook->transform().SetPosition(truck->transform().position());
  auto* hinge = hook->AddComponent<HingeJoint2D>();
  hinge->SetConnectedBody(body);
  // Kept so that Uncouple can destroy exactly this joint.
  hitch_ = hinge;
  Motor(kTowTorque, kTowSpeed);
  Beep();
  PitchCount = kTowPitch;
}

void Helper::Uncouple() {
  IsCoupled = false;
  if (HingeJoint2D* hinge = hitch_.get()) GameObject::Destroy(hinge);
  hitch_ = nullptr;
  // The hook goes back under the crane instead of staying where the truck was.
  if (GameObject* hook = CouplerTransform.get()) hook->transform().SetLocalPosition(hookRest_);
  Beep();
  PitchCount = kPitch;
}

void Helper::StretchCable() {
  SpriteRenderer* cable = CouplerImage.get();
  const GameObject* crane = CraneTransform.get();
  const GameObject* hook = CouplerTransform.get();
  if (!cable || !crane || !hook) return;
  // With the hook 3 to the right of the crane and 4 below it, d is (3, -4): the cable becomes 5
  // long and turns about 37 degrees.
  const Vector2 d = hook->transform().position().xy() - crane->transform().position().xy();
  // The width stays as recorded in Start; only the length follows the hook.
  cable->size = {CouplerSize.x, d.Length()};
  // The cable hangs from its top: its downward axis points at the hook.
  if (d.Length() > 0) cable->gameObject().transform().SetRotation(std::atan2(d.x, -d.y) * kRadToDeg);
}

void Helper::Beep() {
  if (AudioSource* beep = BeepSound.get()) beep->Play();
}

}  // namespace hr
