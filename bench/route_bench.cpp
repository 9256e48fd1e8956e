// The road scene entered as a trip: the heaviest rig (truck 11 with trailer 4) assembled by the
// "Vehicle" scene, then a committed route of ten links and "Route" loaded from the map.
// Measures the entry (the load frame and the next, where the ten sections are laid, generated
// and meshed and the backdrop shown) and steady frames of the scene driven headless at night
// (overlay on, headlights on, the cab panel shown, exhaust smoke; drawing recorded, no pixels
// filled): time and heap allocations, and the world pass's drawing preparation with ten links
// against one. Goals: entry 50 ms, frame 2 ms, 0 allocations per steady frame, ratio 1.1.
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
#include "state/GameData.h"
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

// A new game at night (clock 1500: full night) with the heaviest rig assembled and standing on
// the map.
void OnTheMap() {
  bench::FreshEngine();
  GameObject::Create("GameDataManager")->AddComponent<GameDataManager>();
  Engine::Get().Frame(kFrame);
  GameData::SetValue("dtm", 1500);
  GamePlay::VehicleID = 11;
  GamePlay::TrailerID = 4;
  GamePlay::CategoryID = -1;
  GamePlay::LoadScene(SceneList::kVehicle, SceneList::kVehicleNumber);
  for (int i = 0; i < 10; ++i) Engine::Get().Frame(kFrame);
}

// Commits the last `links` of ten links (every section kind, regions in turn; destination
// first) and presses Ready.
void CommitAndGo(int links = 10) {
  const std::vector<int32_t> tracks = {0, 1, 2, 3, 4, 5, 0, 3, 4, 1}, regions = {3, 3, 2, 2, 2, 1, 1, 0, 0, 0};
  GamePlay::TargetID = 13;
  GamePlay::TrackList.assign(tracks.end() - links, tracks.end());
  GamePlay::SceneryList.assign(regions.end() - links, regions.end());
  GamePlay::LoadScene(SceneList::kRoute, SceneList::kRouteNumber);
}

// On the road of `links` links, under way in gear 3 with the headlights on, the backdrop faded in.
Vehicle* UnderWay(int links) {
  OnTheMap();
  CommitAndGo(links);
  for (int i = 0; i < 3; ++i) Engine::Get().Frame(kFrame);
  auto* vehicle = GamePlay::GetObject<Vehicle>();
  if (!vehicle) return nullptr;
  vehicle->Light(true);
  vehicle->Drive(3, true);
  for (int i = 0; i < 300; ++i) Engine::Get().Frame(kFrame);
  return vehicle;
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
  Vehicle* vehicle = UnderWay(10);
  if (!vehicle) {
    state.SkipWithError("no truck");
    return;
  }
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
  std::printf("route frame: median %.3f ms (goal <= 2), %.3f allocations per frame (goal 0); truck at x %.0f, night "
              "level %d, headlight %s\n",
              median, static_cast<double>(allocations) / static_cast<double>(frames), vehicle->transform().position().x,
              GamePlay::BlackoutColor.a, vehicle->VehicleLight && vehicle->VehicleLight->activeSelf() ? "on" : "off");
}
BENCHMARK(BM_RouteFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The world pass's preparation of the road's view on `links` links (bench::FastestGatherMicros).
double GatherMicros(int links) { return UnderWay(links) ? bench::FastestGatherMicros() : 0; }

// Sections off screen cost nothing to draw: ten links against one (goal: at most 1.1).
void BM_RouteDrawTenAgainstOne(benchmark::State& state) {
  double one = 0, ten = 0;
  for (auto _ : state) {
    one = GatherMicros(1);
    ten = GatherMicros(10);
  }
  if (one <= 0 || ten <= 0) {
    state.SkipWithError("no truck");
    return;
  }
  state.counters["ratio"] = ten / one;
  std::printf("route drawing, 10 links %.1f us against 1 link %.1f us: ratio %.3f (goal <= 1.1)\n", ten, one, ten / one);
}
BENCHMARK(BM_RouteDrawTenAgainstOne)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hr

BENCHMARK_MAIN();
