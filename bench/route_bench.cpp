// The road scene entered as a trip: the heaviest rig (truck 11 with trailer 4) assembled by the
// "Vehicle" scene, then a committed route of ten links and "Route" loaded from the map.
// Measures the entry (the load frame and the next, where the ten sections are laid, generated
// and meshed and the backdrop shown) and steady frames of the scene driven headless (drawing
// recorded, no pixels filled): time and heap allocations. Goals: entry 50 ms, frame 2 ms,
// 0 allocations per steady frame.
//   build/route_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "driving/Vehicle.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/automation/ScriptLookup.h"
#include "platform/scene/SceneManager.h"
#include "scenery/Scenery.h"
#include "scenery/TrackCreator.h"
#include "state/GameDataManager.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"

namespace hr {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// A new game with the heaviest rig assembled and standing on the map.
void OnTheMap() {
  bench::FreshEngine();
  GameObject::Create("GameDataManager")->AddComponent<GameDataManager>();
  Engine::Get().Frame(kFrame);
  GamePlay::VehicleID = 11;
  GamePlay::TrailerID = 4;
  GamePlay::CategoryID = -1;
  GamePlay::LoadScene(SceneList::kVehicle, SceneList::kVehicleNumber);
  for (int i = 0; i < 10; ++i) Engine::Get().Frame(kFrame);
}

// Commits ten links (every section kind, regions in turn; destination first) and presses Ready.
void CommitAndGo() {
  GamePlay::TargetID = 13;
  GamePlay::TrackList = {0, 1, 2, 3, 4, 5, 0, 3, 4, 1};
  GamePlay::SceneryList = {3, 3, 2, 2, 2, 1, 1, 0, 0, 0};
  GamePlay::LoadScene(SceneList::kRoute, SceneList::kRouteNumber);
}

// Road sections in the scene.
int Sections() { return static_cast<int>(ScriptLookup::ActiveComponents(TrackCreator::StaticType()).size()); }

void BM_EnterRoute(benchmark::State& state) {
  OnTheMap();
  std::vector<double> times;
  for (auto _ : state) {
    CommitAndGo();
    const auto t0 = Clock::now();
    Engine::Get().Frame(kFrame);  // the load
    Engine::Get().Frame(kFrame);  // starts: sections laid, generated, meshed; first drawing
    times.push_back(Millis(t0, Clock::now()));
    state.PauseTiming();
    GamePlay::LoadScene(SceneList::kMap, SceneList::kMapNumber);
    for (int i = 0; i < 3; ++i) Engine::Get().Frame(kFrame);
    state.ResumeTiming();
  }
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  state.counters["median_ms"] = median;
  std::printf("enter route (10 sections): median %.2f ms, fastest %.2f, slowest %.2f (goal <= 50)\n", median,
              times.front(), times.back());
}
BENCHMARK(BM_EnterRoute)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RouteFrame(benchmark::State& state) {
  OnTheMap();
  CommitAndGo();
  for (int i = 0; i < 3; ++i) Engine::Get().Frame(kFrame);
  auto* vehicle = GamePlay::GetObject<Vehicle>();
  if (!vehicle) {
    state.SkipWithError("no truck");
    return;
  }
  vehicle->Drive(3, true);
  for (int i = 0; i < 300; ++i) Engine::Get().Frame(kFrame);  // under way, backdrop faded in
  std::vector<double> times;
  times.reserve(static_cast<size_t>(state.max_iterations));  // the bench's own record allocates nothing in the loop
  long long allocations = 0, frames = 0;
  for (auto _ : state) {
    const long long before = bench::Allocations();
    const auto t0 = Clock::now();
    Engine::Get().Frame(kFrame);
    times.push_back(Millis(t0, Clock::now()));
    const long long made = bench::Allocations() - before;
    if (made > 0 && std::getenv("HR_SHOW_ALLOCS")) std::printf("frame %lld: %lld allocations\n", frames, made);
    allocations += made;
    ++frames;
  }
  double sum = 0;
  for (double t : times) sum += t;
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  state.counters["median_ms"] = median;
  std::printf("route frame: mean %.3f ms, 90th percentile %.3f ms; sections %d, trailer wheels %d, backdrops %d\n",
              sum / times.size(), times[times.size() * 9 / 10], Sections(),
              static_cast<int>(ScriptLookup::ActiveComponents(*TypeRegistry::Find("TrailerWheel")).size()),
              static_cast<int>(ScriptLookup::ActiveComponents(Scenery::StaticType()).size()));
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  std::printf("route frame: median %.3f ms (goal <= 2), %.3f allocations per frame (goal 0); truck at x %.0f\n", median,
              static_cast<double>(allocations) / static_cast<double>(frames), vehicle->transform().position().x);
}
BENCHMARK(BM_RouteFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace hr

BENCHMARK_MAIN();
