#pragma once
// Worlds for benchmark programs: a fresh seeded headless engine over the real assets, and
// template instances placed in it, and the cost of preparing the main camera's view.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawBatcher.h"
#include "platform/render/Graphics.h"
#include "platform/render/WorldPass.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"

namespace hr::bench {

// Seed 7, log lines kept but not echoed; `dataDir` empty = the engine's default.
inline void FreshEngine(const std::string& dataDir = "") {
  Log::SetEcho(false);
  EngineConfig c;
  c.headless = true;
  c.seed = 7;
  c.seeded = true;
  if (!dataDir.empty()) c.dataDir = dataDir;
  Engine::Reset(c);
}

inline GameObject* Place(const char* templateName, Vector2 at) {
  GameObject* o = Engine::Get().resources().Load<Template>(templateName)->Instantiate();
  o->transform().SetPosition(at);
  return o;
}

// The world pass's preparation (culling, geometry, batching) of the main camera's view on a
// 1280 x 720 screen: microseconds per gather, the fastest of 200 runs of 100 (a gather takes
// microseconds, so a busy machine's noise swamps medians; the fastest run is the cost itself).
inline double FastestGatherMicros() {
  DrawBatcher batcher;
  std::vector<double> runs;
  for (int r = 0; r < 200; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) {
      batcher.Begin(1280, 720);
      batcher.SetView(Camera::Main()->WorldToScreenMatrix());
      Graphics::Get()->world().Gather(batcher);
      benchmark::DoNotOptimize(batcher.vertexCount());
    }
    runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 100 * 1e6);
  }
  return *std::min_element(runs.begin(), runs.end());
}

}  // namespace hr::bench
