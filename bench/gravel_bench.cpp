// The gravel load on the 6×4 tipper (truck 6), the game's largest number of bodies, driving in
// gear 3 over 10 generated sections: rocks of a gravel template set loose in layers inside the
// tipping body, settled and taken by its area, as the hopper's rocks are. One physics step
// through the platform layer against the very same b2World stepped bare (time medians), the heap
// allocations and the time of whole steady frames, and how the step grows with the number of
// rocks (index 0's rock, 10 to 80). Goals: ratio at most 1.15, no allocation per frame, a frame
// at most 2 ms.
//   build/gravel_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "StepAgainstBare.h"
#include "UnderWay.h"
#include "cargo/Cargo.h"
#include "driving/LoadBed.h"
#include "driving/RigTrial.h"
#include "driving/Vehicle.h"
#include "driving/VehicleManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"

namespace hr {
namespace {

constexpr float kStep = 0.02f;
constexpr int32_t kCategory = 3;
constexpr RigTrial::Case kTipper{6, 0, false};
constexpr float kGap = 0.04f;  // units between rocks as they are set down

struct Load {
  int32_t index;  // the gravel template, 3_cargo_<index>
  int32_t rocks;
};

// The largest order (index 5: 36 rocks), then index 0's rock in growing numbers.
const Load kLoads[] = {{5, 36}, {0, 10}, {0, 20}, {0, 40}, {0, 80}};

// Sets `count` rocks loose under the vehicle holder in rows inside the bed's area, from its rear
// and its deck upwards; rows above the body's sides settle into it or spill. (BedLoader stops at
// the rows whose middle lies in the area, 45 of index 0's rocks: the sweep goes past that.)
std::vector<GameObject*> Pour(const LoadBed& bed, const Template& rock, int count) {
  const float d = 2 * rock.root().GetComponent<CircleCollider2D>()->Radius + kGap;
  const Vector2 size = bed.gameObject().GetComponent<BoxCollider2D>()->Size;
  const int perRow = std::max(1, static_cast<int>(std::floor((size.x - kGap) / d)));
  const Transform& area = bed.gameObject().transform();
  std::vector<GameObject*> out;
  for (int i = 0; i < count; ++i) {
    const int row = i / perRow, column = i % perRow;
    const Vector3 at = area.TransformPoint({-size.x / 2 + kGap + d * (column + 0.5f), -size.y / 2 + d * (row + 0.5f), 0});
    GameObject* o = rock.Instantiate(VehicleManager::Holder());
    o->transform().SetPosition(at);
    out.push_back(o);
  }
  return out;
}

// Ten sections of every kind in turn, the tipper on the first; the rocks poured in the loading
// yard, settled, then 2 s of driving in gear 3. Answers the rocks the body's area holds.
int BuildGravelRoad(const Load& l) {
  bench::FreshEngine();
  const char* kinds[] = {"Section_Station", "Section_Steep", "Section_Gravel", "Section_Mud", "Section_Plain"};
  for (int n = 0; n < 10; ++n) bench::Place(kinds[n % 5], {5.f + 120.f * n, -1});
  Engine::Get().Frame(kStep);
  GamePlay::CategoryID = kCategory;
  GamePlay::CargoAmount = l.rocks;
  GameData::SetValue(GameData::Key(kCategory, "_tsk"), l.index);
  const GameObject* holder = RigTrial::Assemble(kTipper, {26, -0.95f, 0}, 0, false);
  GamePlay::SceneID = GamePlay::LastSceneID = SceneList::kExportNumber;
  auto* vehicle = GamePlay::GetObject<Vehicle>();
  vehicle->Brake(Vehicle::kParkingBrake);
  for (int i = 0; i < 50; ++i) Engine::Get().Frame(kStep);
  const Template* rock = Engine::Get().resources().Load<Template>(GameData::Key(kCategory, "_cargo_") + std::to_string(l.index));
  const LoadBed* bed = holder->GetComponentInChildren<LoadBed>(true);
  const std::vector<GameObject*> rocks = Pour(*bed, *rock, l.rocks);
  for (int i = 0; i < 150; ++i) Engine::Get().Frame(kStep);
  return bench::SetOffCarrying(*vehicle, rocks, kStep);
}

void BM_GravelStepPlatformVsBareBox2D(benchmark::State& state) {
  const Load& l = kLoads[state.range(0)];
  const int taken = BuildGravelRoad(l);
  bench::StepAgainstBare turns(kStep);
  const double ratio = turns.Run(state);
  state.counters["rocks"] = taken;
  std::printf("truck 6, %d of %d rocks of 3_cargo_%d on the body: platform %.1f us, bare Box2D %.1f us, "
              "time ratio %.3f (goal <= 1.15)\n",
              taken, l.rocks, l.index, turns.PlatformMicros(), turns.BareMicros(), ratio);
}
BENCHMARK(BM_GravelStepPlatformVsBareBox2D)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(200);

// Whole frames (one physics step each, the truck's components and the body's area included)
// under way: the heap allocations they make and their mean time.
void BM_GravelFrame(benchmark::State& state) {
  const Load& l = kLoads[state.range(0)];
  const int taken = BuildGravelRoad(l);
  const auto t0 = std::chrono::steady_clock::now();
  const double perFrame = bench::AllocationsPerFrame(state, kStep);
  const double ms = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() * 1e3 /
                    static_cast<double>(state.iterations());
  state.counters["frame_ms"] = ms;
  std::printf("truck 6 with %d rocks of 3_cargo_%d: frame %.3f ms mean (goal <= 2), %.3f allocations per frame "
              "(goal 0); truck at x %.0f\n",
              taken, l.index, ms, perFrame, GamePlay::GetObject<Vehicle>()->transform().position().x);
}
BENCHMARK(BM_GravelFrame)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
}  // namespace hr

BENCHMARK_MAIN();
