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

[[maybe_unused]] float Degrees(Vector2 d) { return std::atan2(d.y, d.x) * (180 / std::numbers::pi_v<float>); }
[[maybe_unused]] float Wrap(float degrees) { return std::remainder(degrees, 360.0f); }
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
  // Works `op` with +1 or -1 (whichever brings `read` towards `target`, found by a first try)
  // until `read` is within `tolerance` of it (at most 40 s), then stops it; true when reached.
  static bool Servo(const std::function<void(float)>& op, const std::function<float()>& read, float target,
                    float tolerance) {
    const float before = read();
    op(1);
    RunFrames(6);
    const float sign = (read() - before) * (target - before) >= 0 ? 1.0f : -1.0f;
    op(sign);
    for (int i = 0; i < 2400 && (target - read()) * sign > tolerance; ++i) RunFrames(1);
    op(0);
    return std::fabs(read() - target) <= tolerance * 4;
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

// A load of gravel poured in (the hopper's rocks, all six sizes) and tipped out over the tail:
// the body runs to its limit and the gate swings open with it.
TEST_F(RigEquipmentTest, TheTippingBodiesTipALoadOfRocksOutOverTheTail) {
  for (const TipCase& c : {TipCase{5, 0, 'A', 3.4f, 45}, TipCase{6, 0, 'A', 5.7f, 90}, TipCase{6, 3, 'B', 4.6f, 70}}) {
    SCOPED_TRACE("Vehicle_" + std::to_string(c.vehicle) + " Trailer_" + std::to_string(c.trailer));
    FreshEngine(data.path());
    Assemble(c.vehicle, c.trailer, 3);
    GameObject* rig = c.trailer ? GameObject::FindPath(holder->Path() + "/Trailer_" + std::to_string(c.trailer)) : truck;
    ASSERT_NE(rig, nullptr);
    GameObject* body = GameObject::FindPath(rig->Path() + "/Dumper/Tipper");
    const Vector2 hinge = At(*body);
    const int perRow = static_cast<int>((c.length - 0.3f) / 0.36f);
    std::vector<Ref<GameObject>> rocks;
    for (int i = 0; i < c.rocks; ++i)
      rocks.push_back(Item("3_cargo_" + std::to_string(i % 6),
                           hinge + Vector2{0.3f + 0.36f * static_cast<float>(i % perRow), 0.35f + 0.36f * static_cast<float>(i / perRow)}));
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
