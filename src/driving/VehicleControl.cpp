/*
 * Keeps the state of the levers, pedals and switches and turns each change into one call on the
 * registered Vehicle. A control handler updates its flag or gear first and then calls Gearbox(),
 * which asks Decide() for the command and leaves the fuel rate in FuelDelta. Update() smooths the
 * readings each frame and, with the engine on, lets Tick() burn that rate, add wear and shift the
 * automatic. The rule functions work on their arguments alone. Start() has to finish before
 * OnEnable() or OnDisable() do anything, which IsStart guards.
 */
#include "driving/VehicleControl.h"

#include <algorithm>
#include <cmath>

#include "driving/Vehicle.h"
#include "driving/VehicleManager.h"
#include "frontend/TouchButton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Throttle.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"

namespace hr {

HR_REGISTER_COMPONENT(VehicleControl, Component) {
  t.Field("Fuel", &VehicleControl::Fuel);
  t.Field("Fuelbox", &VehicleControl::Fuelbox);
  t.Field("Breakdown", &VehicleControl::Breakdown);
  t.Field("GearboxSelector", &VehicleControl::GearboxSelector);
  t.Field("AdditionalButton", &VehicleControl::AdditionalButton);
  t.Field("ServiceButton", &VehicleControl::ServiceButton);
  t.Field("SwitchButton", &VehicleControl::SwitchButton);
  t.Field("ArrowSpeed", &VehicleControl::ArrowSpeed);
  t.Field("ArrowFuel", &VehicleControl::ArrowFuel);
  t.Field("ArrowRpm", &VehicleControl::ArrowRpm);
  t.Field("IndicatorFuel", &VehicleControl::IndicatorFuel);
  t.Field("IndicatorLock", &VehicleControl::IndicatorLock);
  t.Field("IndicatorBroken", &VehicleControl::IndicatorBroken);
  t.Field("AWDButton", &VehicleControl::AWDButton);
  t.Field("LightButton", &VehicleControl::LightButton);
  t.Field("DisplayImage", &VehicleControl::DisplayImage);
  t.Field("DistanceImage", &VehicleControl::DistanceImage);
  t.Field("DrivePedal", &VehicleControl::DrivePedal);
  t.Field("BrakePedal", &VehicleControl::BrakePedal);
  t.Field("BrakeClip", &VehicleControl::BrakeClip);
  t.Field("StartClip", &VehicleControl::StartClip);
  t.Field("StopClip", &VehicleControl::StopClip);
  t.Field("SelectorClip", &VehicleControl::SelectorClip);
  t.Field("ToggleClip", &VehicleControl::ToggleClip);
  t.Field("AWDClip", &VehicleControl::AWDClip);
  t.Field("ShortSource", &VehicleControl::ShortSource);
  t.Field("ReverseSound", &VehicleControl::ReverseSound);
  t.Field("AWDOn", &VehicleControl::AWDOn);
  t.Field("AWDOff", &VehicleControl::AWDOff);
  t.Field("LightOn", &VehicleControl::LightOn);
  t.Field("LightOff", &VehicleControl::LightOff);
  t.Field("ParkingDisplay", &VehicleControl::ParkingDisplay);
  t.Field("ReverseDisplay", &VehicleControl::ReverseDisplay);
  t.Field("DisplayList", &VehicleControl::DisplayList);
  t.Field("DriveUp", &VehicleControl::DriveUp);
  t.Field("DriveDown", &VehicleControl::DriveDown);
  t.Field("BrakeUp", &VehicleControl::BrakeUp);
  t.Field("BrakeDown", &VehicleControl::BrakeDown);
  t.Field("GearboxID", &VehicleControl::GearboxID);
  t.Field("SelectorID", &VehicleControl::SelectorID);
  t.Field("GearboxLimit", &VehicleControl::GearboxLimit);
  t.Field("GearboxMax", &VehicleControl::GearboxMax);
  t.Field("IsStart", &VehicleControl::IsStart);
  t.Field("IsEngine", &VehicleControl::IsEngine);
  t.Field("IsDrive", &VehicleControl::IsDrive);
  t.Field("IsBrake", &VehicleControl::IsBrake);
  t.Field("IsAWD", &VehicleControl::IsAWD);
  t.Field("IsLight", &VehicleControl::IsLight);
  t.Field("TriggerTime", &VehicleControl::TriggerTime);
  t.Field("SpeedValue", &VehicleControl::SpeedValue);
  t.Field("RpmValue", &VehicleControl::RpmValue);
  t.Field("PitchValue", &VehicleControl::PitchValue);
  t.Field("FuelDelta", &VehicleControl::FuelDelta);
  t.Field("DistanceAmount", &VehicleControl::DistanceAmount);
  t.Op("Engine", &VehicleControl::Engine);
  t.Op("Selector", &VehicleControl::Selector);
  t.Op("ManualGearbox", &VehicleControl::ManualGearbox);
  t.Op("Drive", &VehicleControl::Drive);
  t.Op("Brake", &VehicleControl::Brake);
  t.Op("AllWheelDrive", &VehicleControl::AllWheelDrive);
  t.Op("Light", &VehicleControl::Light);
  t.Op("ServiseStation", &VehicleControl::ServiseStation);
  t.Op("Service", &VehicleControl::Service);
  t.Op("Refuel", &VehicleControl::Refuel);
}

namespace {
// Per-frame smoothing of the speed reading and of the idling engine speed.
constexpr float kSmoothKeep = 0.989632f;
// The two weights add up to 1, so a steady speed is approached without drift: from 0, a truck at 5
// reads 0.05184 after one frame. They apply per frame, not per second, so the readings settle
// sooner at a higher frame rate.
constexpr float kSmoothTake = 0.010368f;
constexpr float kRpmFollow = 0.04f;
constexpr float kPitchDriving = 0.8f, kPitchIdle = 0.6f;
constexpr float kProgressLead = 10;  // the truck starts 10 units before the route's origin

void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}
// A null sprite is assigned like any other; ShowGear() relies on this to empty the display.
void Picture(const Ref<Image>& image, Sprite* sprite) {
  if (Image* i = image.get()) i->sprite = sprite;
}
}  // namespace

// --- rules ---

VehicleControl::Command VehicleControl::Decide(int32_t selector, bool brake, bool drive, bool engine) {
  // Parking comes first so that pedals cannot replace the parking brake, which Selector() and
  // ApplyParking() send themselves.
  if (selector == kParking) return Command::None;
  if (brake) return Command::Brake;
  // The drive pedal without a running engine falls through to Coast, which is how StopEngine()
  // cuts the drive under a held pedal.
  if (drive && engine) return Command::Drive;
  return Command::Coast;
}

// Clamping after rounding bounds a slider that overshoots: 3.7 rounds to 4 and comes back as 3.
int32_t VehicleControl::LeverPosition(float value) { return std::clamp(RoundToInt(value), kParking, kAutomatic); }

// The speed rounded up is the gear: 2.3 engages gear 3, or gear 2 if the limit is 2. Standing
// still gives 0, which the clamp lifts to gear 1. The inner max keeps the upper bound from falling
// below the lower one, which std::clamp does not allow.
int32_t VehicleControl::EngagedGear(float speed, int32_t limit) {
  const int32_t g = static_cast<int32_t>(std::ceil(speed));
  return std::clamp(g, 1, std::max(1, limit));
}

int32_t VehicleControl::AutomaticGear(int32_t gear, float speed, bool slip, int32_t limit) {
  // The 0.1 offsets leave a dead band so the gear does not hunt around a whole speed. Gear 2 goes
  // up at 2.2 (2.1 rounds up to 3) but not at 2.05; gear 3 comes down at 1.85 but not at 1.95.
  // Slipping wheels turn faster than the truck moves, so they may not trigger an upshift.
  if (!slip && std::ceil(speed - 0.1f) > static_cast<float>(gear) && gear < limit) return gear + 1;
  // Downshifts ignore slip and stop at gear 1. A tick moves one gear at most, so a sudden stop
  // from gear 4 takes three ticks to reach gear 1.
  if (std::ceil(speed + 0.1f) < static_cast<float>(gear) && gear >= 2) return gear - 1;
  return gear;
}

int32_t VehicleControl::ShiftedGear(int32_t gear, int32_t step, int32_t limit) {
  return std::clamp(gear + step, 1, std::max(1, limit));
}

int32_t VehicleControl::GearLimit(bool awd, int32_t gearboxMax) { return awd ? kAwdGearLimit : gearboxMax; }

// Each stage adds a fifth of the base tank: stage 2 on a base of 100 gives 140.
float VehicleControl::TankSize(int32_t stage, float baseTank) {
  return (static_cast<float>(stage) * 0.2f + 1) * baseTank;
}

// Running dry means falling below 0, not reaching it: 0.3 litres less 0.5 returns 0 with a steady
// lamp, while landing exactly on 0 still blinks and leaves the engine on until the next burn. In a
// 100 litre tank the lamp blinks below 12.5. The fuelbox test avoids dividing by an empty
// capacity.
float VehicleControl::BurnFuel(float fuel, float delta, float fuelbox, Lamp& lamp) {
  fuel -= delta;
  if (fuel < 0) {
    lamp = Lamp::Steady;
    return 0;
  }
  lamp = fuelbox > 0 && fuel / fuelbox < kLowFuel ? Lamp::Blink : Lamp::Off;
  return fuel;
}

// Five ticks add one unit, so a new engine lasts about 5000 ticks, or some 2000 seconds of
// running. The result is capped at kWornOut, the value Engine() tests before it allows a start.
float VehicleControl::WearEngine(float breakdown, Lamp& lamp) {
  breakdown += kWearPerTick;
  if (breakdown >= kWornOut) {
    lamp = Lamp::Steady;
    return kWornOut;
  }
  lamp = breakdown > kWearWarning ? Lamp::Blink : Lamp::Off;
  return breakdown;
}

float VehicleControl::NextRpm(float rpm, float speed, int32_t gear, bool drive) {
  if (!drive) return rpm * kSmoothKeep;
  // The target is how far the speed has climbed into the gear's one-unit band. At speed 1.5 in
  // gear 2 it is 0.5, so a reading of 0.2 moves by 0.3 * 0.04 to 0.212. Shifting up lowers the
  // target by 1, and the clamp holds the result within 0 and 1.
  return Clamp(rpm + (speed + 1 - static_cast<float>(gear) - rpm) * kRpmFollow, 0, 1);
}

int32_t VehicleControl::Stored(float value) { return RoundToInt(value); }

// --- life cycle ---

void VehicleControl::Start() {
  if (!GamePlay::SetObject<VehicleControl>(this))
    Log::Error("VehicleControl: a cab is already published; the first entry stays");
  // Both lookups may come back null; later uses check for that, and without a truck the tank size
  // is 0.
  vehicle_ = GamePlay::GetObject<Vehicle>();
  manager_ = GamePlay::GetObject<VehicleManager>();
  Vehicle* v = vehicle_.get();
  if (!v) {
    Log::Error("VehicleControl: " + gameObject().Path() + " found no registered Vehicle; the cab drives nothing");
  } else {
    truckRoot_ = &v->gameObject();
    engineSound_ = v->gameObject().GetComponent<AudioSource>();
  }
  const int32_t id = GamePlay::VehicleID;
  Fuelbox = TankSize(GameData::GetValue(GameData::Key(id, "_fbx")), v ? v->Fuelbox : 0);
  Fuel = static_cast<float>(GameData::GetValue(GameData::Key(id, "_flc")));
  // The lamps are set here because Tick(), which otherwise drives them, runs only while the engine
  // does.
  ShowLamp(IndicatorFuel, Fuel <= 0 ? Lamp::Steady : Lamp::Off);
  // The all-wheel-drive button is told to accept touches only when the stored value is above 0;
  // otherwise its state is left alone.
  if (GameData::GetValue(GameData::Key(id, "_chs")) > 0)
    if (Image* awd = AWDButton.get())
      if (auto* button = awd->gameObject().GetComponent<TouchButton>()) button->Ignore(false);
  GearboxMax = (v ? v->Gearbox : 1) + GameData::GetValue(GameData::Key(id, "_gbx"));
  // Follows GearboxMax, which is the truck's own gears plus the stored extra: 4 and 2 give 6.
  GearboxLimit = GearLimit(IsAWD, GearboxMax);
  Breakdown = static_cast<float>(GameData::GetValue(GameData::Key(id, "_bkd")));
  ShowLamp(IndicatorBroken, Breakdown >= kWornOut ? Lamp::Steady : Lamp::Off);
  PrepareProgress();
  IsStart = true;
  SetPitch(0);  // the truck's loop starts with the truck; the engine is off until the key
  ApplyParking();
}

void VehicleControl::OnEnable() {
  if (!IsStart) return;  // the first showing prepares everything in Start
  PrepareProgress();
  SetPitch(0);  // the truck's loop restarted with the truck; the engine is off
  ApplyParking();
}

void VehicleControl::OnDisable() {
  // Before Start() has loaded them, Fuel and Breakdown are still 0; storing those would overwrite
  // the saved values.
  if (!IsStart) return;
  // Clears the flags directly instead of through StopEngine(), so no stop clip plays and no
  // command goes to the truck. IsAWD, IsLight and GearboxLimit are kept for the next showing.
  IsBrake = IsDrive = IsEngine = false;
  RpmValue = SpeedValue = FuelDelta = 0;
  SetPitch(0);
  Show(ServiceButton, false);
  SetNeedle(ArrowSpeed, kNeedleRest);
  SetNeedle(ArrowRpm, kNeedleRest);
  SetNeedle(ArrowFuel, kNeedleRest);
  // Moves the lever without raising its change event, so Selector() does not run with its sound
  // and truck commands; SelectorID is therefore set by hand.
  if (Slider* lever = GearboxSelector.get()) lever->SetValueWithoutNotify(kParking);
  SelectorID = kParking;
  Reverse(false);
  ShowPedal(DrivePedal, DriveUp);
  ShowPedal(BrakePedal, BrakeUp);
  const int32_t id = GamePlay::VehicleID;
  // Only whole numbers are stored, so the fraction is lost each time the cab is hidden: 12.4
  // litres come back as 12 if Start() reads them again.
  GameData::SetValue(GameData::Key(id, "_bkd"), Stored(Breakdown));
  GameData::SetValue(GameData::Key(id, "_flc"), Stored(Fuel));
}

void VehicleControl::PrepareProgress() {
  Image* bar = DistanceImage.get();
  if (GamePlay::SceneID == SceneList::kRouteNumber) {
    // Each section counts 120 units and the ends add 25, so three sections make 385.
    DistanceAmount = RouteLength(GamePlay::TrackList.size());
    if (bar) bar->fillAmount = 0;
  } else if (bar) {
    bar->fillAmount = 1;
  }
}

// The cab comes back in parking: the lever shows it and the truck stands on its parking brake.
void VehicleControl::ApplyParking() {
  SelectorID = LeverPosition(GearboxSelector ? GearboxSelector->value : 0);
  ShowGear();
  Show(SwitchButton, SelectorID == kManual);
  Show(AdditionalButton, SelectorID == kParking);
  if (SelectorID == kParking) {
    // Sent directly because Gearbox() does nothing in parking.
    if (Vehicle* v = vehicle_.get()) v->Brake(Vehicle::kParkingBrake);
  } else {
    Gearbox();
  }
}

void VehicleControl::Update() {
  Vehicle* v = vehicle_.get();
  // Runs with the engine off too, so the needle follows a truck that is still rolling and sinks
  // slowly to rest.
  SpeedValue = SpeedValue * kSmoothKeep + (v ? v->VehicleSpeed : 0) * kSmoothTake;
  SetNeedle(ArrowSpeed, SpeedAngle(SpeedValue));
  if (IsEngine) {
    // Uses the speed smoothed just above, so both needles show the same frame.
    RpmValue = NextRpm(RpmValue, SpeedValue, GearboxID, IsDrive);
    SetNeedle(ArrowRpm, RpmAngle(RpmValue));
    PitchValue = RpmValue + (IsDrive ? kPitchDriving : kPitchIdle);
    SetPitch(PitchValue);
    // Comes after SetPitch() because Tick() may stop the engine; setting the pitch afterwards
    // would resume the loop that StopEngine() has just paused.
    if (TriggerDue(TriggerTime, kTickSeconds)) Tick();
  }
  // The length test also guards the division. On a route of 385, a truck at x = 182.5 fills (182.5
  // + 10) / 385, exactly half.
  if (GamePlay::SceneID == SceneList::kRouteNumber && DistanceAmount > 0)
    if (Image* bar = DistanceImage.get())
      if (GameObject* root = truckRoot_.get())
        bar->fillAmount = Clamp((root->transform().position().x + kProgressLead) / DistanceAmount, 0, 1);
}

void VehicleControl::Tick() {
  if (SelectorID == kAutomatic) {
    const int32_t g = AutomaticGear(GearboxID, SpeedValue, vehicle_ && vehicle_->IsSlip, GearboxLimit);
    if (g != GearboxID) {
      GearboxID = g;
      ShowGear();
      // Only a drive command carries the gear, so there is nothing to resend while braking or
      // coasting; the new gear goes out with the next drive command.
      if (IsDrive && !IsBrake) Gearbox();
    }
  }
  Lamp fuelLamp = Lamp::Off;
  Fuel = BurnFuel(Fuel, FuelDelta, Fuelbox, fuelLamp);
  // Returns before the wear step: the tick that runs dry adds no wear and leaves the fuel needle
  // where StopEngine() put it.
  if (fuelLamp == Lamp::Steady) {
    ShowLamp(IndicatorFuel, Lamp::Steady);
    StopEngine(true);
    return;
  }
  // An Off result is not passed on; Refuel() is what clears this lamp, as Service() does for the
  // wear lamp.
  if (fuelLamp == Lamp::Blink) ShowLamp(IndicatorFuel, Lamp::Blink);
  SetNeedle(ArrowFuel, FuelAngle(Fuel, Fuelbox));
  Lamp wearLamp = Lamp::Off;
  Breakdown = WearEngine(Breakdown, wearLamp);
  if (wearLamp == Lamp::Steady) {
    ShowLamp(IndicatorBroken, Lamp::Steady);
    StopEngine(true);
    return;
  }
  if (wearLamp == Lamp::Blink) ShowLamp(IndicatorBroken, Lamp::Blink);
}

// --- controls ---

void VehicleControl::Gearbox() {
  Vehicle* v = vehicle_.get();
  const float rate = v ? v->FuelRate : 0;
  switch (Decide(SelectorID, IsBrake, IsDrive, IsEngine)) {
    // Leaves FuelDelta as it was, so an idling engine in parking goes on burning the last rate
    // set.
    case Command::None:
      return;
    case Command::Brake:
      FuelDelta = rate;
      if (v) v->Brake(Vehicle::kServiceBrake);
      return;
    case Command::Drive:
      // Driving costs twice the idle rate: a FuelRate of 0.05 burns 0.1 litres per tick, against
      // 0.05 when braking or coasting.
      FuelDelta = 2 * rate;
      // Reverse is passed as -1 in place of a gear number; forward gears are passed as positive
      // numbers.
      if (v) v->Drive(SelectorID == kReverse ? -1.0f : static_cast<float>(GearboxID), IsAWD);
      return;
    case Command::Coast:
      FuelDelta = rate;
      if (v) v->Loose();
      return;
  }
}

void VehicleControl::Engine() {
  if (IsEngine) {
    StopEngine(true);
    return;
  }
  // With an empty tank or a worn-out engine the key does nothing, not even a sound, until Refuel()
  // or Service() has been called.
  if (Fuel <= 0 || Breakdown >= kWornOut) return;
  IsEngine = true;
  // Needed for a start in parking, where the Gearbox() call below returns without setting a rate.
  FuelDelta = vehicle_ ? vehicle_->FuelRate : 0;
  PlayShort(StartClip);
  Gearbox();
}

// IsEngine has to be false before Gearbox() runs, so that a held drive pedal now yields Coast
// instead of Drive.
void VehicleControl::StopEngine(bool withSound) {
  IsEngine = false;
  RpmValue = 0;
  SetPitch(0);
  SetNeedle(ArrowRpm, kNeedleRest);
  SetNeedle(ArrowFuel, kNeedleRest);
  if (withSound) PlayShort(StopClip);
  Gearbox();
}

void VehicleControl::Selector() {
  SelectorID = LeverPosition(GearboxSelector ? GearboxSelector->value : 0);
  switch (SelectorID) {
    case kReverse:
      // Reverse has a single gear; GearboxID is set to 1 so that NextRpm() works with the right
      // band.
      GearboxID = 1;
      CloseAdditional();
      Show(SwitchButton, false);
      Reverse(true);
      Gearbox();
      break;
    case kManual:
    case kAutomatic:
      // Picks the gear before Gearbox() sends it, so a truck already rolling is not put back into
      // first.
      GearboxID = EngagedGear(SpeedValue, GearboxLimit);
      CloseAdditional();
      Show(SwitchButton, SelectorID == kManual);
      Reverse(false);
      Gearbox();
      break;
    default:
      Show(AdditionalButton, true);
      Show(SwitchButton, false);
      Reverse(false);
      if (Vehicle* v = vehicle_.get()) v->Brake(Vehicle::kParkingBrake);
      break;
  }
  ShowGear();
  if (GamePlay::SceneID >= SceneList::kRouteNumber) PlayShort(SelectorClip);
}

void VehicleControl::CloseAdditional() {
  GameObject* extra = AdditionalButton.get();
  // Acts only when parking is being left; moving between the other positions finds the button
  // hidden and sends no further stop signals.
  if (!extra || !extra->activeSelf()) return;
  extra->SetActive(false);
  if (VehicleManager* m = manager_.get()) {
    m->EventA.Call(0);
    m->EventB.Call(0);
  }
}

void VehicleControl::ManualGearbox(int32_t _value) {
  GearboxID = ShiftedGear(GearboxID, _value, GearboxLimit);
  ShowGear();
  if (IsDrive && !IsBrake) Gearbox();
}

void VehicleControl::Drive(bool isPush) {
  IsDrive = isPush;
  ShowPedal(DrivePedal, isPush ? DriveDown : DriveUp);
  Gearbox();
}

// IsDrive is untouched, so releasing the brake with the drive pedal still held sends Drive again
// at once. The brake clip belongs to the release and depends on the truck's IsBrakeSound.
void VehicleControl::Brake(bool isPush) {
  IsBrake = isPush;
  ShowPedal(BrakePedal, isPush ? BrakeDown : BrakeUp);
  Gearbox();
  if (!isPush && SelectorID != kParking && vehicle_ && vehicle_->IsBrakeSound) PlayShort(BrakeClip);
}

void VehicleControl::AllWheelDrive() {
  IsAWD = !IsAWD;
  ShowLamp(IndicatorLock, IsAWD ? Lamp::Steady : Lamp::Off);
  Picture(AWDButton, IsAWD ? AWDOn : AWDOff);
  GearboxLimit = GearLimit(IsAWD, GearboxMax);
  // Switching on pulls a higher gear down, for example from 5 to 3; switching off only raises the
  // limit and leaves the gear alone.
  if (IsAWD && GearboxID > GearboxLimit) {
    GearboxID = GearboxLimit;
    ShowGear();
  }
  // Resends the command because Drive() on the truck takes IsAWD as an argument.
  Gearbox();
  PlayShort(AWDClip);
}

void VehicleControl::Light() {
  IsLight = !IsLight;
  Picture(LightButton, IsLight ? LightOn : LightOff);
  if (Vehicle* v = vehicle_.get())
    if (GameObject* lights = v->VehicleLight.get()) lights->SetActive(IsLight);
  PlayShort(ToggleClip);
}

void VehicleControl::ServiseStation(bool IsService) { Show(ServiceButton, IsService); }

void VehicleControl::Service() {
  Breakdown = 0;
  ShowLamp(IndicatorBroken, Lamp::Off);
}

// Fills to the capacity including the upgrade. The needle follows at the next tick, and the level
// is stored when the cab is hidden.
void VehicleControl::Refuel() {
  Fuel = Fuelbox;
  ShowLamp(IndicatorFuel, Lamp::Off);
}

// --- screen and sound ---

void VehicleControl::ShowGear() {
  // Stays null for a gear that has no entry in DisplayList, which blanks the display instead of
  // reading past the list.
  Sprite* look = nullptr;
  if (SelectorID == kParking) {
    look = ParkingDisplay;
  } else if (SelectorID == kReverse) {
    look = ReverseDisplay;
  } else if (GearboxID >= 1 && static_cast<size_t>(GearboxID) <= DisplayList.size()) {
    look = DisplayList[static_cast<size_t>(GearboxID - 1)];
  }
  Picture(DisplayImage, look);
}

void VehicleControl::ShowLamp(const Ref<Image>& lamp, Lamp state) {
  Image* i = lamp.get();
  if (!i) return;
  // Each Blink call flips the lamp, so the caller sets the rhythm; from Tick() that is one change
  // every 0.4 seconds.
  if (state == Lamp::Blink)
    i->SetEnabled(!i->enabled());
  else
    i->SetEnabled(state == Lamp::Steady);
}

void VehicleControl::SetNeedle(const Ref<GameObject>& needle, float angle) {
  if (GameObject* n = needle.get()) n->transform().SetLocalRotation(angle);
}

// A pitch of 0 would hold the loop on one sample (a click, then a DC offset): the engine's loop
// is paused instead while the engine is off.
void VehicleControl::SetPitch(float pitch) {
  AudioSource* s = engineSound_.get();
  if (!s) return;
  s->pitch = pitch;
  if (pitch <= 0)
    s->Pause();
  else
    s->UnPause();
}

void VehicleControl::PlayShort(AudioClip* clip) {
  if (AudioSource* s = ShortSource.get(); s && clip) s->PlayOneShot(clip);
}

void VehicleControl::Reverse(bool on) {
  if (AudioSource* s = ReverseSound.get()) s->PlayWhile(on);
}

void VehicleControl::ShowPedal(const Ref<Image>& pedal, Sprite* look) {
  // A pedal without a sprite for this state keeps its present picture.
  if (look) Picture(pedal, look);
}

}  // namespace hr
