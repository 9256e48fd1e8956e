// The road rigs: the templates against the garage looks they share their pictures with, and the
// tuning rules stepped on the lightest and heaviest rig of each coupler (gear 1 over the steepest
// section kind with the heaviest planned load, full braking from top speed downhill, parking on
// the steepest slopes both ways, reverse).
#include "driving/RigTrial.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "driving/LoadBed.h"
#include "driving/Vehicle.h"
#include "driving/VehicleWheel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

nlohmann::json ReadAsset(const std::string& rel) {
  std::ifstream in(std::string(HR_TEST_DIR) + "/../assets/" + rel);
  return nlohmann::json::parse(in);
}

// Name → local position of the children of a template file.
std::map<std::string, std::pair<float, float>> ChildPositions(const nlohmann::json& doc) {
  std::map<std::string, std::pair<float, float>> out;
  for (const auto& c : doc["children"]) {
    auto p = c.value("position", nlohmann::json::array({0, 0}));
    out[c["name"]] = {p[0].get<float>(), p[1].get<float>()};
  }
  return out;
}

// Name → local position of the children of a rig template as it loads (its base and overrides
// applied).
std::map<std::string, std::pair<float, float>> LoadedChildPositions(const std::string& name) {
  std::map<std::string, std::pair<float, float>> out;
  const auto rig = Engine::Get().resources().Load<Template>(name)->Clone();
  for (size_t i = 0; i < rig->childCount(); ++i) {
    const Vector3 p = rig->GetChild(i)->transform().localPosition();
    out[rig->GetChild(i)->name()] = {p.x, p.y};
  }
  return out;
}

// One wheel body per axle (a side view shows the near wheel; its twin on the far side turns with
// it): half the wheels of the content plan's 4, 6 or 8.
constexpr int kAxles[12] = {2, 2, 3, 3, 3, 2, 3, 3, 3, 3, 3, 4};

TEST(RigTemplates, WheelsAndBodySitWhereTheGarageLookDrawsThem) {
  test::TempDir data;
  test::FreshEngine(data.path());
  for (int v = 0; v < 12; ++v) {
    const std::string id = std::to_string(v);
    const auto look = ChildPositions(ReadAsset("templates/Look_Vehicle_" + id + ".json"));
    const auto rig = LoadedChildPositions("Vehicle_" + id);
    int wheels = 0;
    for (const auto& [name, at] : look) {
      if (name.rfind("Wheel_", 0) != 0 && name != "Body") continue;
      ASSERT_TRUE(rig.count(name)) << "Vehicle_" << id << " has no " << name;
      EXPECT_NEAR(rig.at(name).first, at.first, 1e-3) << "Vehicle_" << id << " " << name;
      EXPECT_NEAR(rig.at(name).second, at.second, 1e-3) << "Vehicle_" << id << " " << name;
      wheels += name != "Body";
    }
    EXPECT_EQ(wheels, kAxles[v]) << "Vehicle_" << id;
  }
}

TEST(RigTemplates, EveryTruckSetsUpWithRearWheelsMaterialsAndPicturesForEachWheelStage) {
  test::TempDir data;
  for (int stage = 0; stage <= 2; ++stage)
    for (int v = 0; v < 12; ++v) {
      test::FreshEngine(data.path());
      GamePlay::SceneID = SceneList::kRouteNumber;
      GamePlay::VehicleID = v;
      GameData::SetValue(GameData::Key(v, "_whl"), stage);
      GameObject* truck = Engine::Get().resources().Load<Template>("Vehicle_" + std::to_string(v))->Instantiate();
      const Vehicle* vehicle = truck->GetComponent<Vehicle>();
      ASSERT_NE(vehicle, nullptr);
      EXPECT_GE(vehicle->RearWheel, 1) << v;
      EXPECT_LT(vehicle->RearWheel, static_cast<int32_t>(vehicle->WheelList.size())) << v;
      const char* picture[] = {"veh_wheel_0", "veh_wheel_1", "veh_wheel_2"};
      for (const Ref<VehicleWheel>& w : vehicle->WheelList) {
        EXPECT_EQ(w->gameObject().GetComponent<SpriteRenderer>()->sprite->name(), picture[stage]) << v;
        EXPECT_EQ(w->gameObject().GetComponent<CircleCollider2D>()->Material->name(), "Tyre_" + std::to_string(stage))
            << v;
      }
      EXPECT_TRUE(Log::Errors().empty()) << v;
    }
}

// The showroom's entries: coupler kind by vehicle and trailer id, tank size by vehicle id.
struct Showroom {
  std::map<int, int> vehicleCoupler, trailerCoupler, fuelbox;
};

Showroom ReadShowroom() {
  Showroom s;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      if (j.value("type", "") == "GarageVehicle") {
        s.vehicleCoupler[j.value("VehicleID", -1)] = j.value("CouplerID", 0);
        s.fuelbox[j.value("VehicleID", -1)] = j.value("Fuelbox", 0);
      }
      if (j.value("type", "") == "GarageTrailer") s.trailerCoupler[j.value("TrailerID", -1)] = j.value("CouplerID", 0);
      for (const auto& item : j.items()) walk(item.value());
    } else if (j.is_array()) {
      for (const auto& v : j) walk(v);
    }
  };
  walk(ReadAsset("scenes/Garage.json"));
  return s;
}

TEST(RigTemplates, TheTrialsPairTrucksAndTrailersAsTheShowroomsCouplersDoAndTanksMatchIt) {
  const Showroom showroom = ReadShowroom();
  ASSERT_EQ(showroom.vehicleCoupler.size(), 12u);
  ASSERT_EQ(showroom.trailerCoupler.size(), 7u);
  std::set<std::pair<int, int>> expected, tried;
  for (const auto& [v, vc] : showroom.vehicleCoupler)
    for (const auto& [t, tc] : showroom.trailerCoupler)
      if (t == 0 || (vc != 0 && vc == tc)) expected.insert({v, t});
  for (const RigTrial::Case& c : RigTrial::Matrix()) tried.insert({c.vehicle, c.trailer});
  EXPECT_EQ(tried, expected);
  test::TempDir data;
  test::FreshEngine(data.path());
  for (const auto& [v, litres] : showroom.fuelbox) {
    const auto truck = Engine::Get().resources().Load<Template>("Vehicle_" + std::to_string(v))->Clone();
    ASSERT_NE(truck->GetComponent<Vehicle>(), nullptr) << "Vehicle_" << v;
    EXPECT_EQ(truck->GetComponent<Vehicle>()->Fuelbox, litres) << "Vehicle_" << v;
  }
}

struct TrialCase {
  const char* what;
  RigTrial::Case rig;
};

// The lightest and the heaviest rig of each coupler kind (none, ball, drawbar, fifth wheel), each
// stock or fully upgraded.
const TrialCase kTrials[] = {
    {"lightest truck alone, stock", {0, 0, false}},
    {"heaviest truck alone, upgraded", {11, 0, true}},
    {"truck without a coupler, stock", {8, 0, false}},
    {"lightest ball-hitch rig, stock", {0, 1, false}},
    {"heaviest ball-hitch rig, upgraded", {5, 1, true}},
    {"lightest drawbar rig, upgraded", {2, 2, true}},
    {"heaviest drawbar rig, stock", {6, 3, false}},
    {"lightest semi-trailer rig, stock", {9, 5, false}},
    {"heaviest semi-trailer rig, upgraded", {11, 4, true}},
    {"heaviest semi-trailer rig, stock", {11, 4, false}},
};

TEST(RigTrials, LightestAndHeaviestRigOfEachCouplerClimbStopHoldAndReverse) {
  test::TempDir data;
  for (const TrialCase& c : kTrials) {
    test::FreshEngine(data.path(), "", RigTrial::kSeed);
    const RigTrial::Figures f = RigTrial::Run(c.rig);
    EXPECT_EQ(f.Faults(), "") << c.what;
    // The trial is the worst case: its section reaches the kind's steepest slopes both ways.
    EXPECT_GT(f.steepestUp, 8) << c.what;
    EXPECT_GT(f.steepestDown, 8) << c.what;
    EXPECT_GT(f.payload, 0) << c.what;  // loaded with the planned load
    EXPECT_TRUE(Log::Errors().empty()) << c.what;
  }
}

}  // namespace
}  // namespace hr
