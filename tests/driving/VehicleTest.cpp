/*
 * Checks how a truck turns a gear, its upgrade stages and a brake command into motor settings on
 * the hinges of its wheels. The pure rules come first, with plain numbers. The later tests build a
 * truck through the shared fixture, show it in a scene and usually run a frame before the first
 * command, so that the wheels have started. Commands go from the truck to its wheels and to the
 * subscribers of its brake event, while the wheels' own speeds and slip flags are gathered back
 * into the truck.
 */
#include "driving/Vehicle.h"

#include <cmath>
#include <limits>

#include "DrivingFixture.h"
#include "driving/TrailerWheel.h"
#include "platform/core/Log.h"

namespace hr::test {
namespace {

// Stands for a motor without a torque limit, which is what reverse gets.
constexpr float kInf = std::numeric_limits<float>::infinity();

// The forward rows fit 2 × power / (gear + 1): 240 / 2 = 120 in first gear, 240 / 4 = 60 in third.
// In reverse, gear -1, that divisor would be 0, and the expected budget is infinity, so whatever
// divides it among the wheels has to cope with an infinite value.
TEST(VehicleRules, GearPowerFallsWithTheGearAndReverseHasNoLimit) {
  struct Case { float gear, power; } cases[] = {{1, 120}, {2, 80}, {3, 60}, {4, 48}, {-1, kInf}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Vehicle::GearPower(120, c.gear), c.power) << "gear " << c.gear;
}

// The fifth is taken from the base power and does not compound: stage 2 gives 120 × 1.4 = 168, not
// 120 × 1.2 × 1.2 = 172.8.
TEST(VehicleRules, EngineStageRaisesPowerByAFifthPerStage) {
  EXPECT_FLOAT_EQ(Vehicle::UpgradedPower(120, 0), 120);
  EXPECT_FLOAT_EQ(Vehicle::UpgradedPower(120, 1), 144);
  EXPECT_FLOAT_EQ(Vehicle::UpgradedPower(120, 2), 168);
}

// Shares are per wheel, not per axle. Stage 2 gives each wheel 1 / wheels. Stage 1 gives a front
// wheel half of that and splits the rest over the rear: with 6 wheels, 4 of them rear, the two
// front wheels take 1/12 each and the remaining 10/12 over 4 is 5/24.
TEST(VehicleRules, ChassisStageSplitsAllWheelDrivePowerAndTheSharesAddUpToOne) {
  struct Case { int32_t stage, wheels, rear; float front, rearShare; } cases[] = {
      {2, 6, 4, 1.0f / 6, 1.0f / 6},
      {1, 6, 4, 1.0f / 12, 5.0f / 24},
      {1, 4, 2, 1.0f / 8, 3.0f / 8},
      {1, 8, 4, 1.0f / 16, 3.0f / 16},
      {0, 4, 2, 0.7f, 0.3f},  // the template's shares stay
      {3, 4, 2, 0.7f, 0.3f},
  };
  for (const Case& c : cases) {
    // Both go in holding the template's values and are overwritten only by stages 1 and 2, so a
    // row that expects 0.7 and 0.3 proves they were left untouched.
    float front = 0.7f, rear = 0.3f;
    Vehicle::ChassisShares(c.stage, c.wheels, c.rear, front, rear);
    EXPECT_FLOAT_EQ(front, c.front) << "stage " << c.stage << ", " << c.wheels << " wheels";
    EXPECT_FLOAT_EQ(rear, c.rearShare) << "stage " << c.stage << ", " << c.wheels << " wheels";
    // Template shares need not add up to one: 0.7 and 0.3 on two wheels each make 2. The sum is
    // therefore checked only where the stage computes the shares.
    if (c.stage == 1 || c.stage == 2) {
      EXPECT_NEAR(front * (c.wheels - c.rear) + rear * c.rear, 1, 1e-6);
    }
  }
}

// In floating point 0 × infinity is NaN, so a zero share must give 0 before any multiplication
// counts. A NaN budget also ends as 0, while a nonzero share of infinity stays infinite.
TEST(VehicleRules, AZeroShareOfAnUnlimitedBudgetIsNoTorqueNotNaN) {
  EXPECT_EQ(Vehicle::ShareOf(kInf, 0), 0);
  EXPECT_EQ(Vehicle::ShareOf(kInf, 0.25f), kInf);
  EXPECT_FLOAT_EQ(Vehicle::ShareOf(60, 0.5f), 30);
  EXPECT_EQ(Vehicle::ShareOf(std::nanf(""), 0.5f), 0);
}

using VehicleSetUpTest = DrivingFixture;

TEST_F(VehicleSetUpTest, UpgradesApplyAtTheFirstDrivingSceneOnlyAndLaterEnablesOnlyReplaceTheTruck) {
  GameData::SetValue("3_eng", 2);
  GameData::SetValue("3_whl", 1);
  GameData::SetValue("3_chs", 1);
  Floor();
  BuildTruck({-10, 1});
  // Differs from the build position so that the move to the start can be seen: X stays at -10 on
  // the map and becomes -8 in the first driving scene.
  vehicle->StartPosition = {-8, 1.2f, 0};
  Show(1);  // the map: nothing happens
  RunFrames(2);
  Hide();
  EXPECT_FLOAT_EQ(vehicle->MotorPower, 600);
  EXPECT_FALSE(vehicle->IsStart);
  EXPECT_NEAR(X(), -10, 0.01f);
  EXPECT_EQ(vehicle->WheelList[0]->gameObject().GetComponent<SpriteRenderer>()->sprite, nullptr);
  EXPECT_EQ(vehicle->WheelList[0]->gameObject().GetComponent<CircleCollider2D>()->Material, nullptr);

  // Engine stage 2 turns 600 into 600 × 1.4 = 840, and chassis stage 1 on four wheels, two of them
  // rear, gives shares of 1/8 and 3/8.
  Show(2);
  EXPECT_FLOAT_EQ(vehicle->MotorPower, 840);
  EXPECT_EQ(vehicle->RearWheel, 2);
  EXPECT_FLOAT_EQ(vehicle->FrontRatio, 1.0f / 8);
  EXPECT_FLOAT_EQ(vehicle->RearRatio, 3.0f / 8);
  EXPECT_NEAR(X(), -8, 0.01f);
  for (size_t i = 0; i < 4; ++i) {
    const GameObject& w = vehicle->WheelList[i]->gameObject();
    EXPECT_EQ(w.GetComponent<SpriteRenderer>()->sprite, vehicle->WheelB[i]);
    EXPECT_EQ(w.GetComponent<CircleCollider2D>()->Material, vehicle->WheelPhysic[1]);
  }

  // Moves and tilts the truck first, so that the position and rotation checks after the next
  // enable can fail. Applying the engine stage a second time would show as 840 × 1.4 = 1176.
  vehicle->Drive(1, false);
  RunSeconds(1);
  truck->transform().SetRotation(30);
  Hide();
  Show(3);  // the next driving scene: back at the start, upright, nothing applied again
  EXPECT_FLOAT_EQ(vehicle->MotorPower, 840);
  EXPECT_EQ(vehicle->RearWheel, 2);
  EXPECT_NEAR(X(), -8, 0.01f);
  EXPECT_NEAR(truck->transform().rotation(), 0, 0.01f);
}

TEST_F(VehicleSetUpTest, WheelStageChoosesPicturesAndMaterialAndAnUnreachableStageCountsAsStock) {
  // Stages 0 to 2 index the picture lists A, B and C and the materials alike. 7 and -1 lie outside
  // that range and must fall back to index 0 for both, not read past the lists.
  struct Case { int32_t stage; int list; size_t material; } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {7, 0, 0}, {-1, 0, 0}};
  for (const Case& c : cases) {
    // Repeats the fixture's set-up for each row, because the upgrades are applied once per truck
    // and a reused one would keep the first row's wheels.
    SetUp();
    GameData::SetValue("3_whl", c.stage);
    Floor();
    BuildTruck();
    Show();
    const std::vector<Sprite*>* lists[] = {&vehicle->WheelA, &vehicle->WheelB, &vehicle->WheelC};
    for (size_t i = 0; i < 4; ++i) {
      const GameObject& w = vehicle->WheelList[i]->gameObject();
      EXPECT_EQ(w.GetComponent<SpriteRenderer>()->sprite, (*lists[c.list])[i]) << "stage " << c.stage;
      EXPECT_EQ(w.GetComponent<CircleCollider2D>()->Material, vehicle->WheelPhysic[c.material]) << "stage " << c.stage;
    }
  }
}

using VehicleCommandTest = DrivingFixture;

TEST_F(VehicleCommandTest, RearDriveGivesTheRearWheelsTheGearsPowerAndTheFrontOnesAHoldingDrag) {
  BuildTruck();
  vehicle->MotorPower = 120;
  Show();
  RunFrames(1);
  vehicle->Drive(3, false);
  // Third gear leaves 120 × 2 / 4 = 60, which the two rear wheels share as 30 each. Their rim
  // speed is the gear plus 0.4, so 3.4, divided by the ratio to get the hinge's degrees per
  // second.
  EXPECT_FLOAT_EQ(vehicle->PowerAmount, 60);
  const float ratio = kRadius / kDegreesPerRadian;
  for (size_t i : {0u, 1u}) {
    EXPECT_FLOAT_EQ(Hinge(i)->Motor.MaxMotorTorque, 30);
    EXPECT_FLOAT_EQ(Hinge(i)->Motor.MotorSpeed, 3.4f / ratio);
  }
  for (size_t i : {2u, 3u}) {
    EXPECT_FLOAT_EQ(Hinge(i)->Motor.MaxMotorTorque, 1);
    EXPECT_FLOAT_EQ(Hinge(i)->Motor.MotorSpeed, 0);
  }

  // Reverse adds no 0.4: the rim speed is exactly -1, and the torque is unlimited.
  vehicle->Drive(-1, false);
  EXPECT_EQ(Hinge(0)->Motor.MaxMotorTorque, kInf);
  EXPECT_FLOAT_EQ(Hinge(0)->Motor.MotorSpeed, -1 / ratio);
}

// All-wheel drive at chassis stage 0 keeps the template's shares; a template share of 0 in
// reverse would be 0 × ∞.
TEST_F(VehicleCommandTest, ReverseInAllWheelDriveWithAZeroShareNeverHandsTheHingeANaN) {
  Floor();
  BuildTruck({-10, 1});
  // The zero front share meets the infinite reverse budget on wheels 2 and 3, which must end with
  // torque 0 while the rear ones get infinity.
  vehicle->FrontRatio = 0;
  vehicle->RearRatio = 0.5f;
  Show();
  RunFrames(1);
  vehicle->Drive(-1, true);
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(Finite(Hinge(i)->Motor)) << "wheel " << i;
  EXPECT_EQ(Hinge(2)->Motor.MaxMotorTorque, 0);
  EXPECT_EQ(Hinge(0)->Motor.MaxMotorTorque, kInf);
  RunSeconds(2);
  EXPECT_TRUE(std::isfinite(X()));
  EXPECT_LT(X(), -11) << "the truck backs up";
  EXPECT_GT(X(), -14) << "at about one unit per second, not flung away";
}

TEST_F(VehicleCommandTest, DrivesAtTheGearsRimSpeedThenBrakesToAStopWithItsWheelsLocked) {
  Floor();
  BuildTruck({-15, 1});
  Show();
  RunSeconds(0.5);
  vehicle->Drive(2, false);
  RunSeconds(4);
  // Gear 2 aims at a rim speed of 2.4, so a truck rolling without slip should travel at about that
  // speed.
  EXPECT_NEAR(vehicle->VehicleSpeed, 2.4f, 0.25f);
  EXPECT_FALSE(vehicle->IsSlip);
  EXPECT_GT(X(), -15 + 6);

  vehicle->Brake(1);
  // The lock is not set by the command itself: a braked wheel locks on a ground contact once it
  // turns slowly enough, so the truck needs time to slow down first.
  RunSeconds(2);
  const float stoppedAt = X();
  RunSeconds(1);
  EXPECT_NEAR(X(), stoppedAt, 0.02f);
  EXPECT_LT(vehicle->VehicleSpeed, 0.05f);
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(WheelBody(i)->constraints() & kFreezeRotation) << "wheel " << i;
  EXPECT_FALSE(vehicle->IsAWD);

  vehicle->Brake(1);  // a second brake keeps the lock
  EXPECT_TRUE(WheelBody(0)->constraints() & kFreezeRotation);
  vehicle->Loose();  // coasting frees the wheels
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(WheelBody(i)->constraints(), kConstraintsNone) << "wheel " << i;
}

TEST_F(VehicleCommandTest, ParkingHoldsTheTruckOnASlope) {
  GameObject* slope = GameObject::Create("Slope");
  slope->transform().SetRotation(12);
  Box(slope, {60, 1});
  // Wheels touch the slope's top face (0.5 above its centre line).
  const Vector2 normal = Vector2(0, 1).Rotated(12), along = Vector2(1, 0).Rotated(12);
  // The height of 1.5 is the 0.5 up to the slope's top face plus the truck's usual 1 above the
  // ground, turned with the slope.
  BuildTruck(along * -5 + normal * 1.5f, 12);
  Show();
  vehicle->Brake(2);
  RunSeconds(1);
  const Vector3 parked = truck->transform().position();
  RunSeconds(3);
  EXPECT_LT(Vector2::Distance(truck->transform().position().xy(), parked.xy()), 0.03f);

  // The slope rises towards positive X, so rolling down lowers X. This also shows that the brake
  // had been holding the truck, not friction alone.
  vehicle->Loose();  // released, it rolls back down
  RunSeconds(2);
  EXPECT_LT(X(), parked.x - 0.5f);
}

TEST_F(VehicleCommandTest, ExhaustSmokePlaysWhileDrivingOnly) {
  BuildTruck();
  auto* smoke = Emitter(truck, "Exhaust");
  vehicle->SmokeParticles = smoke;
  Show();
  RunFrames(1);
  vehicle->Drive(1, false);
  EXPECT_TRUE(smoke->isPlaying());
  vehicle->Brake(1);
  EXPECT_FALSE(smoke->isPlaying());
  // Starts the smoke again, since the brake has already stopped it and the check after coasting
  // would otherwise prove nothing.
  vehicle->Drive(1, true);
  vehicle->Loose();
  EXPECT_FALSE(smoke->isPlaying());
}

using VehicleBrakeEventTest = DrivingFixture;

TEST_F(VehicleBrakeEventTest, EachCommandTellsItsBrakeStateToEverySubscriberInOrder) {
  BuildTruck();
  Show();
  RunFrames(1);
  std::vector<std::string> heard;
  vehicle->BrakeEvent.Subscribe([&](int32_t s) { heard.push_back("a" + std::to_string(s)); });
  vehicle->BrakeEvent.Subscribe([&](int32_t s) { heard.push_back("b" + std::to_string(s)); });
  vehicle->Drive(2, false);
  vehicle->Brake(1);
  vehicle->Brake(2);
  vehicle->Loose();
  // Driving and coasting both report 0, and the brake reports the state it was given. Each command
  // reaches "a" before "b", in order of subscription.
  EXPECT_EQ(heard, (std::vector<std::string>{"a0", "b0", "a1", "b1", "a2", "b2", "a0", "b0"}));
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(Hinge(i)->Motor.MaxMotorTorque, 1);
    EXPECT_EQ(Hinge(i)->Motor.MotorSpeed, 0);
  }
}

TEST_F(VehicleBrakeEventTest, ATrailerWheelBrakesWithTheTruckAndADestroyedOneIsNeverCalled) {
  Floor();
  BuildTruck();
  Show();
  // Must come before the frame that starts the trailer wheels, which find the truck through the
  // play state and subscribe to its brake event.
  GamePlay::SetObject(vehicle);
  GameObject* trailer = Body("Trailer", {-14, 1});
  Box(trailer, {2, 0.3f});
  auto trailerWheel = [&](float x) {
    GameObject* w = Body("TrailerWheel", {x, 0.5f}, RigidbodyType2D::Dynamic, trailer);
    Circle(w, kRadius);
    auto* h = w->AddComponent<HingeJoint2D>();
    h->ConnectedBody = RB(trailer);
    h->UseMotor = true;
    h->Motor = {0, 0};
    auto* t = w->AddComponent<TrailerWheel>();
    t->BrakePower = 500;
    return t;
  };
  TrailerWheel* kept = trailerWheel(-14.5f);
  TrailerWheel* dropped = trailerWheel(-13.5f);
  RunFrames(1);
  ASSERT_EQ(vehicle->BrakeEvent.ListenerCount(), 2u);
  EXPECT_FLOAT_EQ(kept->VelocityCount, 100);

  HingeJoint2D* hinge = kept->gameObject().GetComponent<HingeJoint2D>();
  // The release stands between the two brake states, so the second 500 has to be set anew and
  // cannot be left over from the first.
  for (auto [state, torque] : {std::pair{1, 500.0f}, {0, 0.0f}, {2, 500.0f}}) {
    if (state == 0) vehicle->Drive(1, false);
    else vehicle->Brake(state);
    EXPECT_FLOAT_EQ(hinge->Motor.MaxMotorTorque, torque) << "brake state " << state;
    EXPECT_EQ(hinge->Motor.MotorSpeed, 0);
  }

  HingeJoint2D* droppedHinge = dropped->gameObject().GetComponent<HingeJoint2D>();
  GameObject::Destroy(&dropped->gameObject());
  // Destruction takes effect at a later pass, so the object can still be read here. Its torque
  // stays at the 500 of the last brake, though coasting sets a listening wheel to 0.
  vehicle->Loose();  // before the destroy pass: the dropped wheel is not told
  EXPECT_FLOAT_EQ(droppedHinge->Motor.MaxMotorTorque, 500);
  RunFrames(1);
  vehicle->Brake(1);
  EXPECT_EQ(vehicle->BrakeEvent.ListenerCount(), 1u);
}

using VehicleRefreshTest = DrivingFixture;

// Wheels without bodies keep the speeds the test gives them.
TEST_F(VehicleRefreshTest, FiveTimesASecondTheWheelsAreSummedIntoOneSpeedAndASlipFlag) {
  GameObject* root = GameObject::Create("Truck");
  auto* v = root->AddComponent<Vehicle>();
  const float speeds[] = {2, 2, 3, 5};
  for (float s : speeds) {
    GameObject* w = GameObject::Create("Wheel", root);
    Circle(w, kRadius);
    auto* vw = w->AddComponent<VehicleWheel>();
    vw->WheelSpeed = s;
    v->WheelList.push_back(vw);
  }
  v->WheelList[2]->IsSlip = true;
  RunFrames(2);
  // The speed is the mean over the wheels, (2 + 2 + 3 + 5) / 4 = 3, and one slipping wheel is
  // enough to raise the truck's flag. With 9 in the last place the mean becomes 16 / 4 = 4.
  EXPECT_FLOAT_EQ(v->VehicleSpeed, 3);
  EXPECT_TRUE(v->IsSlip);
  EXPECT_EQ(v->WheelID, 4);

  v->WheelList[2]->IsSlip = false;
  v->WheelList[3]->WheelSpeed = 9;
  RunSeconds(0.1);
  EXPECT_TRUE(v->IsSlip) << "not refreshed before 0.2 s";
  RunSeconds(0.15);
  EXPECT_FALSE(v->IsSlip);
  EXPECT_FLOAT_EQ(v->VehicleSpeed, 4);
}

}  // namespace
}  // namespace hr::test
