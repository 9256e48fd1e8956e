// Real rigs loaded with real cargo in the loading yard, counted out on the map and driven over
// the roughest section kind: every unit stays on its bed and is booked once, none lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cargo/BedLoader.h"
#include "cargo/Cargo.h"
#include "cargo/Platform.h"
#include "driving/LoadBed.h"
#include "driving/RigTrial.h"
#include "driving/Vehicle.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"
#include "support/TestEngine.h"

namespace hr::test {
namespace {

namespace fs = std::filesystem;

constexpr float kStep = 0.02f;
constexpr float kRoughX = 125;     // the rough section follows the flat station section at 5
constexpr float kRideEnd = kRoughX + 50;
constexpr int32_t kOrdered = 10;   // units ordered; more than any of these beds takes

struct Ride {
  const char* what;
  RigTrial::Case rig;
  int32_t category;
  int32_t stage;      // the cargo series index
  int32_t heldStatus; // what the rig's bed areas give their items
  float gear;
};

// Platform and PlatformRecurrent beds, a truck with a trailer, the tallest and the longest units.
const Ride kRides[] = {
    {"crates on truck 0 and trailer 1 (Platform)", {0, 1, false}, 0, 5, Cargo::kOnPlatform, 3},
    {"pipes on truck 7 (PlatformRecurrent)", {7, 0, false}, 5, 5, 4, 3},
    {"a container on truck 8 (PlatformRecurrent)", {8, 0, false}, 6, 5, 4, 3},
};

class CargoRideTest : public ::testing::Test {
 protected:
  // Station section, then Section_Gravel: of the section kinds it turns most per unit of road
  // (about 22 rad of direction change per 100 units, against 10-14 for Steep and Mud and 9 for
  // Plain); Steep has the steepest pieces but far fewer bumps.
  void Road() {
    FreshEngine(data.path(), (fs::path(HR_TEST_DIR).parent_path() / "assets").string(), RigTrial::kSeed);
    for (auto [name, x] : {std::pair{"Section_Station", 5.f}, {"Section_Gravel", kRoughX}, {"Section_Plain", kRoughX + 120}})
      Engine::Get().resources().Load<Template>(name)->Instantiate()->transform().SetPosition({x, -1});
    RunFrames(2, kStep);
  }

  void Assemble(const Ride& r) {
    GamePlay::CategoryID = r.category;
    GamePlay::CargoAmount = kOrdered;
    GameData::SetValue(GameData::Key(r.category, "_exn"), kOrdered);
    GameData::SetValue(GameData::Key(r.category, "_tsk"), r.stage);
    holder = RigTrial::Assemble(r.rig, {26, -0.95f, 0}, 0, false);
    vehicle = GamePlay::GetObject<Vehicle>();
    beds.clear();
    holder->GetComponentsInChildren(beds, true);
    std::erase_if(beds, [](LoadBed* b) { return !(b->PlannedLoad > 0); });
  }

  // Scene moves as GamePlay::LoadScene numbers them, the holder shown or hidden as the vehicle
  // manager does (hiding it for the map books the cargo).
  void Enter(int32_t scene) {
    GamePlay::SceneID = GamePlay::LastSceneID = scene;
    holder->SetActive(true);
    RunFrames(2, kStep);
  }
  void ToMap() {
    GamePlay::SceneID = SceneList::kMapNumber;
    holder->SetActive(false);
    RunFrames(2, kStep);
  }

  static int Inside(const Cargo& unit, const LoadBed& bed) {
    return bed.gameObject().GetComponent<Platform>()->CollidersInside(unit);
  }

  // Makes `unit` a two-collider item: a 0.3 x 0.2 hook behind it at mid-height that reaches 3 cm
  // into the bed's area over its rear edge, so the ride's jolts carry it in and out of the area.
  static Cargo* AddHook(Cargo& unit, const LoadBed& bed) {
    const auto* area = bed.gameObject().GetComponent<BoxCollider2D>();
    const Vector3 edge = bed.gameObject().transform().TransformPoint({area->Offset.x - area->Size.x / 2, 0, 0});
    const Vector3 local = unit.gameObject().transform().InverseTransformPoint(edge);
    GameObject* hook = GameObject::Create("Hook", &unit.gameObject());
    hook->transform().SetLocalPosition({local.x - 0.15f + 0.03f, 0});
    hook->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.2f});
    return &unit;
  }

  // Every unit still alive, on the bed it was set on with the area's status.
  void ExpectCarried(const Ride& r, const char* when) {
    for (size_t i = 0; i < units.size(); ++i) {
      ASSERT_TRUE(units[i]) << r.what << ", unit " << i << " " << when;
      EXPECT_EQ(units[i]->StatusID, r.heldStatus) << r.what << ", unit " << i << " " << when;
      EXPECT_EQ(units[i]->gameObject().parent(), unitBed[i]->gameObject().parent()) << r.what << ", unit " << i << " " << when;
      EXPECT_NE(units[i]->gameObject().layer(), Cargo::kLostLayer) << r.what << ", unit " << i << " " << when;
    }
  }

  TempDir data;
  GameObject* holder = nullptr;
  Vehicle* vehicle = nullptr;
  std::vector<LoadBed*> beds;
  std::vector<Ref<Cargo>> units;
  std::vector<LoadBed*> unitBed;
};

TEST_F(CargoRideTest, LoadedBedsRideTheRoughestSectionAndEveryUnitIsCountedOutOnce) {
  for (const Ride& r : kRides) {
    SCOPED_TRACE(r.what);
    Road();
    Assemble(r);
    const Template* unit = Engine::Get().resources().Load<Template>(GameData::Key(r.category, "_cargo_") + std::to_string(r.stage));
    ASSERT_NE(unit, nullptr);
    // The loading yard: the rig parked, units set down from just above each bed.
    Enter(SceneList::kExportNumber);
    vehicle->Brake(Vehicle::kParkingBrake);
    RunSeconds(1, kStep);
    units.clear();
    unitBed.clear();
    for (LoadBed* bed : beds)
      for (GameObject* o : BedLoader::Drop(*bed, *unit, kOrdered - static_cast<int>(units.size()))) {
        units.emplace_back(o->GetComponent<Cargo>());
        unitBed.push_back(bed);
      }
    ASSERT_FALSE(units.empty());
    Cargo* hooked = r.category == 0 ? AddHook(*units[0], *unitBed[0]) : nullptr;
    RunSeconds(1, kStep);  // settled and taken (a recurrent area scans every 0.4 s)
    ExpectCarried(r, "after loading");
    int hookedColliders = 0;  // all of them in the area after loading, the hook among them
    if (hooked) {
      std::vector<Collider2D*> colliders;
      hooked->gameObject().GetComponentsInChildren(colliders);
      hookedColliders = static_cast<int>(colliders.size());
      ASSERT_EQ(Inside(*hooked, *unitBed[0]), hookedColliders);
    }
    const int32_t n = static_cast<int32_t>(units.size());

    ToMap();  // counted out of the yard
    EXPECT_EQ(GamePlay::CargoAmount, kOrdered - n);
    for (const Ref<Cargo>& u : units) EXPECT_TRUE(u && u->IsExport);

    Enter(SceneList::kRouteNumber);
    vehicle->Drive(r.gear, false);
    float t = 0;
    int hookOut = 0;   // steps with the hook out of the area
    int released = 0;  // unit-steps off the bed's status
    while (vehicle->transform().position().x < kRideEnd && t < 60) {
      Engine::Get().Frame(kStep);
      t += kStep;
      if (hooked && Inside(*hooked, *unitBed[0]) == hookedColliders - 1) ++hookOut;
      for (const Ref<Cargo>& u : units) released += u && u->StatusID != r.heldStatus;
    }
    EXPECT_GE(vehicle->transform().position().x, kRideEnd) << "the rig did not get over the rough stretch";
    vehicle->Brake(Vehicle::kServiceBrake);
    RunSeconds(2, kStep);
    EXPECT_EQ(released, 0) << "a unit was let go on the way";
    ExpectCarried(r, "after the ride");
    if (hooked) {
      EXPECT_GT(hookOut, 0) << "the hook never left the area: the ride proved nothing about it";
    }

    ToMap();  // nothing booked twice, nothing lost
    EXPECT_EQ(GamePlay::CargoAmount, kOrdered - n);
    EXPECT_EQ(GameData::GetValue(GameData::Key(r.category, "_exn")), kOrdered);
    ExpectCarried(r, "on the map");
  }
}

}  // namespace
}  // namespace hr::test
