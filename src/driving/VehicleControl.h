#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Reflect.h"

namespace hr {

class AudioClip;
class AudioSource;
class Image;
class Slider;
class Sprite;
class Transform;
class Vehicle;
class VehicleManager;

// The driver's cab on the touch screen, inside the vehicle manager's cab panel. Turns the key,
// the selector lever (0 parking, 1 reverse, 2 manual, 3 automatic), the pedals, the gear buttons
// and the all-wheel-drive and headlight switches into the drivetrain's drive, brake and coast
// commands; runs the automatic gearbox, burns fuel and wears the engine on a 0.4 s tick while the
// engine runs; moves the needles, lamps, gear display and route progress bar. It owns the fuel
// in the tank (litres) and the engine wear (0 new to 1000 worn out) and stores both, rounded
// with halves to even, as "<vehicle>_flc" and "<vehicle>_bkd" whenever the cab is switched off.
// Registers itself as VehicleControl at its first start (the road and roadside stations find it
// there). Speeds are rim speeds in world units per second; needle angles are degrees.
class VehicleControl : public Component {
  HR_COMPONENT(VehicleControl)

 public:
  static constexpr float kTickSeconds = 0.4f;
  static constexpr float kWornOut = 1000;
  static constexpr float kWearWarning = 900;
  static constexpr float kWearPerTick = 0.2f;
  static constexpr float kLowFuel = 0.125f;  // share of the tank below which the lamp blinks
  static constexpr int32_t kParking = 0, kReverse = 1, kManual = 2, kAutomatic = 3;
  static constexpr int32_t kAwdGearLimit = 3;
  static constexpr float kNeedleRest = 120;

  float Fuel = 0;       // litres, 0..Fuelbox
  float Fuelbox = 0;    // tank capacity in litres, with the tank upgrade
  float Breakdown = 0;  // engine wear, 0..1000
  Ref<Slider> GearboxSelector;
  Ref<GameObject> AdditionalButton;  // shown only in parking
  Ref<GameObject> ServiceButton;     // shown by a road station
  Ref<GameObject> SwitchButton;      // the gear up/down buttons, shown only in manual
  Ref<GameObject> ArrowSpeed, ArrowFuel, ArrowRpm;
  Ref<Image> IndicatorFuel, IndicatorLock, IndicatorBroken;
  Ref<Image> AWDButton, LightButton;
  Ref<Image> DisplayImage;
  Ref<Image> DistanceImage;
  Ref<Image> DrivePedal, BrakePedal;  // their pictures show the pedal held
  AudioClip* BrakeClip = nullptr;
  AudioClip* StartClip = nullptr;
  AudioClip* StopClip = nullptr;
  AudioClip* SelectorClip = nullptr;
  AudioClip* ToggleClip = nullptr;
  AudioClip* AWDClip = nullptr;
  Ref<AudioSource> ShortSource;
  Ref<AudioSource> ReverseSound;
  Sprite* AWDOn = nullptr;
  Sprite* AWDOff = nullptr;
  Sprite* LightOn = nullptr;
  Sprite* LightOff = nullptr;
  Sprite* ParkingDisplay = nullptr;
  Sprite* ReverseDisplay = nullptr;
  std::vector<Sprite*> DisplayList;  // entry g - 1 shows forward gear g
  Sprite* DriveUp = nullptr;
  Sprite* DriveDown = nullptr;
  Sprite* BrakeUp = nullptr;
  Sprite* BrakeDown = nullptr;
  int32_t GearboxID = 1;
  int32_t SelectorID = 0;
  int32_t GearboxLimit = 0;
  int32_t GearboxMax = 0;
  bool IsStart = false;
  bool IsEngine = false;
  bool IsDrive = false;
  bool IsBrake = false;
  bool IsAWD = false;
  bool IsLight = false;
  float TriggerTime = 0;     // engine clock of the next tick
  float SpeedValue = 0;      // smoothed rim speed
  float RpmValue = 0;        // engine speed 0..1
  float PitchValue = 0;      // engine sound pitch
  float FuelDelta = 0;       // litres per tick of the last drive decision
  float DistanceAmount = 0;  // route length for the progress bar, world units

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Bound to the cab's controls.
  void Engine();
  void Selector();
  void ManualGearbox(int32_t _value);
  void Drive(bool isPush);
  void Brake(bool isPush);
  void AllWheelDrive();
  void Light();
  // Road and roadside stations.
  void ServiseStation(bool IsService);
  void Service();
  void Refuel();

  // The rules, for tests and tuning.
  enum class Command { None, Brake, Drive, Coast };
  // Which drivetrain command the pedals ask for (the brake wins; a pedal in parking does nothing).
  static Command Decide(int32_t selector, bool brake, bool drive, bool engine);
  // Lever value to selector position: nearest, halves to even, within 0..3.
  static int32_t LeverPosition(float value);
  // Gear engaged when a forward position is chosen while rolling at `speed`.
  static int32_t EngagedGear(float speed, int32_t limit);
  // Gear after one automatic tick: up past gear + 0.1 without slip, down at gear - 1.1 or less.
  static int32_t AutomaticGear(int32_t gear, float speed, bool slip, int32_t limit);
  static int32_t ShiftedGear(int32_t gear, int32_t step, int32_t limit);
  static int32_t GearLimit(bool awd, int32_t gearboxMax);
  static float TankSize(int32_t stage, float baseTank);
  enum class Lamp { Off, Blink, Steady };
  // One tick of fuel: the new level and what the fuel lamp does (Steady = ran dry, engine stops).
  static float BurnFuel(float fuel, float delta, float fuelbox, Lamp& lamp);
  // One tick of wear: the new wear and what the wear lamp does (Steady = worn out, engine stops).
  static float WearEngine(float breakdown, Lamp& lamp);
  static float NextRpm(float rpm, float speed, int32_t gear, bool drive);
  static float SpeedAngle(float speed) { return 120 - 20 * speed; }
  static float RpmAngle(float rpm) { return 90 - 180 * rpm; }
  static float FuelAngle(float fuel, float fuelbox) { return fuelbox > 0 ? 120 - 240 * fuel / fuelbox : kNeedleRest; }
  static float RouteLength(size_t sections) { return 120.0f * static_cast<float>(sections) + 25; }
  static int32_t Stored(float value);

 private:
  void Gearbox();
  void StopEngine(bool withSound);
  void Tick();
  void ShowGear();
  void CloseAdditional();
  void ShowLamp(const Ref<Image>& lamp, Lamp state);
  void SetNeedle(const Ref<GameObject>& needle, float angle);
  void SetPitch(float pitch);
  void PlayShort(AudioClip* clip);
  void Reverse(bool on);
  void ShowPedal(const Ref<Image>& pedal, Sprite* look);
  void PrepareProgress();
  void ApplyParking();

  Ref<Vehicle> vehicle_;           // the registered truck
  Ref<VehicleManager> manager_;     // the registered vehicle manager
  Ref<GameObject> truckRoot_;       // its position drives the progress bar
  Ref<AudioSource> engineSound_;    // the truck's own engine loop
};

}  // namespace hr
