// The truck's equipment stepped on a code-built truck, worked through the vehicle manager's
// operator slots as the panels work it: motor speeds and welds by the tables, outriggers by the
// brake state, the hook, and the bookkeeping of a load released onto a scanning bed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cargo/Cilinder.h"
#include "cargo/EquipmentFixture.h"
#include "cargo/PlatformRecurrent.h"
#include "cargo/TrailerDumper.h"
#include "cargo/VehicleDumper.h"
#include "cargo/VehicleManipulator.h"
#include "cargo/VehicleMultilift.h"
#include "cargo/lid.h"
#include "platform/render/SpriteRenderer.h"

namespace hr::test {
namespace {

constexpr float kSpeedTolerance = 0.1f;  // degrees per second
constexpr float kSlideTolerance = 0.01f;  // units per second

class EquipmentTest : public EquipmentFixture {
 protected:
  // The loader arm: boom on the truck, jib on the boom, the hook at the jib's end, two legs.
  VehicleManipulator* BuildArm() {
    GameObject* arm = GameObject::Create("Arm", truck);
    auto* m = arm->AddComponent<VehicleManipulator>();
    m->HingeA = Hinge("Boom", truck, {-3, 1.5f});
    m->HingeB = Hinge("Jib", &m->HingeA->gameObject(), {-3, 3});
    GameObject* hook = GameObject::Create("Hook", &m->HingeB->gameObject());
    hook->transform().SetLocalPosition({-2, 0});
    m->CouplerGO = hook;
    m->SliderA = Leg({-3.3f, 0.5f});
    m->SliderB = Leg({3.3f, 0.5f});
    m->SoundA = Sound();
    m->SoundB = Sound();
    m->SoundC = Sound();
    return m;
  }
  VehicleMultilift* BuildHookLift(Vector2 pivot = {-3.4f, 1.3f}, Vector2 hookAt = {-5.8f, 0.8f}) {
    GameObject* equipment = GameObject::Create("HookLift", truck);
    auto* m = equipment->AddComponent<VehicleMultilift>();
    m->LoaderHinge = Hinge("Lift", truck, pivot);
    GameObject* hook = GameObject::Create("Hook", &m->LoaderHinge->gameObject());
    hook->transform().SetPosition(hookAt);
    m->CouplerGO = hook;
    m->SliderA = Leg({-3.3f, 0.5f});
    m->SliderB = Leg({3.3f, 0.5f});
    m->SoundA = Sound();
    m->SoundB = Sound();
    return m;
  }
  // A tipping body on `chassis` with a tailgate on the body.
  template <class Tipper>
  Tipper* BuildTipper(GameObject* chassis) {
    const float x = chassis->transform().position().x;
    auto* t = GameObject::Create("Tipper", chassis)->template AddComponent<Tipper>();
    t->HingeA = Hinge("Body", chassis, {x - 3, 1.3f});
    t->HingeB = Hinge("Gate", &t->HingeA->gameObject(), {x - 3.4f, 1.8f});
    t->MotorSound = Sound();
    return t;
  }
  // Every weld on the part holds it to `body` (and there is one at least).
  static bool WeldedOnlyTo(const GameObject& part, const Rigidbody2D* body) {
    const auto welds = Welds(part);
    return !welds.empty() && std::all_of(welds.begin(), welds.end(), [&](FixedJoint2D* w) { return w->connectedBody() == body; });
  }
  // Runs the joints and compares their mean speeds with `expected`, degrees per second.
  static void ExpectSpeeds(const std::vector<HingeJoint2D*>& hinges, const std::vector<float>& expected, const std::string& what) {
    const std::vector<float> speeds = MeanSpeeds(hinges);
    for (size_t i = 0; i < hinges.size(); ++i)
      EXPECT_NEAR(speeds[i], expected[i], kSpeedTolerance) << what << ", " << hinges[i]->gameObject().name();
  }
};

// Each row is one panel input through the manager's slots, stepped for 0.3 s: the joint runs at
// input × 8 (A) or × 12 (B), free of welds, its sound playing; 0 stops it, welds its part to the
// part below, and stops the sound.
TEST_F(EquipmentTest, LoaderArmJointsRunAtTheirSpeedsAndWeldWhenReleased) {
  VehicleManipulator* arm = BuildArm();
  RunFrames(1);  // starts: takes the slots
  struct Row {
    char op;
    float input, speedA, speedB;
  };
  const Row rows[] = {{'A', 1, 8, 0},     {'A', -1, -8, 0},  {'A', 0.5f, 4, 0}, {'A', 0, 0, 0},
                      {'B', 1, 0, 12},    {'B', -0.5f, 0, -6}, {'B', 0, 0, 0},   {'A', -1, -8, 0}};
  for (const Row& r : rows) {
    const std::string what = std::string(1, r.op) + " " + std::to_string(r.input);
    if (r.op == 'A') manager->OperateA(r.input);
    else manager->OperateB(r.input);
    ExpectSpeeds({arm->HingeA.get(), arm->HingeB.get()}, {r.speedA, r.speedB}, what);
    HingeJoint2D* moved = r.op == 'A' ? arm->HingeA.get() : arm->HingeB.get();
    AudioSource* sound = r.op == 'A' ? arm->SoundA.get() : arm->SoundB.get();
    EXPECT_EQ(sound->isPlaying(), r.input != 0) << what;
    if (r.input != 0) {
      EXPECT_TRUE(Welds(moved->gameObject()).empty()) << what;
    } else {
      GameObject* below = moved->gameObject().parent();
      EXPECT_EQ(WeldedTo(moved->gameObject()), below->GetComponentInParent<Rigidbody2D>()) << what;
    }
  }
  EXPECT_EQ(Welds(*arm->CouplerGO).size(), 0u) << "moving a joint never touches the hook's weld";
}

// Two releases leave two welds that hold the part with its motor off; the next movement removes
// both and the joint runs again.
TEST_F(EquipmentTest, ReleasesStackWeldsThatHoldAndTheNextMovementRemovesThemAll) {
  VehicleManipulator* arm = BuildArm();
  RunFrames(1);
  HingeJoint2D* boom = arm->HingeA.get();
  manager->OperateA(0);
  manager->OperateA(0);
  RunFrames(2);
  ASSERT_EQ(Welds(boom->gameObject()).size(), 2u);
  boom->SetMotor({0, 0});  // only the welds hold it now
  RB(&boom->gameObject())->SetAngularVelocity(90);
  RunSeconds(0.5);
  EXPECT_NEAR(boom->jointAngle(), 0, 0.5f);
  boom->SetMotor({0, kTorque});
  manager->OperateA(1);
  ExpectSpeeds({boom}, {8}, "after the welds went");
  EXPECT_TRUE(Welds(boom->gameObject()).empty());
}

// The hook lift's arm turns against the input's sign, 9 degrees per second per unit; EventA is
// not its slot.
TEST_F(EquipmentTest, HookLiftArmTurnsAtMinusNinePerUnitOfInput) {
  VehicleMultilift* lift = BuildHookLift();
  RunFrames(1);
  EXPECT_FALSE(manager->EventA.filled());
  const struct {
    float input, speed;
  } rows[] = {{1, -9}, {-1, 9}, {0.5f, -4.5f}, {0, 0}};
  for (const auto& r : rows) {
    manager->OperateB(r.input);
    ExpectSpeeds({lift->LoaderHinge.get()}, {r.speed}, std::to_string(r.input));
    EXPECT_EQ(lift->SoundA->isPlaying(), r.input != 0);
  }
  EXPECT_EQ(WeldedTo(lift->LoaderHinge->gameObject()), RB(truck));
}

// A tipping truck answers panel A, a tipping trailer panel B: the body turns at input × −4, the
// gate on it at input × 20 (relative to the body); 0 welds the body to the chassis and the gate
// to the body.
TEST_F(EquipmentTest, TruckAndTrailerTippersAnswerPanelsAAndBSeparately) {
  auto* truckTipper = BuildTipper<VehicleDumper>(truck);
  GameObject* trailer = Body("Trailer", {-10, 1}, RigidbodyType2D::Kinematic, holder);
  auto* trailerTipper = BuildTipper<TrailerDumper>(trailer);
  RunFrames(1);
  EXPECT_TRUE(manager->ControlA->activeSelf());
  EXPECT_TRUE(manager->ControlB->activeSelf());
  EXPECT_FALSE(manager->ControlC->activeSelf());
  const struct {
    float a, b;  // inputs on panels A and B
  } rows[] = {{1, 0}, {-1, 1}, {0, -1}, {0, 0}};
  for (const auto& r : rows) {
    manager->OperateA(r.a);
    manager->OperateB(r.b);
    const std::string what = "A " + std::to_string(r.a) + ", B " + std::to_string(r.b);
    ExpectSpeeds({truckTipper->HingeA.get(), truckTipper->HingeB.get(), trailerTipper->HingeA.get(), trailerTipper->HingeB.get()},
                 {-4 * r.a, 20 * r.a, -4 * r.b, 20 * r.b}, what);
    for (auto [tipper, input] : {std::pair<VehicleDumper*, float>{truckTipper, r.a}, {trailerTipper, r.b}}) {
      EXPECT_EQ(tipper->MotorSound->isPlaying(), input != 0) << what;
    }
  }
  for (VehicleDumper* tipper : {static_cast<VehicleDumper*>(truckTipper), static_cast<VehicleDumper*>(trailerTipper)}) {
    GameObject& body = tipper->HingeA->gameObject();
    EXPECT_TRUE(WeldedOnlyTo(body, RB(body.parent())));
    EXPECT_TRUE(WeldedOnlyTo(tipper->HingeB->gameObject(), RB(&body)));
  }
}

// The equipment that starts last owns a slot: a loader arm started after a trailer tipper takes
// EventB over (and A and C); the hook lift shows B and C only.
TEST_F(EquipmentTest, EquipmentStartedLastTakesTheSlotOver) {
  GameObject* trailer = Body("Trailer", {-10, 1}, RigidbodyType2D::Kinematic, holder);
  auto* tipper = BuildTipper<TrailerDumper>(trailer);
  RunFrames(1);
  VehicleManipulator* arm = BuildArm();
  RunFrames(1);
  manager->OperateB(1);
  ExpectSpeeds({arm->HingeB.get(), tipper->HingeA.get()}, {12, 0}, "the arm owns B, the tipper no longer hears it");
  for (const Ref<GameObject>* panel : {&manager->ControlA, &manager->ControlB, &manager->ControlC})
    EXPECT_TRUE((*panel)->activeSelf());
}

TEST_F(EquipmentTest, HookLiftShowsPanelsBAndCOnly) {
  BuildHookLift();
  RunFrames(1);
  EXPECT_FALSE(manager->ControlA->activeSelf());
  EXPECT_TRUE(manager->ControlB->activeSelf());
  EXPECT_TRUE(manager->ControlC->activeSelf());
  EXPECT_TRUE(manager->EventB.filled());
  EXPECT_TRUE(manager->EventC.filled());
}

// The outriggers follow the truck's brake state as the cab sets it: out (+0.2) on the parking
// brake, in (−0.2) braking, driving or rolling free; both legs, on the arm and the hook lift.
TEST_F(EquipmentTest, OutriggersGoOutOnTheParkingBrakeAndInOtherwise) {
  VehicleManipulator* arm = BuildArm();
  RunFrames(1);
  struct Row {
    const char* command;
    float speed;
  };
  const Row rows[] = {{"park", 0.2f}, {"brake", -0.2f}, {"park", 0.2f}, {"drive", -0.2f}, {"park", 0.2f}, {"loose", -0.2f}};
  for (const Row& r : rows) {
    const std::string c = r.command;
    if (c == "park") vehicle->Brake(Vehicle::kParkingBrake);
    else if (c == "brake") vehicle->Brake(Vehicle::kServiceBrake);
    else if (c == "drive") vehicle->Drive(1, false);
    else vehicle->Loose();
    const std::vector<float> speeds = MeanSpeeds(std::vector<SliderJoint2D*>{arm->SliderA.get(), arm->SliderB.get()});
    for (float s : speeds) EXPECT_NEAR(s, r.speed, kSlideTolerance) << c;
    EXPECT_FLOAT_EQ(arm->SliderA->motor().MaxMotorTorque, kTorque) << "the torque stays";
  }
}

TEST_F(EquipmentTest, HookLiftOutriggersHearTheBrakesToo) {
  VehicleMultilift* lift = BuildHookLift();
  RunFrames(1);
  const std::vector<SliderJoint2D*> legs{lift->SliderA.get(), lift->SliderB.get()};
  vehicle->Brake(Vehicle::kParkingBrake);
  for (float s : MeanSpeeds(legs)) EXPECT_NEAR(s, 0.2f, kSlideTolerance);
  vehicle->Brake(Vehicle::kServiceBrake);
  for (float s : MeanSpeeds(legs)) EXPECT_NEAR(s, -0.2f, kSlideTolerance);
}

// One press couples the item whose eye is at the hook: welded to the hook, status 2, carried by
// the equipment, and it follows the arm; the next press lets it go loose under the holder. A
// press with no eye at the hook does nothing and plays no sound.
TEST_F(EquipmentTest, TheHookCouplesTheItemAtItsEyeAndReleasesItLoose) {
  VehicleManipulator* arm = BuildArm();
  RunFrames(1);
  manager->OperateC();  // nothing at the hook
  EXPECT_FALSE(arm->IsCoupled);
  EXPECT_FALSE(arm->SoundC->isPlaying());
  EXPECT_TRUE(Welds(*arm->CouplerGO).empty());

  const Vector2 hook = arm->CouplerGO->transform().position().xy();
  Ref<Cargo> skip = Skip({hook.x, hook.y - 0.9f});  // its eye (0.5 over the centre) at the hook
  RunFrames(1);
  manager->OperateC();
  ASSERT_TRUE(arm->IsCoupled);
  EXPECT_TRUE(arm->SoundC->isPlaying());
  EXPECT_EQ(skip->StatusID, Cargo::kTruckHeld);
  EXPECT_EQ(skip->gameObject().parent(), &arm->gameObject());
  EXPECT_EQ(arm->CargoList.size(), 1u);
  EXPECT_EQ(WeldedTo(*arm->CouplerGO), RB(&skip->gameObject()));

  manager->OperateA(1);  // swing: the skip keeps its place at the hook
  RunSeconds(2);
  manager->OperateA(0);
  const Vector2 eye = skip->gameObject().transform().TransformPoint({0, 0.5f, 0}).xy();
  const Vector2 swung = arm->CouplerGO->transform().position().xy();
  EXPECT_GT(Vector2::Distance(swung, hook), 0.3f);
  EXPECT_LT(Vector2::Distance(eye, swung), 0.05f);

  arm->SoundC->Stop();
  manager->OperateC();
  EXPECT_FALSE(arm->IsCoupled);
  EXPECT_TRUE(arm->SoundC->isPlaying());
  EXPECT_TRUE(arm->CargoList.empty());
  EXPECT_EQ(skip->StatusID, Cargo::kLoose);
  EXPECT_EQ(skip->gameObject().parent(), holder);
  RunFrames(1);
  EXPECT_TRUE(Welds(*arm->CouplerGO).empty());
}

// An item still on the arm when the yard is left rides with the truck and is counted out of the
// export yard once, like an item on the bed.
TEST_F(EquipmentTest, AnItemHeldByTheArmIsCountedOutOfTheYardAndStays) {
  GameData::SetValue("5_exn", 3);
  GamePlay::CargoAmount = 3;
  VehicleManipulator* arm = BuildArm();
  const Vector2 hook = arm->CouplerGO->transform().position().xy();
  Ref<Cargo> skip = Skip({hook.x, hook.y - 0.9f});
  RunFrames(1);
  GamePlay::CargoAmount = 3;  // the manager's start read "5_exn"
  manager->OperateC();
  ToMap();
  ASSERT_TRUE(skip);
  EXPECT_EQ(GamePlay::CargoAmount, 2);
  EXPECT_TRUE(skip->IsExport);
  Enter(3);
  ToMap();
  EXPECT_EQ(GamePlay::CargoAmount, 2) << "counted once";
}

// The lid's motor: LidSpeed on the road, 1 − LidSpeed in the yards, set at each switching on.
TEST_F(EquipmentTest, TheLidTurnsAtItsSpeedOnTheRoadAndTheOtherWayInTheYards) {
  HingeJoint2D* hinge = Hinge("Lid", truck, {-3.5f, 2});
  hinge->gameObject().AddComponent<lid>()->LidSpeed = -20;
  const struct {
    int32_t scene;
    float speed;
  } rows[] = {{2, -20}, {3, 21}, {2, -20}, {4, 21}};
  for (const auto& r : rows) {
    holder->SetActive(false);
    GamePlay::SceneID = r.scene;
    holder->SetActive(true);
    ExpectSpeeds({hinge}, {r.speed}, "scene " + std::to_string(r.scene));
    EXPECT_FLOAT_EQ(hinge->motor().MaxMotorTorque, kTorque);
  }
}

// The cylinder's picture spans from its foot to the target plus Difference, keeps its height,
// and points at the target as the target moves.
TEST_F(EquipmentTest, TheCylinderStretchesToItsTargetAndPointsAtIt) {
  assets.Write("sprites/rod.json", R"({"size": [32, 8], "layers": [{"type": "rect", "rect": [0, 0, 32, 8], "fill": "#808080"}]})");
  GameObject* foot = GameObject::Create("Cilinder", truck);
  foot->transform().SetPosition({1, 2});
  auto* r = foot->AddComponent<SpriteRenderer>();
  r->sprite = Engine::Get().resources().Load<Sprite>("rod");
  r->size = {1, 0.25f};
  GameObject* target = GameObject::Create("Target", truck);
  target->transform().SetPosition({4, 6});
  auto* c = foot->AddComponent<Cilinder>();
  c->TargetTransform = target;
  c->Difference = 0.5f;
  RunFrames(1);
  EXPECT_NE(r->drawMode, SpriteDrawMode::Simple);
  EXPECT_NEAR(r->size.x, 5.5f, 1e-4);
  EXPECT_FLOAT_EQ(r->size.y, 0.25f);
  EXPECT_NEAR(foot->transform().rotation(), std::atan2(4.0f, 3.0f) * 180 / 3.14159265f, 1e-3);
  target->transform().SetPosition({1, -1});
  RunFrames(1);
  EXPECT_NEAR(r->size.x, 3.5f, 1e-4);
  EXPECT_NEAR(std::fmod(foot->transform().rotation() + 360, 360.0f), 270, 1e-3);
}

}  // namespace
}  // namespace hr::test

namespace hr::test {
namespace {

class EquipmentDeliveryTest : public EquipmentTest {
 protected:
  void SetUp() override {
    EquipmentTest::SetUp();
    Floor();
    GameData::SetValue("5_exn", 1);
    GameData::SetValue("5_imn", 0);
  }
  template <class Area>
  Area* BuildBed() {
    GameObject* bed = GameObject::Create("Bed", truck);
    bed->transform().SetLocalPosition({0, 0.7f});
    Box(bed, {7, 1.2f}, true);
    return bed->AddComponent<Area>();
  }
  // In the export yard: couples the skip lying behind the truck, swings it over the top onto the
  // bed (upside down: the arm turns it with itself) and releases it just above the deck.
  VehicleMultilift* Load() {
    VehicleMultilift* lift = BuildHookLift({-3.4f, 1.3f}, {-5.8f, 0.9f});
    skip = Skip({-5.8f, 0});
    RunFrames(1);
    GamePlay::CargoAmount = 1;
    manager->OperateC();
    EXPECT_TRUE(lift->IsCoupled);
    Swing(lift, -1, [](Vector2 hook) { return hook.x > -2 && hook.y < 1.25f; });
    manager->OperateC();
    return lift;
  }
  Vector2 Eye() const { return skip->gameObject().transform().TransformPoint({0, 0.5f, 0}).xy(); }
  // Swings the hook lift's arm by `input` until `done` says so (at most 30 s), then stops it.
  template <class Done>
  void Swing(VehicleMultilift* lift, float input, Done done) {
    manager->OperateB(input);
    for (int i = 0; i < 1800 && !done(lift->CouplerGO->transform().position().xy()); ++i) RunFrames(1);
    manager->OperateB(0);
  }
  Ref<Cargo> skip;
};

// The hook lift picks the skip up behind the truck, swings it over onto the bed and lets go.
TEST_F(EquipmentDeliveryTest, ASkipReleasedOntoAScanningBedRidesAndIsDelivered) {
  BuildBed<PlatformRecurrent>();
  VehicleMultilift* lift = Load();
  ASSERT_TRUE(skip);
  EXPECT_EQ(skip->StatusID, Cargo::kLoose) << "released: loose, although it lies on the bed";
  RunSeconds(PlatformRecurrent::kScanSeconds + 0.1);
  EXPECT_EQ(skip->StatusID, 4) << "the bed's scan takes it";
  EXPECT_EQ(skip->gameObject().parent(), truck);

  ToMap();
  ASSERT_TRUE(skip);
  EXPECT_EQ(GamePlay::CargoAmount, 0) << "counted out of the yard";
  Enter(2);
  RunSeconds(1);
  ToMap();
  ASSERT_TRUE(skip) << "carried over the road";
  EXPECT_EQ(GameData::GetValue("5_exn"), 1);

  Enter(4);  // the import yard: hook it again, swing it back down behind the truck, let go
  RunFrames(1);
  Swing(lift, -1, [&](Vector2 hook) { return Vector2::Distance(hook, Eye()) < 0.08f || hook.y < Eye().y - 0.2f; });
  manager->OperateC();
  ASSERT_TRUE(lift->IsCoupled) << "the hook reaches the eye of the skip on the bed";
  Swing(lift, 1, [](Vector2 hook) { return hook.x < -4 && hook.y < 1.0f; });
  manager->OperateC();
  RunSeconds(1);
  EXPECT_EQ(skip->StatusID, Cargo::kLoose);
  EXPECT_LT(skip->gameObject().transform().position().x, -5);
  ToMap();
  EXPECT_FALSE(skip);
  EXPECT_EQ(GameData::GetValue("5_exn"), 0) << "delivered, not lost";
  EXPECT_EQ(GameData::GetValue("5_imn"), 1);
}

// A plain bed takes items only as they enter, and the skip entered held: released there it stays
// loose and is left in the yard, which is why hook-lift and arm beds scan.
TEST_F(EquipmentDeliveryTest, OnAPlainBedTheReleasedSkipIsLeftInTheYard) {
  BuildBed<Platform>();
  Load();
  ASSERT_TRUE(skip);
  RunSeconds(1);
  EXPECT_EQ(skip->StatusID, Cargo::kLoose);
  ToMap();
  EXPECT_FALSE(skip);
  EXPECT_EQ(GamePlay::CargoAmount, 1);
}

}  // namespace
}  // namespace hr::test
