// Fuel tuned with the catalogue: every truck's stock tank (the showroom's Fuelbox, which the rig
// template must carry too) covers the dearest-in-fuel cheapest route of the map with a quarter to
// spare, and a full tank at 2 a litre stays small against an order's pay. Orders come later, so
// a third of the cheapest truck's price stands in for one order's pay.
//
// The burn follows the cab's rules: the drive pedal held the whole way (VehicleControl burns
// twice the rig's FuelRate per 0.4 s tick then), every steep section climbed at gear 1's target
// rim speed (1.4 units/s), every other section at the top gear's (gear + 0.4), plus the road's
// lead before the first section. Driven through the cab the rigs burn less: truck 0 27 litres
// over six links with a steep one (tests/scripts/cab_route_steep.script; this profile says 39),
// truck 11 with a semi-trailer 121 over nine (cab_route_heavy.script; the profile says 168).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "driving/Vehicle.h"
#include "driving/VehicleControl.h"
#include "garage/GarageVehicle.h"
#include "map/MapManager.h"
#include "map/RouteOracle.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

constexpr int32_t kSteep = 4;            // the road-section id of hill and mountain roads
constexpr float kClimbSpeed = 1.4f;      // gear 1's target rim speed, units/s
constexpr float kFuelPrice = 2;          // cash a litre
constexpr float kTankMargin = 1.25f;     // tank over the route's burn
constexpr float kSectionLength = 120;    // units a link

struct Truck {
  int32_t id = 0;
  float showroomTank = 0, rigTank = 0, rate = 0;
  int32_t gears = 0, price = 0;
};

// Litres the cab burns over a route of these section ids (see the profile above).
float RouteBurn(const std::vector<int32_t>& sections, const Truck& t) {
  const float top = static_cast<float>(t.gears) + 0.4f;
  const float lead = VehicleControl::RouteLength(sections.size()) - kSectionLength * static_cast<float>(sections.size());
  float seconds = lead / top;
  for (int32_t s : sections) seconds += kSectionLength / (s == kSteep ? kClimbSpeed : top);
  return seconds / VehicleControl::kTickSeconds * 2 * t.rate;
}

// A route through the cab's own fuel rule, tick by tick, so a changed burn rule shows here: the
// litres left of a full tank, or a negative amount when the tank runs dry on the way.
float LeftAfter(const Truck& t, float burn) {
  const float delta = 2 * t.rate;
  float fuel = VehicleControl::TankSize(0, t.showroomTank);
  VehicleControl::Lamp lamp = VehicleControl::Lamp::Off;
  for (float burnt = 0; burnt + delta <= burn + 1e-4f; burnt += delta) {
    fuel = VehicleControl::BurnFuel(fuel, delta, t.showroomTank, lamp);
    if (lamp == VehicleControl::Lamp::Steady) return -1;
  }
  return fuel;
}

std::vector<Truck> Catalogue() {
  EXPECT_TRUE(Engine::Get().scenes().LoadNow("Garage"));
  test::RunFrames(1);
  std::vector<GarageVehicle*> shown;
  for (const auto& root : Engine::Get().roots()) root->GetComponentsInChildren(shown, true);
  std::vector<Truck> out;
  for (const GarageVehicle* g : shown) {
    Truck t;
    t.id = g->VehicleID;
    t.showroomTank = static_cast<float>(g->Fuelbox);
    t.price = g->VehiclePrice;
    const auto rig = Engine::Get().resources().Load<Template>("Vehicle_" + std::to_string(t.id))->Clone();
    const Vehicle* v = rig->GetComponent<Vehicle>();
    EXPECT_NE(v, nullptr) << "Vehicle_" << t.id;
    if (!v) continue;
    t.rigTank = v->Fuelbox;
    t.rate = v->FuelRate;
    t.gears = v->Gearbox;
    out.push_back(t);
  }
  return out;
}

// The section ids of the cheapest route of every pair of nodes, as the map commits it.
std::vector<std::vector<int32_t>> CheapestRoutes() {
  EXPECT_TRUE(Engine::Get().scenes().LoadNow("Map"));
  test::RunFrames(1);
  const MapManager* map = GameObject::FindPath("/MapManager")->GetComponent<MapManager>();
  const test::RoadGraph g = test::GraphOf(*map);
  std::vector<std::vector<int32_t>> out;
  const auto count = static_cast<int32_t>(g.next.size());
  for (int32_t s = 0; s < count; ++s)
    for (int32_t e = 0; e < count; ++e) {
      if (s == e) continue;
      std::vector<int32_t> sections;
      for (int32_t l : test::OracleSearch(g, s, e).links) sections.push_back(g.section[l]);
      out.push_back(sections);
    }
  return out;
}

TEST(FuelTuning, EveryStockTankCoversTheLongestCheapestRouteWithAQuarterToSpare) {
  test::TempDir data;
  test::FreshEngine(data.path());
  const std::vector<Truck> trucks = Catalogue();
  ASSERT_EQ(trucks.size(), 12u);
  const auto routes = CheapestRoutes();
  ASSERT_FALSE(routes.empty());
  size_t longest = 0;
  for (const auto& r : routes) longest = std::max(longest, r.size());
  EXPECT_GE(longest, 9u);  // 39 to 28 alone is nine links
  for (const Truck& t : trucks) {
    SCOPED_TRACE("truck " + std::to_string(t.id));
    EXPECT_EQ(t.rigTank, t.showroomTank) << "the rig's tank differs from the showroom's";
    float worst = 0;
    size_t links = 0, steep = 0;
    for (const auto& r : routes)
      if (const float burn = RouteBurn(r, t); burn > worst)
        worst = burn, links = r.size(), steep = static_cast<size_t>(std::count(r.begin(), r.end(), kSteep));
    const float margin = t.showroomTank / worst - 1;
    std::printf("truck %d: tank %.0f l, worst route (%zu links, %zu steep) %.1f l, margin %.0f %%\n", t.id,
                t.showroomTank, links, steep, worst, 100 * margin);
    EXPECT_GE(t.showroomTank, kTankMargin * worst) << "burns " << worst << " l of " << t.showroomTank;
    EXPECT_GE(LeftAfter(t, worst), 0) << "the cab's burn rule runs the tank dry";
  }
}

TEST(FuelTuning, AFullTankCostsAtMostAThirdOfAnOrdersPay) {
  test::TempDir data;
  test::FreshEngine(data.path());
  const std::vector<Truck> trucks = Catalogue();
  ASSERT_FALSE(trucks.empty());
  int32_t cheapest = trucks.front().price;
  for (const Truck& t : trucks) cheapest = std::min(cheapest, t.price);
  const float pay = static_cast<float>(cheapest) / 3;  // stand-in for one order's pay
  for (const Truck& t : trucks)
    EXPECT_LE(kFuelPrice * t.showroomTank, pay / 3) << "truck " << t.id << ": a full tank costs "
                                                    << kFuelPrice * t.showroomTank << " of a pay of " << pay;
}

}  // namespace
}  // namespace hr
