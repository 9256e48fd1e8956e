// The equipment of the shipped rigs worked through the vehicle manager's operator calls, stepped on
// a flat yard floor: each powered joint moves its way within its limits and welds when stopped,
// the loader arm lifts a log onto truck 3's bed, the hook lifts pull a skip aboard trucks 4 and
// 11, the tipping bodies tip a load of rocks out, and the lowboy's ramp lies down in the yards.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "cargo/Cargo.h"
#include "cargo/VehicleManipulator.h"
#include "cargo/VehicleMultilift.h"
#include "driving/Vehicle.h"
#include "driving/VehicleManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "state/GamePlay.h"
#include "support/TestEngine.h"

namespace hr::test {
namespace {

constexpr float kStartX = 26;  // the truck's root in the yards
constexpr float LoaderLimit() { return 165; }  // degrees the hook lift's arm swings back

float Degrees(Vector2 d) { return std::atan2(d.y, d.x) * (180 / std::numbers::pi_v<float>); }
float Wrap(float degrees) { return std::remainder(degrees, 360.0f); }
Vector2 At(const GameObject& o) { return o.transform().position().xy(); }
[[maybe_unused]] Vector2 At(const std::string& path) { return At(*GameObject::FindPath(path)); }

// A shipped truck (and trailer) assembled in a loading yard: the vehicle manager with its panels
// and slots (its own start, which loads the chosen truck and opens the map, is left out), the
// truck under a published holder at its start position on a flat floor (top at y 0).
class RigEquipmentTest : public ::testing::Test {
 protected:
  void SetUp() override { FreshEngine(data.path()); }
  void TearDown() override { EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front(); }

  GameObject* Assemble(int32_t vehicle, int32_t trailer = 0, int32_t category = 1) {
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<Rigidbody2D>()->BodyType = RigidbodyType2D::Static;
    ground->AddComponent<BoxCollider2D>()->Size = {200, 1};
    ground->transform().SetPosition({0, -0.5f, 0});
    GamePlay::SceneID = 3;
    GamePlay::CategoryID = category;
    GamePlay::VehicleID = vehicle;
    GamePlay::TrailerID = trailer;
    holder = GameObject::Create("Holder");
    holder->SetActive(false);
    GameObject* root = GameObject::Create("VehicleManager");
    root->SetActive(false);
    manager = root->AddComponent<VehicleManager>();
    manager->SetEnabled(false);
    manager->VehicleGO = holder;
    for (Ref<GameObject>* panel : {&manager->ControlA, &manager->ControlB, &manager->ControlC}) {
      GameObject* p = GameObject::Create("Panel", root);
      p->SetActive(false);
      *panel = p;
    }
    root->SetActive(true);  // publishes the manager and the holder
    truck = Engine::Get().resources().Load<Template>("Vehicle_" + std::to_string(vehicle))->Instantiate(holder);
    auto* v = truck->GetComponent<Vehicle>();
    GamePlay::SetObject<Vehicle>(v);
    v->StartPosition = {kStartX, 0.05f, 0};
    holder->SetActive(true);
    RunSeconds(1);  // the equipment joins the manager; the rig settles
    manager->OperateA(0);  // the yard's stop signals
    manager->OperateB(0);
    v->Brake(Vehicle::kParkingBrake);  // the cab shows parked in the yards: the outriggers go out
    RunSeconds(3);
    return truck;
  }
  std::string Path(const std::string& part) const { return truck->Path() + "/" + part; }
  static size_t Welds(const GameObject& o) {
    std::vector<FixedJoint2D*> w;
    o.GetComponents(w);
    return w.size();
  }
  // A cargo template's item under the holder at `at`.
  GameObject* Item(const std::string& name, Vector2 at) {
    GameObject* item = Engine::Get().resources().Load<Template>(name)->Instantiate(holder);
    item->transform().SetPosition(at);
    return item;
  }
  // Works `op` with +1 or -1 (whichever brings `read` towards `target`, found by a first try of
  // +1) until `read` is within `tolerance` of it or passes it (at most 40 s), then stops it.
  static void Servo(const std::function<void(float)>& op, const std::function<float()>& read, float target,
                    float tolerance) {
    float before = read();
    op(1);
    RunFrames(3);
    float rate = read() >= before ? 1.0f : -1.0f;  // how `read` goes under +1
    if (std::fabs(read() - before) < 1e-3f) {  // +1 pressed it on a limit: try the other way
      before = read();
      op(-1);
      RunFrames(3);
      rate = read() <= before ? 1.0f : -1.0f;
    }
    const float want = target > read() ? 1.0f : -1.0f;
    op(want * rate);
    for (int i = 0; i < 2400 && (target - read()) * want > tolerance; ++i) RunFrames(1);
    op(0);
  }

  // An item just let go on a scanning bed: after a scan it is carried (status 4, under the truck).
  void ExpectTakenByTheBed(const Ref<Cargo>& cargo) {
    RunSeconds(2);
    ASSERT_TRUE(cargo);
    EXPECT_EQ(cargo->StatusID, 4) << "released onto the scanning bed: carried";
    EXPECT_EQ(cargo->gameObject().parent(), truck);
  }

  TempDir data;
  VehicleManager* manager = nullptr;
  GameObject* holder = nullptr;
  GameObject* truck = nullptr;
};

// ---------------------------------------------------------------- joints within their limits

struct JointCase {
  int32_t vehicle, trailer;
  char slot;               // 'A' or 'B'
  const char* joint;       // the powered hinge's object, under the truck (or "Trailer/...")
  float input;             // the command that moves it away from its rest
  float travel;            // degrees it travels from rest to its limit
  float back = 0;          // where the opposite command leaves it: rest, or its other limit
};

// Each powered joint runs to its limit and stays there, and back to rest; stopped it is welded.
const JointCase kJoints[] = {
    {5, 0, 'A', "Dumper/Tipper", 1, 50},
    {5, 0, 'A', "Dumper/Tipper/Gate", 1, 100},
    {6, 0, 'A', "Dumper/Tipper", 1, 50},
    {6, 3, 'B', "Trailer/Dumper/Tipper", 1, 50},
    {4, 0, 'B', "HookLift/Arm", 1, 165},
    {11, 0, 'B', "HookLift/Arm", 1, 165},
    {3, 0, 'A', "LoaderArm/Boom", 1, 75, -25},  // rest is level; it reaches down behind the truck
    {3, 0, 'B', "LoaderArm/Boom/Jib", 1, 200},
};

TEST_F(RigEquipmentTest, EveryPoweredJointRunsToItsLimitAndBackAndIsWeldedWhenStopped) {
  for (const JointCase& c : kJoints) {
    SCOPED_TRACE(std::string("Vehicle_") + std::to_string(c.vehicle) + " " + c.joint);
    FreshEngine(data.path());
    Assemble(c.vehicle, c.trailer);
    std::string path = c.joint;
    GameObject* rig = truck;
    if (path.rfind("Trailer/", 0) == 0) {
      rig = GameObject::FindPath(holder->Path() + "/Trailer_" + std::to_string(c.trailer));
      ASSERT_NE(rig, nullptr);
      path = path.substr(8);
    }
    GameObject* part = GameObject::FindPath(rig->Path() + "/" + path);
    ASSERT_NE(part, nullptr);
    auto* hinge = part->GetComponent<HingeJoint2D>();
    EXPECT_GE(Welds(*part), 1u) << "stopped by the yard's signal";
    auto op = [&](float v) { c.slot == 'A' ? manager->OperateA(v) : manager->OperateB(v); };
    const float rest = hinge->jointAngle();
    op(c.input);
    EXPECT_EQ(Welds(*part), 0u) << "moving: the welds are gone";
    RunSeconds(c.travel / 4 + 2);  // the slowest factor is 4 degrees a second
    EXPECT_NEAR(std::fabs(hinge->jointAngle() - rest), c.travel, 3) << "at its limit";
    op(0);
    EXPECT_GE(Welds(*part), 1u);
    const float held = hinge->jointAngle();
    RunSeconds(1);
    EXPECT_NEAR(hinge->jointAngle(), held, 0.5f) << "welded where it stopped";
    op(-c.input);
    RunSeconds((c.travel - c.back) / 4 + 2);
    EXPECT_NEAR(hinge->jointAngle(), rest + c.back, 3) << "back at rest (or its other limit)";
    op(0);
  }
}

// ---------------------------------------------------------------- the tipping bodies

struct TipCase {
  int32_t vehicle, trailer;
  char slot;
  float length;  // the body's inside, units from its hinge
  int rocks;
};

// Whether a point lies in the tipping body (its own frame: the hinge at the origin, the floor
// along +x), with a margin above the sides for a heap.
bool InBody(const GameObject& body, Vector2 at, float length) {
  const Vector3 p = body.transform().InverseTransformPoint({at.x, at.y, 0});
  return p.x > -0.2f && p.x < length + 0.2f && p.y > -0.3f && p.y < 2.5f;
}

// An order's worth of gravel poured in (the hopper's rocks, all six sizes, 62-83 kg each) and tipped out over the tail:
// the body runs to its limit and the gate swings open with it.
TEST_F(RigEquipmentTest, TheTippingBodiesTipALoadOfRocksOutOverTheTail) {
  for (const TipCase& c : {TipCase{5, 0, 'A', 3.4f, 21}, TipCase{6, 0, 'A', 5.7f, 36}, TipCase{6, 3, 'B', 4.6f, 30}}) {
    SCOPED_TRACE("Vehicle_" + std::to_string(c.vehicle) + " Trailer_" + std::to_string(c.trailer));
    FreshEngine(data.path());
    Assemble(c.vehicle, c.trailer, 3);
    GameObject* rig = c.trailer ? GameObject::FindPath(holder->Path() + "/Trailer_" + std::to_string(c.trailer)) : truck;
    ASSERT_NE(rig, nullptr);
    GameObject* body = GameObject::FindPath(rig->Path() + "/Dumper/Tipper");
    const Vector2 hinge = At(*body);
    const int perRow = static_cast<int>((c.length - 0.3f) / 0.42f);
    std::vector<Ref<GameObject>> rocks;
    for (int i = 0; i < c.rocks; ++i)
      rocks.push_back(Item("3_cargo_" + std::to_string(i % 6),
                           hinge + Vector2{0.35f + 0.42f * static_cast<float>(i % perRow), 0.4f + 0.42f * static_cast<float>(i / perRow)}));
    RunSeconds(2);
    auto inBody = [&] {
      int n = 0;
      for (auto& r : rocks) n += r && InBody(*body, At(*r), c.length);
      return n;
    };
    EXPECT_EQ(inBody(), c.rocks) << "the load lies in the body";
    auto op = [&](float v) { c.slot == 'A' ? manager->OperateA(v) : manager->OperateB(v); };
    op(1);
    RunSeconds(20);  // 50 degrees at 4 a second, and the rocks run out
    op(0);
    EXPECT_LE(inBody(), c.rocks * 5 / 100) << "tipped out";
    const float tipped = body->transform().rotation() - rig->transform().rotation();
    EXPECT_GT(tipped, 47) << "tipped to its limit";
    EXPECT_LT(tipped, 52);
  }
}

// ---------------------------------------------------------------- the hook lifts

// A skip standing behind the truck where the hook's circle meets its front eye (the yard's skip
// place): the arm swings back over the rear until the hook is at the eye, couples, pulls the
// skip up over the rear onto the bed and lets go; the scanning bed takes it.
TEST_F(RigEquipmentTest, TheHookLiftsPullASkipAboardAndTheBedTakesItWhenReleased) {
  // Every size on both trucks: the skip's eye on its post, 0.5 behind the front, keeps the longest
  // clear of truck 11's headboard as it comes down.
  for (auto [vid, sizes] : {std::pair{4, std::vector<int>{0, 1, 2, 3, 4, 5}}, std::pair{11, std::vector<int>{0, 1, 2, 3, 4, 5}}}) {
    for (int size : sizes) {
      SCOPED_TRACE("Vehicle_" + std::to_string(vid) + " skip " + std::to_string(size));
      FreshEngine(data.path());
      Assemble(vid, 0, 2);
      auto* lift = truck->GetComponentInChildren<VehicleMultilift>();
      ASSERT_NE(lift, nullptr);
      const Vector2 pivot = At(lift->LoaderHinge->gameObject());  // the arm's hinge is at its origin
      const float radius = (At(*lift->CouplerGO) - pivot).Length();
      GameObject* skip = Item("2_cargo_" + std::to_string(size), {0, 0});
      const Vector3 eyeLocal = skip->Find("Eye_0")->transform().localPosition();
      const float half = skip->GetComponent<BoxCollider2D>()->Size.y / 2;
      const float eyeY = half + eyeLocal.y;
      const float eyeX = pivot.x - std::sqrt(radius * radius - (eyeY - pivot.y) * (eyeY - pivot.y));
      skip->transform().SetPosition({eyeX - eyeLocal.x, half + 0.01f, 0});
      RunSeconds(1);
      Ref<Cargo> cargo = skip->GetComponent<Cargo>();
      const Vector2 eye = At(*skip->Find("Eye_0"));
      const float eyeAngle = Degrees(eye - pivot);
      Servo([&](float v) { manager->OperateB(v); }, [&] { return Wrap(Degrees(At(*lift->CouplerGO) - pivot) - eyeAngle); }, 0, 0.1f);
      ASSERT_LT((At(*lift->CouplerGO) - eye).Length(), 0.1f) << "the hook reaches the eye";
      manager->OperateC();
      ASSERT_TRUE(lift->IsCoupled);
      EXPECT_EQ(cargo->StatusID, Cargo::kTruckHeld);
      manager->OperateB(-1);
      RunSeconds(LoaderLimit() / 9 + 3);
      manager->OperateB(0);
      EXPECT_NEAR(lift->LoaderHinge->jointAngle(), 0, 2) << "the arm lies on the truck again";
      manager->OperateC();
      EXPECT_FALSE(lift->IsCoupled);
      ExpectTakenByTheBed(cargo);
      ASSERT_TRUE(cargo);
      EXPECT_NEAR(skip->transform().rotation(), truck->transform().rotation(), 3) << "lying flat on the bed";
      const Vector3 onBed = truck->transform().InverseTransformPoint(skip->transform().position());
      EXPECT_GT(onBed.y, 1.0f);
      EXPECT_LT(onBed.y, 2.6f);
    }
  }
}

// ---------------------------------------------------------------- the loader arm

// Truck 3's arm worked by its two joints: the boom (A) about the column's top, the jib (B) about
// the boom's tip, the grab hanging from the jib's tip with its jaw below.
class LoaderArmTest : public RigEquipmentTest {
 protected:
  // Brings the grab's pivot to `target` (the knuckle above the line from the column to it):
  // boom then jib to their angles, again while it is off, as a player would correct.
  bool Reach(Vector2 target) {
    GameObject& boom = arm->HingeA->gameObject();
    GameObject& jib = arm->HingeB->gameObject();
    GameObject& grab = *arm->CouplerGO->parent();
    for (int pass = 0; pass < 4 && (At(grab) - target).Length() >= 0.04f; ++pass) {
      const Vector2 p = At(boom), j = At(jib), g = At(grab);
      const float l1 = (j - p).Length(), l2 = (g - j).Length(), d = (target - p).Length();
      if (d > l1 + l2 || d < std::fabs(l1 - l2)) return false;
      const float rad = std::numbers::pi_v<float> / 180;
      const float bend = std::acos((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d)) / rad;
      const float base = Degrees(target - p);
      const Vector2 up1 = p + Vector2{std::cos((base + bend) * rad), std::sin((base + bend) * rad)} * l1;
      const Vector2 up2 = p + Vector2{std::cos((base - bend) * rad), std::sin((base - bend) * rad)} * l1;
      const float boomAngle = up1.y > up2.y ? base + bend : base - bend;
      Servo([&](float v) { manager->OperateA(v); }, [&] { return Wrap(Degrees(At(jib) - At(boom)) - boomAngle); }, 0, 0.1f);
      const float jibAngle = Degrees(target - At(jib));
      Servo([&](float v) { manager->OperateB(v); }, [&] { return Wrap(Degrees(At(grab) - At(jib)) - jibAngle); }, 0, 0.1f);
      RunSeconds(1.5);  // the grab stops swinging
    }
    return (At(grab) - target).Length() < 0.2f;
  }
  // Where the grab's pivot must be for the jaw to be at `jaw`.
  Vector2 PivotFor(Vector2 jaw) const { return jaw + (At(*arm->CouplerGO->parent()) - At(*arm->CouplerGO)); }

  VehicleManipulator* arm = nullptr;
};

// A log on the ground behind the truck: the grab comes down on its eye, lifts it over the stakes
// and lowers it onto the bunks; released, the scanning bed takes it.
TEST_F(LoaderArmTest, TheArmLiftsALogFromBehindTheTruckOntoItsBed) {
  for (int size : {0, 5}) {
    SCOPED_TRACE("log " + std::to_string(size));
    FreshEngine(data.path());
    Assemble(3, 0, 1);
    arm = truck->GetComponentInChildren<VehicleManipulator>();
    ASSERT_NE(arm, nullptr);
    const float rootX = At(*truck).x;
    GameObject* log = Item("1_cargo_" + std::to_string(size), {0, 0});
    const float half = log->GetComponent<BoxCollider2D>()->Size.y / 2;
    log->transform().SetPosition({rootX - 5, half + 0.01f, 0});
    RunSeconds(1);
    Ref<Cargo> cargo = log->GetComponent<Cargo>();
    const Vector2 eye = At(*log->Find("Eye_0"));
    ASSERT_TRUE(Reach(PivotFor(eye))) << "over the eye";
    ASSERT_TRUE(Reach(PivotFor(eye))) << "the jaw on the eye, as the grab hangs now";
    EXPECT_LT((At(*arm->CouplerGO) - eye).Length(), 0.14f) << "the jaw in the eye";
    manager->OperateC();
    ASSERT_TRUE(arm->IsCoupled);
    EXPECT_EQ(cargo->StatusID, Cargo::kTruckHeld);
    ASSERT_TRUE(Reach({eye.x, 4.2f})) << "lifted clear";
    // Over the rear stake (2.75 high at root - 3.4): the 4.4 jib hangs the grab too low to pass
    // over the bed's middle at this height, the boom stopping at 75 degrees.
    ASSERT_TRUE(Reach({rootX - 3.4f, 4.3f})) << "over the rear stake";
    ASSERT_TRUE(Reach({rootX - 1.25f, 3.5f})) << "over the bed";
    const float bedTop = 1.2f + At(*truck).y;
    ASSERT_TRUE(Reach(PivotFor({rootX - 1.25f, bedTop + 2 * half + 0.14f + 0.08f}))) << "lowered onto the bunks";
    manager->OperateC();
    EXPECT_FALSE(arm->IsCoupled);
    ExpectTakenByTheBed(cargo);
    ASSERT_TRUE(cargo);
    const Vector3 onBed = truck->transform().InverseTransformPoint(log->transform().position());
    EXPECT_NEAR(onBed.y, 1.2f + half, 0.1f) << "lying on the bunks";
    EXPECT_NEAR(log->transform().rotation(), truck->transform().rotation(), 5);
  }
}

// ---------------------------------------------------------------- the lowboy's ramp

// A machine of the lowboy's planned load (8 t) on two driven wheels, booked as cargo: it climbs
// the ramp lying down in the yard onto the bed, which takes it; on the road the ramp folds up.
TEST_F(RigEquipmentTest, AMachineDrivesUpTheLowboysRampOntoTheBed) {
  Assemble(9, 4, 4);
  GameObject* lowboy = GameObject::FindPath(holder->Path() + "/Trailer_4");
  ASSERT_NE(lowboy, nullptr);
  auto* ramp = lowboy->Find("Ramp")->GetComponent<HingeJoint2D>();
  EXPECT_LT(ramp->jointAngle(), -100) << "lying down in the yard";
  const Vector2 foot = At(*lowboy->Find("Ramp")) +
                       Vector2{std::cos((lowboy->transform().rotation() + 90 - ramp->jointAngle()) * std::numbers::pi_v<float> / 180),
                               std::sin((lowboy->transform().rotation() + 90 - ramp->jointAngle()) * std::numbers::pi_v<float> / 180)} * 2.7f;
  EXPECT_LT(foot.y, 0.2f) << "its end on the ground";

  GameObject* machine = GameObject::Create("Machine", holder);
  machine->transform().SetPosition({foot.x - 4, 0.95f, 0});
  machine->AddComponent<Rigidbody2D>()->Mass = 7200;
  machine->AddComponent<BoxCollider2D>()->Size = {3.0f, 0.9f};
  std::vector<HingeJoint2D*> drive;
  for (float x : {-1.2f, 1.2f}) {
    GameObject* wheel = GameObject::Create("Wheel", machine);
    wheel->transform().SetLocalPosition({x, -0.5f, 0});
    wheel->AddComponent<Rigidbody2D>()->Mass = 400;
    wheel->AddComponent<CircleCollider2D>()->Radius = 0.45f;
    auto* h = wheel->AddComponent<HingeJoint2D>();
    h->ConnectedBody = machine->GetComponent<Rigidbody2D>();
    h->UseMotor = true;
    h->Motor = {120, 40000};  // degrees per second: about 0.9 units per second
    drive.push_back(h);
  }
  Ref<Cargo> cargo = machine->AddComponent<Cargo>();
  for (int i = 0; i < 1800 && At(*machine).x < At(*lowboy).x - 5; ++i) RunFrames(1);
  for (HingeJoint2D* h : drive) h->SetMotor({0, 40000});
  RunSeconds(2);
  const Vector3 onBed = lowboy->transform().InverseTransformPoint(machine->transform().position());
  EXPECT_GT(onBed.x, -9) << "up the ramp";
  EXPECT_NEAR(onBed.y, -0.02f + 0.95f, 0.1f) << "on the deck (its top 0.02 below the kingpin)";
  ASSERT_TRUE(cargo);
  EXPECT_EQ(cargo->StatusID, Cargo::kOnPlatform);
  EXPECT_EQ(machine->parent(), lowboy);

  holder->SetActive(false);  // the road: the ramp folds up for the drive
  GamePlay::SceneID = 2;
  holder->SetActive(true);
  RunSeconds(6);
  EXPECT_GT(ramp->jointAngle(), -3) << "folded up";
}

// Truck 6's cover stands open in the yards (1 − LidSpeed) and closes over the load on the road.
TEST_F(RigEquipmentTest, TheCoverOfTheBigTipperIsOpenInTheYardsAndShutOnTheRoad) {
  Assemble(6, 0, 3);
  GameObject* cover = GameObject::FindPath(Path("Dumper/Tipper/Cover"));
  GameObject* body = GameObject::FindPath(Path("Dumper/Tipper"));
  RunSeconds(3);
  EXPECT_NEAR(body->transform().rotation() - cover->transform().rotation(), 80, 3) << "open in the yard";
  holder->SetActive(false);
  GamePlay::SceneID = 2;
  holder->SetActive(true);
  RunSeconds(4);
  EXPECT_NEAR(body->transform().rotation() - cover->transform().rotation(), 0, 2) << "shut on the road";
}

}  // namespace
}  // namespace hr::test
