// The shipped cargo series against the beds of the rigs that carry them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cargo/Cargo.h"
#include "cargo/CargoSpecific.h"
#include "driving/LoadBed.h"
#include "map/Task.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "support/TestEngine.h"

namespace hr::test {
namespace {

namespace fs = std::filesystem;

struct Bed {
  std::string rig;
  float length;   // units
  float planned;  // kg
};

// Length of an item along the bed (box width or circle diameter), units.
float Length(const GameObject& o) {
  if (auto* b = o.GetComponent<BoxCollider2D>()) return b->Size.x * o.transform().localScale().x;
  if (auto* c = o.GetComponent<CircleCollider2D>()) return 2 * c->Radius;
  return 0;
}

// A self-propelled machine: its whole mass (body and wheels) and its length over all colliders
// of its parts (template-local, the parts directly under the root).
float MachineMass(const GameObject& root) {
  std::vector<Rigidbody2D*> bodies;
  root.GetComponentsInChildren(bodies, true);
  float mass = 0;
  for (const Rigidbody2D* b : bodies) mass += b->Mass;
  return mass;
}
float MachineLength(const GameObject& root) {
  std::vector<Collider2D*> colliders;
  root.GetComponentsInChildren(colliders, true);
  float lo = 1e9f, hi = -1e9f;
  for (const Collider2D* c : colliders) {
    const float x = c->gameObject().transform().localPosition().x + c->Offset.x;
    const float half = Length(c->gameObject()) / 2;
    lo = std::min(lo, x - half);
    hi = std::max(hi, x + half);
  }
  return hi - lo;
}

class CargoContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshEngine(data.path(), (fs::path(HR_TEST_DIR).parent_path() / "assets").string());
  }
  const Template* Load(const std::string& name) { return Engine::Get().resources().Load<Template>(name); }
  Bed BedOf(const std::string& rig) {
    const Template* t = Load(rig);
    if (!t) return {rig, 0, 0};
    const auto* bed = t->root().GetComponentInChildren<LoadBed>(true);
    if (!bed) return {rig, 0, 0};
    return {rig, Length(bed->gameObject()), bed->PlannedLoad};
  }
  TempDir data;
};

// Which rigs carry each category (the content plan's vehicle and trailer tables).
const std::map<int, std::vector<std::string>> kCarriers = {
    {0, {"Vehicle_0", "Vehicle_1", "Vehicle_2", "Trailer_1"}}, {1, {"Vehicle_3", "Trailer_2"}},
    {2, {"Vehicle_4", "Vehicle_11"}}, {3, {"Vehicle_5", "Vehicle_6", "Trailer_3"}},
    {4, {"Trailer_4"}}, {5, {"Vehicle_7", "Trailer_5"}}, {6, {"Vehicle_8", "Trailer_6"}},
};

TEST_F(CargoContentTest, EverySeriesGrowsAndFitsTheBedsThatCarryIt) {
  for (const auto& [category, rigs] : kCarriers) {
    float lastMass = 0, lastLength = 0;
    for (int index = 0; index < 6; ++index) {
      const std::string name = std::to_string(category) + "_cargo_" + std::to_string(index);
      SCOPED_TRACE(name);
      const Template* t = Load(name);
      ASSERT_NE(t, nullptr);
      const GameObject& root = t->root();
      const bool machine = category == 4;
      ASSERT_NE(machine ? static_cast<const Component*>(root.GetComponent<CargoSpecific>()) : root.GetComponent<Cargo>(), nullptr);
      const float mass = machine ? MachineMass(root) : root.GetComponent<Rigidbody2D>()->Mass;
      const float length = machine ? MachineLength(root) : Length(root);
      EXPECT_GT(mass, lastMass);
      EXPECT_GE(length, lastLength);
      lastMass = mass;
      lastLength = length;
      for (const std::string& rig : rigs) {
        const Bed bed = BedOf(rig);
        ASSERT_GT(bed.length, 0) << rig << " has no bed";
        EXPECT_LE(length, bed.length) << rig;
        EXPECT_LE(mass, bed.planned) << rig;
      }
    }
  }
}

// Gravel is sold by the rock: every order is one hopper load of 24 to 36 s (a rock a second)
// within the 6x4 tipper's planned load, and the first order fills the small tipper once.
TEST_F(CargoContentTest, EachGravelOrderIsOneTipperLoad) {
  ASSERT_TRUE(Engine::Get().scenes().LoadNow("Map"));
  GameObject* holder = GameObject::FindPath("/TaskManager/Task_3");
  ASSERT_NE(holder, nullptr);
  const Task* task = holder->GetComponent<Task>();
  ASSERT_NE(task, nullptr);
  const Bed small = BedOf("Vehicle_5"), large = BedOf("Vehicle_6");
  for (int index = 0; index < 6; ++index) {
    SCOPED_TRACE(index);
    const Template* rock = Load("3_cargo_" + std::to_string(index));
    ASSERT_NE(rock, nullptr);
    const int32_t rocks = task->Amount(index);
    const float load = static_cast<float>(rocks) * rock->root().GetComponent<Rigidbody2D>()->Mass;
    EXPECT_GE(rocks, 20);
    EXPECT_LE(rocks, 45);
    EXPECT_LE(load, large.planned);
    if (index == 0) {
      EXPECT_LE(load, small.planned);
    }
  }
}

// Every machine drives: all its wheels are listed index for index with their bodies (so all lock
// at rest); those with a real torque (the driven ones) share one radius, so one motor speed turns
// them at one ground speed, and together climb twice the yard ramp's grade; the loading yard
// places it on the ground at its place.
TEST_F(CargoContentTest, EveryMachineDrivesOnWheelsOfOneRadius) {
  for (int index = 0; index < 6; ++index) {
    const std::string name = "4_cargo_" + std::to_string(index);
    SCOPED_TRACE(name);
    const Template* t = Load(name);
    ASSERT_NE(t, nullptr);
    const auto* unit = t->root().GetComponent<CargoSpecific>();
    ASSERT_NE(unit, nullptr);
    ASSERT_FALSE(unit->WheelList.empty());
    ASSERT_EQ(unit->WheelList.size(), unit->WheelRb.size());
    EXPECT_GT(unit->SpeedRatio, 0);
    EXPECT_NE(unit->MotorSound.get(), nullptr);
    EXPECT_NE(unit->SmokeParticles.get(), nullptr);
    std::vector<Rigidbody2D*> bodies;
    t->root().GetComponentsInChildren(bodies, true);
    EXPECT_EQ(unit->WheelList.size() + 1, bodies.size()) << "every wheel listed";
    float radius = 0, force = 0;  // driven radius; the driven wheels' pull at the ground, N
    for (size_t i = 0; i < unit->WheelList.size(); ++i) {
      ASSERT_NE(unit->WheelList[i].get(), nullptr);
      EXPECT_EQ(&unit->WheelList[i]->gameObject(), &unit->WheelRb[i]->gameObject());
      const float torque = unit->WheelList[i]->motor().MaxMotorTorque;
      if (torque <= 1) continue;  // rolls free
      const float r = unit->WheelRb[i]->gameObject().GetComponent<CircleCollider2D>()->Radius;
      if (radius == 0) radius = r;
      EXPECT_FLOAT_EQ(r, radius);
      force += torque / r;
    }
    const float ramp = 1.06f / 4.7f;  // the yard ramp's grade
    EXPECT_GT(force, 2 * ramp * MachineMass(t->root()) * 9.81f);
    EXPECT_NEAR(unit->SpawnPosition.y, 0, 0.1f);
  }
}

}  // namespace
}  // namespace hr::test
