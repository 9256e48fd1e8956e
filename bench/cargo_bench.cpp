// Loaded rigs on the road: for each cargo category, the rig that carries it loaded with units of
// the heaviest planned cargo (index 5), as many as its beds take up to the order's amount (the
// last order of tools/map_layout.py ORDERS), set down on the beds and taken by their areas,
// driving in gear 3 over 10 generated sections. One physics step through the platform layer
// against the very same b2World stepped bare (same bodies, shapes, joints and contacts; time
// medians), and the heap allocations of whole frames under way. Goals: ratio at most 1.15 for
// every category, no allocation per frame.
//   build/cargo_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "StepAgainstBare.h"
#include "UnderWay.h"
#include "cargo/BedLoader.h"
#include "cargo/Cargo.h"
#include "driving/LoadBed.h"
#include "driving/RigTrial.h"
#include "driving/Vehicle.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"

namespace hr {
namespace {

constexpr float kStep = 0.02f;
constexpr int32_t kStage = 5;

struct Load {
  int32_t category;
  RigTrial::Case rig;
  bool truckBed;   // false: a semi-trailer lies over the truck's bed
  int32_t amount;  // the order's units (ORDERS[category][5])
};

// The carriers of each category (the content plan's tables), with a trailer where one carries it.
const Load kLoads[] = {
    {0, {0, 1, false}, true, 6},  {1, {3, 2, false}, true, 5}, {2, {4, 0, false}, true, 3},
    {3, {6, 3, false}, true, 4},  {4, {11, 4, false}, false, 2}, {5, {7, 0, false}, true, 8},
    {6, {8, 0, false}, true, 4},
};

// Ten sections of every kind in turn, the rig on the first, loaded, settled, then driving in
// gear 3 for 2 s. Answers the units on the beds (taken by their areas).
int BuildLoadedRoad(const Load& l) {
  bench::FreshEngine();
  const char* kinds[] = {"Section_Station", "Section_Steep", "Section_Gravel", "Section_Mud", "Section_Plain"};
  for (int n = 0; n < 10; ++n) bench::Place(kinds[n % 5], {5.f + 120.f * n, -1});
  Engine::Get().Frame(kStep);
  GamePlay::CategoryID = l.category;
  GamePlay::CargoAmount = l.amount;
  GameData::SetValue(GameData::Key(l.category, "_tsk"), kStage);
  GameObject* holder = RigTrial::Assemble(l.rig, {26, -0.95f, 0}, 0, false);
  GamePlay::SceneID = GamePlay::LastSceneID = SceneList::kExportNumber;
  auto* vehicle = GamePlay::GetObject<Vehicle>();
  vehicle->Brake(Vehicle::kParkingBrake);
  for (int i = 0; i < 50; ++i) Engine::Get().Frame(kStep);
  const Template* unit = Engine::Get().resources().Load<Template>(GameData::Key(l.category, "_cargo_") + std::to_string(kStage));
  std::vector<LoadBed*> beds;
  holder->GetComponentsInChildren(beds, true);
  std::vector<GameObject*> units;
  for (LoadBed* bed : beds) {
    if (!(bed->PlannedLoad > 0) || (!l.truckBed && bed->gameObject().IsDescendantOf(&vehicle->gameObject()))) continue;
    for (GameObject* o : BedLoader::Drop(*bed, *unit, l.amount - static_cast<int>(units.size()))) units.push_back(o);
  }
  for (int i = 0; i < 50; ++i) Engine::Get().Frame(kStep);
  return bench::SetOffCarrying(*vehicle, units, kStep);
}

void BM_LoadedRigStepPlatformVsBareBox2D(benchmark::State& state) {
  const Load& l = kLoads[state.range(0)];
  const int units = BuildLoadedRoad(l);
  bench::StepAgainstBare turns(kStep);
  const double ratio = turns.Run(state);
  state.counters["units"] = units;
  std::printf("category %d (truck %d, trailer %d), %d units of %d_cargo_%d: platform %.1f us, bare Box2D %.1f us, "
              "time ratio %.3f (goal <= 1.15)\n",
              l.category, l.rig.vehicle, l.rig.trailer, units, l.category, kStage, turns.PlatformMicros(), turns.BareMicros(),
              ratio);
}
BENCHMARK(BM_LoadedRigStepPlatformVsBareBox2D)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(200);

// Whole frames (one physics step each, the rig's components and its bed areas' scans included)
// under way; the heap allocations they make.
void BM_LoadedRigFrameAllocations(benchmark::State& state) {
  const Load& l = kLoads[state.range(0)];
  const int units = BuildLoadedRoad(l);
  const double perFrame = bench::AllocationsPerFrame(state, kStep);
  std::printf("category %d loaded rig frame (%d units): %.3f allocations per frame (goal 0); truck at x %.0f\n", l.category,
              units, perFrame, GamePlay::GetObject<Vehicle>()->transform().position().x);
}
BENCHMARK(BM_LoadedRigFrameAllocations)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
}  // namespace hr

BENCHMARK_MAIN();
