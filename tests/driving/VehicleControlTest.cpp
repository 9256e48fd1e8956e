/*
 * Checks the cab's arithmetic first as pure functions (lever, gears, fuel, wear, gauges, pedal
 * priority) and then the same rules at work in a live cab. The fixture stores fuel and wear,
 * builds and registers a truck, and only then switches on a cab wired to a lever, a button and a
 * progress bar. From there each test acts as the driver would, through the key, the lever and the
 * pedals, and reads the result from the cab's fields, the truck's gear and position, or the stored
 * values. The cab's active state stands for entering and leaving a scene: switching it off saves,
 * switching it on starts afresh in parking.
 */
#include "driving/VehicleControl.h"

#include "DrivingFixture.h"
#include "driving/VehicleManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace hr::test {
namespace {

using Lamp = VehicleControl::Lamp;
using Command = VehicleControl::Command;

// Halves go to the even neighbour, so 0.5 gives 0 while 1.5 and 2.5 both give 2. The result is
// then held to 0..3: 3.7 rounds to 4 and becomes 3, -0.8 becomes 0.
TEST(VehicleControlRules, LeverValuesRoundHalvesToEvenWithinTheFourPositions) {
  struct Case { float value; int32_t position; } cases[] = {
      {0.4f, 0}, {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {2.6f, 3}, {3.7f, 3}, {-0.8f, 0}};
  for (const Case& c : cases) EXPECT_EQ(VehicleControl::LeverPosition(c.value), c.position) << c.value;
}

// The two thresholds overlap so that the box doesn't hunt: gear 2 shifts up above 2.1, but gear 3
// shifts back only at 1.9 or less.
TEST(VehicleControlRules, AutomaticShiftsOneGearPerTickAndSlipBlocksOnlyUpshifts) {
  struct Case { int32_t gear; float speed; bool slip; int32_t limit, next; } cases[] = {
      {2, 2.3f, false, 4, 3}, {2, 2.3f, true, 4, 2},   // up past gear + 0.1, not while slipping
      {2, 5.0f, false, 4, 3},                          // one gear per tick
      {4, 5.0f, false, 4, 4},                          // at the limit
      {3, 1.8f, false, 4, 2}, {3, 1.8f, true, 4, 2},   // down at gear - 1.1 or less, slip or not
      {3, 1.95f, false, 4, 3},                         // between: stays
      {1, 0.0f, false, 4, 1},                          // gear 1 never shifts down
  };
  for (const Case& c : cases)
    EXPECT_EQ(VehicleControl::AutomaticGear(c.gear, c.speed, c.slip, c.limit), c.next)
        << "gear " << c.gear << " at " << c.speed << (c.slip ? " slipping" : "");
}

TEST(VehicleControlRules, GearsStayWithinOneAndTheLimit) {
  EXPECT_EQ(VehicleControl::ShiftedGear(4, +1, 4), 4);
  EXPECT_EQ(VehicleControl::ShiftedGear(1, -1, 4), 1);
  EXPECT_EQ(VehicleControl::ShiftedGear(2, +1, 4), 3);
  // A forward position taken while rolling engages the gear of the speed, rounded up.
  struct Case { float speed; int32_t limit, gear; } engaged[] = {{5.2f, 6, 6}, {5.2f, 4, 4}, {5.2f, 3, 3}, {0, 6, 1}, {3.6f, 6, 4}};
  // The speed is rounded up, then held between 1 and the limit: 3.6 engages 4, 5.2 wants 6 but
  // gets 3 under a limit of 3, and standing still gives 1.
  for (const Case& c : engaged) EXPECT_EQ(VehicleControl::EngagedGear(c.speed, c.limit), c.gear) << c.speed;
  EXPECT_EQ(VehicleControl::GearLimit(true, 6), 3);
  EXPECT_EQ(VehicleControl::GearLimit(false, 6), 6);
}

TEST(VehicleControlRules, FuelAndWearPerTick) {
  Lamp lamp = Lamp::Off;
  EXPECT_FLOAT_EQ(VehicleControl::BurnFuel(50, 0.5f, 100, lamp), 49.5f);
  EXPECT_EQ(lamp, Lamp::Off);
  EXPECT_FLOAT_EQ(VehicleControl::BurnFuel(10.5f, 0.5f, 100, lamp), 10);  // 10 % of the tank blinks
  EXPECT_EQ(lamp, Lamp::Blink);
  EXPECT_FLOAT_EQ(VehicleControl::BurnFuel(0.3f, 0.5f, 100, lamp), 0);  // dry: steady, engine stops
  EXPECT_EQ(lamp, Lamp::Steady);
  struct Case { float before, after; Lamp lamp; } wear[] = {
      {0, 0.2f, Lamp::Off}, {900, 900.2f, Lamp::Blink}, {899.7f, 899.9f, Lamp::Off}, {999.9f, 1000, Lamp::Steady}};
  // A tick adds 0.2 and the lamp judges the sum: 899.7 becomes 899.9 and stays dark, 900 blinks,
  // and 999.9 is capped at 1000 with a steady lamp.
  for (const Case& c : wear) {
    EXPECT_NEAR(VehicleControl::WearEngine(c.before, lamp), c.after, 1e-3) << c.before;
    EXPECT_EQ(lamp, c.lamp) << c.before;
  }
  EXPECT_FLOAT_EQ(VehicleControl::TankSize(2, 100), 140);
}

// Stored values also round halves to even, so 12.5 loses its half and 33.5 gains one. The needles
// are linear and stand at 0 degrees in mid-scale, for example at speed 6 or with 40 of 80 l.
TEST(VehicleControlRules, DisplayAndStorage) {
  EXPECT_EQ(VehicleControl::Stored(12.5f), 12);
  EXPECT_EQ(VehicleControl::Stored(33.5f), 34);
  EXPECT_EQ(VehicleControl::Stored(7.49f), 7);
  EXPECT_FLOAT_EQ(VehicleControl::RouteLength(3), 385);
  struct Needle { float got, want; } needles[] = {
      {VehicleControl::SpeedAngle(0), 120}, {VehicleControl::SpeedAngle(6), 0}, {VehicleControl::SpeedAngle(12), -120},
      {VehicleControl::RpmAngle(0), 90}, {VehicleControl::RpmAngle(1), -90},
      {VehicleControl::FuelAngle(0, 80), 120}, {VehicleControl::FuelAngle(40, 80), 0}, {VehicleControl::FuelAngle(80, 80), -120}};
  for (const Needle& n : needles) EXPECT_FLOAT_EQ(n.got, n.want);
  // The engine speed settles at the speed above the bottom of the gear and idles down.
  float rpm = 0;
  // The target is speed - (gear - 1), here 1.5 - 1 = 0.5, approached a little per call; 400 calls
  // are enough to settle within the tolerance.
  for (int i = 0; i < 400; ++i) rpm = VehicleControl::NextRpm(rpm, 1.5f, 2, true);
  EXPECT_NEAR(rpm, 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(VehicleControl::NextRpm(1, 9, 1, true), 1);  // kept within 0..1
  // Without drive the speed and gear no longer count: the value only shrinks by a fixed factor per
  // call.
  EXPECT_NEAR(VehicleControl::NextRpm(0.5f, 2.5f, 2, false), 0.5f * 0.989632f, 1e-6);
}

// Parking is decided first and silences even the brake; after it the brake beats the drive pedal,
// and driving needs a running engine. Whatever is left coasts.
TEST(VehicleControlRules, BrakeWinsAndParkingOrAStoppedEngineDrivesNothing) {
  struct Case { int32_t selector; bool brake, drive, engine; Command command; } cases[] = {
      {0, true, true, true, Command::None}, {3, true, true, true, Command::Brake}, {3, false, true, true, Command::Drive},
      {3, false, true, false, Command::Coast}, {1, false, false, true, Command::Coast}};
  for (const Case& c : cases)
    EXPECT_EQ(VehicleControl::Decide(c.selector, c.brake, c.drive, c.engine), c.command) << "selector " << c.selector;
}

// A cab without a screen over the code-built truck, shown in the road scene.
class CabFixture : public DrivingFixture {
 protected:
  // Stored values and the truck's own figures must be set before the cab is switched on, because
  // it takes them over then. The cab stays inactive while its parts are wired, so it never wakes
  // up without its lever.
  void Build(int32_t fuel = 40, int32_t wear = 0) {
    GameData::SetValue(GameData::Key(kVehicleId, "_flc"), fuel);
    GameData::SetValue(GameData::Key(kVehicleId, "_bkd"), wear);
    Floor();
    BuildTruck({-15, 1});
    vehicle->Fuelbox = 80;
    vehicle->FuelRate = 0.5f;
    vehicle->Gearbox = 5;
    GamePlay::SetObject<Vehicle>(vehicle);
    Show();
    cab = GameObject::Create("Cab");
    cab->SetActive(false);
    lever = GameObject::Create("Lever", cab)->AddComponent<Slider>();
    lever->maxValue = 3;
    lever->wholeNumbers = true;
    extra = GameObject::Create("Additional", cab);
    bar = GameObject::Create("Progress", cab)->AddComponent<Image>();
    control = cab->AddComponent<VehicleControl>();
    control->GearboxSelector = lever;
    control->AdditionalButton = extra;
    control->DistanceImage = bar;
    cab->SetActive(true);
    RunFrames(2);
  }
  // The lever moves silently and the handler is called by hand, so a selection is handled exactly
  // once.
  void Select(int32_t position) {
    lever->SetValueWithoutNotify(static_cast<float>(position));
    control->Selector();
  }

  GameObject *cab = nullptr, *extra = nullptr;
  Slider* lever = nullptr;
  Image* bar = nullptr;
  VehicleControl* control = nullptr;
};

TEST_F(CabFixture, TheKeyStartsNothingOnAnEmptyTankOrAWornEngine) {
  Build(0, 1000);
  // Each pair has just one obstacle, which shows that either alone is enough to block the key. The
  // last pair leaves 40 l in the tank for the start at wear 999 below.
  for (auto [fuel, wear] : {std::pair{0.0f, 0.0f}, {40.0f, 1000.0f}}) {
    control->Fuel = fuel;
    control->Breakdown = wear;
    control->Engine();
    EXPECT_FALSE(control->IsEngine) << "fuel " << fuel << ", wear " << wear;
  }
  control->Breakdown = 999;
  control->Engine();
  EXPECT_TRUE(control->IsEngine);
  control->Engine();
  EXPECT_FALSE(control->IsEngine);
}

TEST_F(CabFixture, AutomaticDrivesUpTheGearsBurningTwiceTheIdleRateAndSwitchingOffStoresRoundedValues) {
  Build(40, 100);
  EXPECT_EQ(control->Fuelbox, 80);
  EXPECT_EQ(control->GearboxMax, 5);
  control->Engine();
  Select(VehicleControl::kAutomatic);
  EXPECT_FALSE(extra->activeSelf());
  control->Drive(true);
  EXPECT_FLOAT_EQ(vehicle->GearboxID, 1);
  EXPECT_FLOAT_EQ(control->FuelDelta, 1.0f);
  RunSeconds(9);
  EXPECT_GE(control->GearboxID, 3);
  EXPECT_FLOAT_EQ(vehicle->GearboxID, static_cast<float>(control->GearboxID));  // each shift reached the truck
  EXPECT_LT(control->Fuel, 40 - 20);  // about 22 ticks at 1 l
  // About 22 ticks at 0.2 add roughly 4.4.
  EXPECT_GT(control->Breakdown, 100 + 4);
  control->Brake(true);
  EXPECT_EQ(vehicle->IsAWD, false);
  // No frame runs between these lines and the switch-off, so no tick can alter the two halves
  // before they are stored.
  control->Fuel = 33.5f;
  control->Breakdown = 12.5f;
  cab->SetActive(false);
  EXPECT_EQ(GameData::GetValue(GameData::Key(kVehicleId, "_flc")), 34);
  EXPECT_EQ(GameData::GetValue(GameData::Key(kVehicleId, "_bkd")), 12);
  EXPECT_FALSE(control->IsEngine);
  EXPECT_EQ(lever->value, 0);
  cab->SetActive(true);  // back in parking in the next scene
  EXPECT_EQ(control->SelectorID, VehicleControl::kParking);
  EXPECT_TRUE(extra->activeSelf());
}

TEST_F(CabFixture, AllWheelDriveCapsTheGearAtThreeAndReverseDrivesBackwards) {
  Build();
  control->Engine();
  Select(VehicleControl::kManual);
  // Five presses would already pass the top: from gear 1 the box stops at the truck's 5.
  for (int i = 0; i < 6; ++i) control->ManualGearbox(+1);
  EXPECT_EQ(control->GearboxID, 5);
  control->AllWheelDrive();
  EXPECT_EQ(control->GearboxID, 3);
  EXPECT_EQ(control->GearboxLimit, 3);
  control->AllWheelDrive();
  EXPECT_EQ(control->GearboxLimit, 5);
  // Lifting the cap restores the limit but not the gear that was dropped; the driver has to shift
  // up again.
  EXPECT_EQ(control->GearboxID, 3);
  Select(VehicleControl::kReverse);
  control->Drive(true);
  EXPECT_FLOAT_EQ(vehicle->GearboxID, -1);
  RunSeconds(2);
  EXPECT_LT(X(), -15.2f);
}

TEST_F(CabFixture, TheProgressBarMeasuresTheRouteOnTheRoadAndIsFullElsewhere) {
  // Three tracks make the 385 units of RouteLength(3); the list is filled before Build so that the
  // cab finds it.
  GamePlay::TrackList = {4, 7, 9};
  Build();
  EXPECT_FLOAT_EQ(control->DistanceAmount, 385);
  RunFrames(1);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0);  // 15 units before the origin: not started
  // The bar counts from x = -10, so 10 gives 20 / 385, about 0.05, while the start at -15 gave a
  // negative share that was held at 0. X() is read again because the truck may move during the
  // frame.
  truck->transform().SetPosition({10, 1});
  RunFrames(1);
  EXPECT_NEAR(bar->fillAmount, (X() + 10) / 385, 1e-4);
  EXPECT_GT(bar->fillAmount, 0.04f);
  cab->SetActive(false);
  GamePlay::SceneID = 3;  // a yard
  // No frame follows, so the full bar has to be set by the switching on itself.
  cab->SetActive(true);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1);
}

TEST_F(CabFixture, LeavingParkingStopsTheEquipmentOnlyWhenItsControlsWereOpen) {
  // A manager without a truck template to wait for: only its slots are used.
  GameObject* root = GameObject::Create("Manager");
  // Kept inactive until the holder is assigned, so that the manager finds it when it wakes.
  root->SetActive(false);
  auto* manager = root->AddComponent<VehicleManager>();
  manager->VehicleGO = GameObject::Create("Holder", root);
  root->SetActive(true);
  Build();
  std::vector<float> sent;
  manager->EventA.Set(*manager, [&](float v) { sent.push_back(v); });
  // The 10 tells the slots apart in the shared list: {0, 10} means that A and then B each received
  // a 0.
  manager->EventB.Set(*manager, [&](float v) { sent.push_back(v + 10); });
  Select(VehicleControl::kAutomatic);
  EXPECT_EQ(sent, (std::vector<float>{0, 10}));
  Select(VehicleControl::kManual);  // already closed: nothing more
  EXPECT_EQ(sent.size(), 2u);
}

}  // namespace
}  // namespace hr::test
