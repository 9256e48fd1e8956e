#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Event.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Reflect.h"

namespace hr {

class ParticleSystem;
class PhysicsMaterial2D;
class Sprite;
class VehicleWheel;

// The truck's drivetrain, on the root body of a truck template. Applies the player's upgrades
// once (in the first driving scene), turns the cab's drive, brake and coast commands into a motor
// command per wheel, sums the wheels up five times a second and tells subscribers each change of
// the brake state. Speeds are rim speeds in world units per second; a drive command's gear value
// is its target rim speed (the wheel adds 0.4 forward).
class Vehicle : public Component {
  HR_COMPONENT(Vehicle)

 public:
  // Brake states sent through BrakeEvent.
  static constexpr int32_t kReleased = 0;
  static constexpr int32_t kServiceBrake = 1;
  static constexpr int32_t kParkingBrake = 2;
  static constexpr float kRefreshSeconds = 0.2f;
  static constexpr float kHoldTorque = 1;  // N·m towards standstill on undriven wheels

  float VehicleSpeed = 0;  // mean rim speed of WheelList, refreshed every 0.2 s
  bool IsSlip = false;     // a wheel was slipping at the last refresh
  Event<int32_t> BrakeEvent;  // 0 released, 1 service brake, 2 parking brake
  bool IsBrakeSound = false;
  float Fuelbox = 0;   // litres before the tank upgrade
  float FuelRate = 0;  // litres per 0.4 s cab tick idling or braking
  int32_t Gearbox = 0;  // forward gears before the gearbox upgrade
  float MotorPower = 0;  // base drive torque, N·m; times the engine upgrade at set-up
  float BrakePower = 0;  // brake torque of every wheel, N·m
  Vector3 StartPosition;
  Ref<GameObject> VehicleLight;
  Ref<ParticleSystem> SmokeParticles;
  std::vector<Ref<VehicleWheel>> WheelList;
  std::vector<PhysicsMaterial2D*> WheelPhysic;  // by wheel upgrade stage
  std::vector<Sprite*> WheelA;  // one per WheelList entry: wheel stage 0
  std::vector<Sprite*> WheelB;  // stage 1
  std::vector<Sprite*> WheelC;  // stage 2 and above
  int32_t WheelID = 0;    // wheels counted at the last refresh
  int32_t RearWheel = 0;  // wheels with IsFront false, counted at set-up
  float TriggerTime = 0;  // engine clock of the next refresh
  float PowerAmount = 0;  // torque budget of the last drive command
  float RearRatio = 0;    // share of PowerAmount per rear wheel in all-wheel drive
  float FrontRatio = 0;   // share per front wheel in all-wheel drive
  float GearboxID = 0;    // gear of the last drive command (-1 reverse)
  bool IsAWD = false;
  bool IsStart = false;

  void OnEnable() override;
  void Update() override;

  // Drive in gear `GearboxIDInput` (-1 reverse, 1.. forward): every wheel with all-wheel drive,
  // the rear wheels otherwise.
  void Drive(float GearboxIDInput, bool IsAWDInput);
  // Every wheel braked with BrakePower; `BrakeStatus` (1 pedal, 2 parking) goes to subscribers.
  void Brake(int32_t BrakeStatus);
  // Drive released: every wheel rolls against the holding torque.
  void Loose();
  void Light(bool isLight);

  // The rules, for tests and tuning.
  // MotorPower after the engine upgrade of `stage`.
  static float UpgradedPower(float motorPower, int32_t stage);
  // Torque budget of gear `gear`: infinite for reverse (no limit).
  static float GearPower(float motorPower, float gear);
  // All-wheel-drive shares of `wheels` wheels of which `rear` are rear wheels at chassis stage
  // `stage`; other stages keep the given shares.
  static void ChassisShares(int32_t stage, int32_t wheels, int32_t rear, float& frontRatio, float& rearRatio);
  // Torque limit of a wheel given `share` of `power`: a zero share gets none, also of an
  // unlimited budget (0 × ∞ would be NaN).
  static float ShareOf(float power, float share);

 private:
  void SetUp();
  void ApplyWheelStage(int32_t stage);
  void Refresh();
  void Tell(int32_t brakeState);
};

}  // namespace hr
