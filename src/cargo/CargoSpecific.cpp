/*
 * Carries one unit through repeated switching on and off. OnEnable either runs the first-time
 * setup or restores the parts, as IsStart decides, and ends by locking the wheels through
 * Motor(0). PositionList links the two paths: FirstStart fills it and Reposition reads it.
 * OnDisable books the unit through Cargo::Settle.
 */
#include "cargo/CargoSpecific.h"

#include <algorithm>

#include "cargo/Cargo.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(CargoSpecific, Component) {
  t.Field("StatusID", &CargoSpecific::StatusID);
  t.Field("SpeedRatio", &CargoSpecific::SpeedRatio);
  t.Field("SpawnPosition", &CargoSpecific::SpawnPosition);
  t.Field("SmokeParticles", &CargoSpecific::SmokeParticles);
  t.Field("MotorSound", &CargoSpecific::MotorSound);
  t.Field("WheelList", &CargoSpecific::WheelList);
  t.Field("WheelRb", &CargoSpecific::WheelRb);
  t.Field("RepositionList", &CargoSpecific::RepositionList);
  t.Field("PositionList", &CargoSpecific::PositionList);
  t.Field("IsStart", &CargoSpecific::IsStart);
  t.Field("IsExport", &CargoSpecific::IsExport);
  t.Op("Motor", &CargoSpecific::Motor);
  t.Op("Reposition", &CargoSpecific::Reposition);
}

namespace {
constexpr int32_t kMap = 1;
constexpr int32_t kRoad = 2;
}  // namespace

void CargoSpecific::OnEnable() {
  // With IsStart false in the map scene neither branch runs, so the unit stays unrecorded and
  // unpublished until it is switched on in a higher scene.
  if (IsStart) Reposition();
  else if (GamePlay::SceneID > kMap) FirstStart();
  if (AudioSource* sound = MotorSound.get()) sound->PlayWhile(GamePlay::SceneID != kRoad);
  Motor(0);
}

void CargoSpecific::FirstStart() {
  transform().SetPosition(SpawnPosition);
  // Cleared first so that entries match RepositionList by index; an empty reference still adds a
  // zero vector to hold its place.
  PositionList.clear();
  for (const Ref<GameObject>& part : RepositionList)
    PositionList.push_back(part ? part->transform().localPosition() : Vector3{});
  if (!GamePlay::SetObject<CargoSpecific>(this))
    Log::Error("CargoSpecific - " + gameObject().name() + ": another unit is published; this one is not found by the yards");
  if (WheelList.size() != WheelRb.size())
    Log::Error("CargoSpecific - " + gameObject().name() + ": WheelList and WheelRb differ in length; the extra entries are not driven");
  IsStart = true;
}

void CargoSpecific::Motor(float _value) {
  // The shorter list sets the limit: 4 joints with 3 bodies drive 3 wheels.
  const size_t wheels = std::min(WheelList.size(), WheelRb.size());
  const bool drive = _value != 0;
  for (size_t i = 0; i < wheels; ++i) {
    Rigidbody2D* rb = WheelRb[i].get();
    HingeJoint2D* hinge = WheelList[i].get();
    if (rb) rb->SetConstraints(drive ? kConstraintsNone : kFreezeRotation);
    // The body has already been freed or locked, so an entry without a joint still gets that part.
    if (!hinge) continue;
    hinge->SetUseMotor(drive);
    if (!drive) continue;
    JointMotor2D motor = hinge->motor();
    // The sign of the input gives the direction: SpeedRatio 300 with input -0.5 sets -150.
    motor.MotorSpeed = SpeedRatio * _value;
    hinge->SetMotor(motor);
  }
  if (AudioSource* sound = MotorSound.get()) sound->pitch = drive ? kDrivePitch : kIdlePitch;
  if (ParticleSystem* smoke = SmokeParticles.get()) {
    if (drive) smoke->Play();
    else smoke->Stop();
  }
}

void CargoSpecific::Reposition() {
  const size_t n = std::min(RepositionList.size(), PositionList.size());
  for (size_t i = 0; i < n; ++i)
    if (GameObject* part = RepositionList[i].get()) part->transform().SetLocalPosition(PositionList[i]);
}

void CargoSpecific::OnDisable() {
  if (!Cargo::Settle(StatusID, IsExport)) return;
  // Another unit may hold the registry entry if publishing failed in FirstStart, so only the
  // published unit withdraws.
  if (GamePlay::GetObject<CargoSpecific>() == this) GamePlay::RemoveObject(this);
  GameObject::Destroy(&gameObject());
}

}  // namespace hr
