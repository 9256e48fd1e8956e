// The road stations on a code-built truck: the toll gate (TerminalStation) and the truck's
// service-station detector (StationDetect) with a screenless cab whose service button they show.
#include <gtest/gtest.h>

#include "driving/DrivingFixture.h"
#include "driving/StationDetect.h"
#include "driving/TerminalStation.h"
#include "driving/VehicleControl.h"
#include "platform/core/Engine.h"
#include "support/TestEngine.h"

namespace hr::test {
namespace {

TEST(TerminalStationRules, PassingAtTheLimitPaysTheTollAndFasterPaysTheFine) {
  struct Case { float speed; int32_t charge; bool fine; } cases[] = {
      {0, 50, false}, {2.4f, 50, false}, {3.4f, 50, false}, {3.5f, 600, true}, {9, 600, true}, {-5, 50, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(TerminalStation::ChargeFor(c.speed), c.charge) << c.speed;
    EXPECT_EQ(TerminalStation::IsFine(c.speed), c.fine) << c.speed;
  }
}

TEST(StationDetectRules, TheButtonIsOfferedInsideOnceBelowTheStopSpeed) {
  struct Case { bool inside, shown; float speed, offers; } cases[] = {
      {true, false, 0.59f, true}, {true, false, 0.6f, false}, {false, false, 0, false}, {true, true, 0, false}};
  for (const Case& c : cases)
    EXPECT_EQ(StationDetect::Offers(c.inside, c.shown, c.speed), c.offers) << c.inside << c.shown << c.speed;
}

// A long floor, the truck with a second collider on its body, a trailer-like body of its own
// ahead of it and a gate or a service area across the road at x = 0.
class RoadStationsTest : public DrivingFixture {
 protected:
  void Build(float startX = -30) {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().SetPosition({0, -0.5f});
    Box(floor, {200, 1});
    BuildTruck({startX, 1});
    GameObject* cab = GameObject::Create("CabBox", truck);
    cab->transform().SetLocalPosition({1.2f, 0.6f});
    Box(cab, {1.0f, 0.8f});
    GamePlay::SetObject<Vehicle>(vehicle);
    Show();
    GameData::SetCash(10000 - GameData::GetCash());
  }
  TerminalStation* Gate(float x = 0) {
    GameObject* gate = GameObject::Create("Gate");
    gate->transform().SetPosition({x, 2});
    Box(gate, {0.4f, 6}, true);
    return gate->AddComponent<TerminalStation>();
  }
  // Drives in `gear` until the truck's root is past x, at most `seconds`.
  void DriveTo(float gear, float x, float seconds = 30) {
    vehicle->Drive(gear, false);
    for (int i = 0; i < seconds * 60 && X() < x; ++i) RunFrames(1);
  }
  static int32_t Cash() { return GameData::GetCash(); }
  static int Tickets() {
    int n = 0;
    for (const auto& o : Engine::Get().roots())
      if (!o->IsDestroyed() && o->name() == "Ticket") ++n;
    return n;
  }
};

TEST_F(RoadStationsTest, ASlowPassPaysTheTollOnceForABodyOfSeveralCollidersAndReversingPaysNothing) {
  Build();
  GameObject* gate = &Gate()->gameObject();
  DriveTo(2, 6);
  EXPECT_LT(vehicle->VehicleSpeed, TerminalStation::kFineSpeed);
  EXPECT_EQ(Cash(), 10000 - 50);
  RunFrames(1);
  EXPECT_EQ(gate->GetComponent<TerminalStation>(), nullptr);  // removed once charged
  vehicle->Drive(-1, false);
  for (int i = 0; i < 1800 && X() > -6; ++i) RunFrames(1);
  EXPECT_LT(X(), -6);
  EXPECT_EQ(Cash(), 10000 - 50);
  EXPECT_EQ(Tickets(), 0);
}

TEST_F(RoadStationsTest, AFastPassPaysTheFineAndShowsOneTicket) {
  assets.Write("templates/Ticket.json", R"({"name": "Ticket"})");
  Build();
  Gate();
  DriveTo(6, 6);
  EXPECT_GT(vehicle->VehicleSpeed, TerminalStation::kFineSpeed);
  RunFrames(2);
  EXPECT_EQ(Cash(), 10000 - 600);
  EXPECT_EQ(Tickets(), 1);
}

TEST_F(RoadStationsTest, AGateWhoseTicketNeverComesStaysDisarmed) {
  Build();
  TerminalStation* gate = Gate();
  DriveTo(6, 6);
  RunSeconds(1);
  EXPECT_EQ(Cash(), 10000 - 600);
  ASSERT_NE(gate->gameObject().GetComponent<TerminalStation>(), nullptr);  // still waiting for its ticket
  EXPECT_FALSE(gate->armed());
  vehicle->Drive(-1, false);
  for (int i = 0; i < 2400 && X() > -6; ++i) RunFrames(1);
  ASSERT_LT(X(), -6);
  DriveTo(6, 6);
  EXPECT_GT(X(), 6);
  EXPECT_EQ(Cash(), 10000 - 600);
}

// The gate reads the truck's speed as the drivetrain reports it: with the five-a-second refresh
// stopped, the reported speed is exactly the case's while the truck rolls into the gate.
struct LimitCase {
  float speed;
  int32_t charge;
  int tickets;
};
class GateLimitTest : public RoadStationsTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(GateLimitTest, AtExactlyTheLimitTheGateTakesTheTollAndJustAboveItTheFine) {
  const LimitCase c = GetParam();
  assets.Write("templates/Ticket.json", R"({"name": "Ticket"})");
  Build(-10);
  Gate();
  vehicle->Drive(2, false);
  vehicle->SetEnabled(false);
  vehicle->VehicleSpeed = c.speed;
  for (int i = 0; i < 1200 && X() < 4; ++i) RunFrames(1);
  ASSERT_GE(X(), 4);
  RunFrames(2);
  EXPECT_EQ(Cash(), 10000 - c.charge);
  EXPECT_EQ(Tickets(), c.tickets);
}

INSTANTIATE_TEST_SUITE_P(Speeds, GateLimitTest, ::testing::Values(LimitCase{3.4f, 50, 0}, LimitCase{3.5f, 600, 1}));

TEST_F(RoadStationsTest, OnlyTheRegisteredTrucksBodyCountsAndTwoEntriesInOneStepChargeOnce) {
  Build(-10);
  TerminalStation* gate = Gate(20);
  GameObject* trailer = Body("Trailer", {-20, 1});
  Collider2D* trailerBox = Box(trailer, {2, 1});
  Collider2D* wheel = vehicle->WheelList[0]->gameObject().GetComponent<Collider2D>();
  GameObject* other = Body("OtherTruck", {-30, 1});
  Collider2D* otherBox = Box(other, {2, 1});
  other->AddComponent<Vehicle>();  // a drivetrain that is not the registered truck
  gate->OnTriggerEnter2D(*trailerBox);
  gate->OnTriggerEnter2D(*wheel);
  gate->OnTriggerEnter2D(*otherBox);
  EXPECT_TRUE(gate->armed());
  EXPECT_EQ(Cash(), 10000);
  Collider2D* body = truck->GetComponent<Collider2D>();
  Collider2D* cab = truck->Find("CabBox")->GetComponent<Collider2D>();
  gate->OnTriggerEnter2D(*body);
  gate->OnTriggerEnter2D(*cab);  // the same step: the component is not gone yet
  EXPECT_EQ(Cash(), 10000 - 50);
  EXPECT_FALSE(gate->armed());
}

// The detector on a child of the truck, a "Respawn" area over x 0-10 and a cab with a button.
class StationDetectTest : public RoadStationsTest {
 protected:
  void BuildStation() {
    Build(-12);
    GameObject* area = GameObject::Create("ServiceArea");
    area->SetTag("Respawn");
    area->transform().SetPosition({5, 2});
    Box(area, {10, 3}, true);
    GameObject* detector = GameObject::Create("Detector", truck);
    detector->transform().SetLocalPosition({0, 0.5f});
    Box(detector, {0.5f, 0.5f}, true);
    detect = detector->AddComponent<StationDetect>();
    GameObject* panel = GameObject::Create("Cab");
    button = GameObject::Create("ServiceButton", panel);
    button->SetActive(false);
    cab = panel->AddComponent<VehicleControl>();
    cab->ServiceButton = button;
    RunFrames(2);
  }
  GameObject* button = nullptr;
  StationDetect* detect = nullptr;
  VehicleControl* cab = nullptr;
};

TEST_F(StationDetectTest, BrakingInsideShowsTheButtonAtTheFirstCheckBelowTheStopSpeedAndLeavingHidesIt) {
  BuildStation();
  EXPECT_EQ(detect->_vehicle.get(), vehicle);
  DriveTo(2, 3);
  EXPECT_TRUE(detect->IsStation);
  EXPECT_FALSE(button->activeSelf());  // rolling at about 2
  vehicle->Brake(Vehicle::kServiceBrake);
  float slowAt = -1;
  for (int i = 0; i < 300 && !button->activeSelf(); ++i) {
    RunFrames(1);
    if (slowAt < 0 && vehicle->VehicleSpeed < StationDetect::kStopSpeed) slowAt = Engine::Get().clock();
  }
  ASSERT_TRUE(button->activeSelf());
  ASSERT_GE(slowAt, 0);
  EXPECT_LE(Engine::Get().clock() - slowAt, StationDetect::kCheckSeconds + 0.02f);
  EXPECT_TRUE(detect->IsButton);
  // Moving off faster keeps it; leaving the area hides it.
  DriveTo(3, 8);
  EXPECT_TRUE(button->activeSelf());
  DriveTo(3, 14);
  EXPECT_FALSE(detect->IsStation);
  EXPECT_FALSE(button->activeSelf());
}

TEST_F(StationDetectTest, PassingWithoutStoppingNeverShowsTheButtonAndANewSceneStartsOutside) {
  BuildStation();
  vehicle->Drive(3, false);
  bool shown = false;
  for (int i = 0; i < 1200 && X() < 14; ++i) {
    RunFrames(1);
    shown = shown || button->activeSelf();
  }
  EXPECT_FALSE(shown);
  detect->IsStation = detect->IsButton = true;
  Hide();
  Show();
  EXPECT_FALSE(detect->IsStation);
  EXPECT_FALSE(detect->IsButton);
}

}  // namespace
}  // namespace hr::test
