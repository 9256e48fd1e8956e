/*
 * Turns drive, brake and coast commands into one motor command per wheel and reports back a mean
 * speed and a slip flag. The first enabling in a driving scene runs SetUp, which scales
 * MotorPower, fits the wheels and fixes the axle shares that Drive then relies on. Drive, Brake
 * and Loose each command the whole WheelList and then raise BrakeEvent. Refresh reads the wheels
 * on a timer, so VehicleSpeed and IsSlip can lag behind them.
 */
#include "driving/Vehicle.h"

#include <cmath>
#include <limits>
#include <string>

#include "driving/VehicleWheel.h"
#include "platform/core/Log.h"
#include "platform/core/Throttle.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"

namespace hr {

HR_REGISTER_COMPONENT(Vehicle, Component) {
  t.Field("VehicleSpeed", &Vehicle::VehicleSpeed);
  t.Field("IsSlip", &Vehicle::IsSlip);
  t.Field("IsBrakeSound", &Vehicle::IsBrakeSound);
  t.Field("Fuelbox", &Vehicle::Fuelbox);
  t.Field("FuelRate", &Vehicle::FuelRate);
  t.Field("Gearbox", &Vehicle::Gearbox);
  t.Field("MotorPower", &Vehicle::MotorPower);
  t.Field("BrakePower", &Vehicle::BrakePower);
  t.Field("StartPosition", &Vehicle::StartPosition);
  t.Field("VehicleLight", &Vehicle::VehicleLight);
  t.Field("SmokeParticles", &Vehicle::SmokeParticles);
  t.Field("WheelList", &Vehicle::WheelList);
  t.Field("WheelPhysic", &Vehicle::WheelPhysic);
  t.Field("WheelA", &Vehicle::WheelA);
  t.Field("WheelB", &Vehicle::WheelB);
  t.Field("WheelC", &Vehicle::WheelC);
  t.Field("WheelID", &Vehicle::WheelID);
  t.Field("RearWheel", &Vehicle::RearWheel);
  t.Field("TriggerTime", &Vehicle::TriggerTime);
  t.Field("PowerAmount", &Vehicle::PowerAmount);
  t.Field("RearRatio", &Vehicle::RearRatio);
  t.Field("FrontRatio", &Vehicle::FrontRatio);
  t.Field("GearboxID", &Vehicle::GearboxID);
  t.Field("IsAWD", &Vehicle::IsAWD);
  t.Field("IsStart", &Vehicle::IsStart);
  t.Op("Drive", &Vehicle::Drive);
  t.Op("Brake", &Vehicle::Brake);
  t.Op("Loose", &Vehicle::Loose);
  t.Op("Light", &Vehicle::Light);
}

namespace {

constexpr int32_t kTopStage = 2;  // the upgrades stop here

// An upgrade stage of the current truck; a stored value the upgrades cannot reach (a hand-edited
// save) counts as stage 0, as in the garage's panels.
int32_t StageOf(const char* suffix) {
  const int32_t stage = GameData::GetValue(GameData::Key(GamePlay::VehicleID, suffix));
  return stage >= 0 && stage <= kTopStage ? stage : 0;
}

}  // namespace

// Each stage adds 20 % of the base power: 1000 becomes 1200 at stage 1 and 1400 at stage 2.
float Vehicle::UpgradedPower(float motorPower, int32_t stage) {
  return motorPower * (static_cast<float>(stage) * 0.2f + 1);
}

// Higher gears get less torque: a power of 1200 gives 1200 in gear 1 (divisor 1), 800 in gear 2
// (1.5) and 600 in gear 3 (2). Gear -1 makes the divisor exactly 0 and is answered before the
// division.
float Vehicle::GearPower(float motorPower, float gear) {
  const float divisor = std::fabs(gear * 0.5f + 0.5f);
  if (divisor == 0) return std::numeric_limits<float>::infinity();  // reverse: no limit
  return motorPower / divisor;
}

void Vehicle::ChassisShares(int32_t stage, int32_t wheels, int32_t rear, float& frontRatio, float& rearRatio) {
  if (wheels <= 0) return;
  const float n = static_cast<float>(wheels);
  if (stage == 2) {
    frontRatio = rearRatio = 1 / n;
  } else if (stage == 1 && rear > 0) {
    const float r = static_cast<float>(rear);
    frontRatio = 0.5f / n;
    rearRatio = 1 / n + (0.5f / n) * (n - r) / r;
  }
}

float Vehicle::ShareOf(float power, float share) {
  // Written as negated comparisons so that a NaN share or power also ends as 0.
  if (!(share > 0) || !(power > 0)) return 0;
  return power * share;  // a positive share of an unlimited budget stays unlimited
}

void Vehicle::OnEnable() {
  // A later enabling only moves the truck back. Running SetUp again would multiply MotorPower and
  // add to RearWheel a second time.
  if (IsStart) {
    transform().SetPositionAndRotation(StartPosition, 0);
    return;
  }
  if (GamePlay::SceneID < SceneList::kRouteNumber) return;  // garage, vehicle, map: pending
  SetUp();
}

void Vehicle::SetUp() {
  MotorPower = UpgradedPower(MotorPower, StageOf("_eng"));
  // Must come before ChassisShares, because this call counts the RearWheel that the shares are
  // worked out from.
  ApplyWheelStage(StageOf("_whl"));
  ChassisShares(StageOf("_chs"), static_cast<int32_t>(WheelList.size()), RearWheel, FrontRatio, RearRatio);
  transform().SetPosition(StartPosition);
  IsStart = true;
}

void Vehicle::ApplyWheelStage(int32_t stage) {
  const std::vector<Sprite*>& pictures = stage == 0 ? WheelA : stage == 1 ? WheelB : WheelC;
  PhysicsMaterial2D* material =
      static_cast<size_t>(stage) < WheelPhysic.size() ? WheelPhysic[static_cast<size_t>(stage)] : nullptr;
  if (!material) Log::Error("Vehicle - " + gameObject().name() + ": no wheel material for stage " + std::to_string(stage));
  if (pictures.size() < WheelList.size())
    Log::Error("Vehicle - " + gameObject().name() + ": fewer wheel pictures than wheels for stage " + std::to_string(stage));
  // Runs even when the material or some pictures are missing, since it also counts the rear
  // wheels; a wheel without a replacement keeps what it has.
  for (size_t i = 0; i < WheelList.size(); ++i) {
    VehicleWheel* wheel = WheelList[i].get();
    if (!wheel) continue;
    if (material)
      if (auto* c = wheel->gameObject().GetComponent<CircleCollider2D>()) c->SetMaterial(material);
    if (i < pictures.size() && pictures[i])
      if (auto* r = wheel->gameObject().GetComponentInChildren<SpriteRenderer>(true)) r->sprite = pictures[i];
    if (!wheel->IsFront) ++RearWheel;
  }
}

void Vehicle::Drive(float GearboxIDInput, bool IsAWDInput) {
  IsAWD = IsAWDInput;
  GearboxID = GearboxIDInput;
  PowerAmount = GearPower(MotorPower, GearboxIDInput);
  for (const Ref<VehicleWheel>& ref : WheelList) {
    VehicleWheel* wheel = ref.get();
    if (!wheel) continue;
    // A budget of 800 at chassis stage 1 with two front and two rear wheels gives 100 per front
    // and 300 per rear wheel in all-wheel drive. Otherwise the rear wheels split all of it, 400
    // each, and the front wheels only get the holding torque.
    if (IsAWD)
      wheel->Motor(ShareOf(PowerAmount, wheel->IsFront ? FrontRatio : RearRatio), GearboxIDInput, false);
    else if (wheel->IsFront)
      wheel->Motor(kHoldTorque, 0, false);
    else
      wheel->Motor(ShareOf(PowerAmount, RearWheel > 0 ? 1.0f / static_cast<float>(RearWheel) : 0), GearboxIDInput, false);
  }
  if (ParticleSystem* smoke = SmokeParticles.get(); smoke && !smoke->isPlaying()) smoke->Play();
  Tell(kReleased);
}

void Vehicle::Brake(int32_t BrakeStatus) {
  for (const Ref<VehicleWheel>& ref : WheelList)
    if (VehicleWheel* wheel = ref.get()) wheel->Motor(BrakePower, 0, true);
  // IsAWD is cleared by braking and coasting alike, while GearboxID and PowerAmount keep the
  // values of the last drive command.
  IsAWD = false;
  if (ParticleSystem* smoke = SmokeParticles.get()) smoke->Stop();
  Tell(BrakeStatus);
}

void Vehicle::Loose() {
  for (const Ref<VehicleWheel>& ref : WheelList)
    if (VehicleWheel* wheel = ref.get()) wheel->Motor(kHoldTorque, 0, false);
  IsAWD = false;
  if (ParticleSystem* smoke = SmokeParticles.get()) smoke->Stop();
  Tell(kReleased);
}

void Vehicle::Light(bool isLight) {
  if (GameObject* light = VehicleLight.get()) light->SetActive(isLight);
}

void Vehicle::Update() {
  if (TriggerDue(TriggerTime, kRefreshSeconds)) Refresh();
}

void Vehicle::Refresh() {
  bool slip = false;
  float sum = 0;
  int32_t count = 0;
  for (const Ref<VehicleWheel>& ref : WheelList) {
    const VehicleWheel* wheel = ref.get();
    // Missing wheels count neither in the sum nor in the divisor: two live wheels at 3 and 4 among
    // four entries give 3.5. With no live wheel the speed is 0.
    if (!wheel) continue;
    slip = slip || wheel->IsSlip;
    sum += wheel->WheelSpeed;
    ++count;
  }
  IsSlip = slip;
  WheelID = count;
  VehicleSpeed = count > 0 ? sum / static_cast<float>(count) : 0;
}

// Runs on every command, so two Drive calls in a row send kReleased twice; subscribers must accept
// a repeated state.
void Vehicle::Tell(int32_t brakeState) {
  if (BrakeEvent.HasListeners()) BrakeEvent.Raise(brakeState);
}

}  // namespace hr
