// Route search on the authored road map (assets/scenes/Map.json): the pair of nodes that makes
// the most offers (the search is exhaustive, so that pair is its worst case), and a tap's whole
// work there (search and commit). Goal: the worst pair under 1 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "map/MapManager.h"
#include "map/Node.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "state/GamePlay.h"

namespace hr {
namespace {

struct WorstPair {
  MapManager* map = nullptr;
  int32_t from = 0, to = 0;
  int64_t offers = 0;
};

WorstPair OpenMap() {
  EngineConfig c;
  c.headless = true;
  c.dataDir = (std::filesystem::temp_directory_path() / "hr-map-bench").string();
  std::filesystem::create_directories(c.dataDir);
  Log::SetEcho(false);
  Engine::Reset(c);
  WorstPair w;
  if (!Engine::Get().scenes().LoadNow("Map")) return w;
  Engine::Get().Frame(1.0f / 60);
  w.map = GameObject::FindPath("/MapManager")->GetComponent<MapManager>();
  const int32_t n = static_cast<int32_t>(w.map->NodeList.size());
  for (int32_t s = 0; s < n; ++s)
    for (int32_t t = 0; t < n; ++t) {
      if (s == t) continue;
      GamePlay::NodeID = s;
      w.map->Search(t);
      if (w.map->DetectCount > w.offers) w.offers = w.map->DetectCount, w.from = s, w.to = t;
    }
  return w;
}

void BM_RouteSearchWorstPair(benchmark::State& state) {
  WorstPair w = OpenMap();
  if (!w.map) return state.SkipWithError("the map does not load");
  GamePlay::NodeID = w.from;
  for (auto _ : state) {
    w.map->Search(w.to);
    benchmark::DoNotOptimize(w.map->DetectCount);
  }
  state.SetLabel(std::to_string(w.from) + " -> " + std::to_string(w.to) + ", " + std::to_string(w.offers) + " offers");
}
BENCHMARK(BM_RouteSearchWorstPair)->Unit(benchmark::kMicrosecond);

void BM_RouteSearchAndCommitWorstPair(benchmark::State& state) {
  WorstPair w = OpenMap();
  if (!w.map) return state.SkipWithError("the map does not load");
  GamePlay::NodeID = w.from;
  for (auto _ : state) {
    w.map->Search(w.to);
    w.map->Route();
    benchmark::DoNotOptimize(GamePlay::TrackList.data());
  }
}
BENCHMARK(BM_RouteSearchAndCommitWorstPair)->Unit(benchmark::kMicrosecond);

// Every pair once per iteration: the average tap.
void BM_RouteSearchEveryPair(benchmark::State& state) {
  WorstPair w = OpenMap();
  if (!w.map) return state.SkipWithError("the map does not load");
  const int32_t n = static_cast<int32_t>(w.map->NodeList.size());
  for (auto _ : state)
    for (int32_t s = 0; s < n; ++s)
      for (int32_t t = 0; t < n; ++t)
        if (s != t) {
          GamePlay::NodeID = s;
          w.map->Search(t);
        }
  state.counters["pairs"] = n * (n - 1);
}
BENCHMARK(BM_RouteSearchEveryPair)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hr

BENCHMARK_MAIN();
