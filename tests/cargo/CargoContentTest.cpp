// The shipped cargo series against the beds of the rigs that carry them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cargo/Cargo.h"
#include "driving/LoadBed.h"
#include "map/Task.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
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
      ASSERT_NE(root.GetComponent<Cargo>(), nullptr);
      const float mass = root.GetComponent<Rigidbody2D>()->Mass;
      const float length = Length(root);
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

}  // namespace
}  // namespace hr::test
