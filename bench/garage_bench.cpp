// From the tap on Play to the garage's first drawn frames, windowed on SDL's software renderer.
// Each iteration is a launch with the age question answered before (so Play leads straight to the
// garage), in a fresh engine over the real assets, with the pictures baked by the build; argument
// 0: the first garage visit, which opens with a tip, 1: a later one (the tip seen). The title
// screen is booted and settled untimed, then the release of the tap is timed through the
// frame that loads and draws the garage ("load frame") and the next one, where the garage's
// components have started and its labels show their texts ("first complete frame", the time
// reported). The window is SDL's dummy video driver unless SDL_VIDEODRIVER names another (x11
// under Xvfb); SDL_RENDER_DRIVER=software is set unless given.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Prefs.h"
#include "platform/render/Graphics.h"
#include "platform/render/PointerInput.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "state/SceneList.h"

namespace hr {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int32_t kPointer = 1000;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// A windowed engine on the title screen of a later launch, settled for half a second.
bool BootTitle(const std::string& dataDir, bool tipSeen) {
  std::filesystem::remove_all(dataDir);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  Log::SetEcho(false);
  EngineConfig c;
  c.headless = false;
  c.dataDir = dataDir;
  c.seed = 7;
  c.seeded = true;
  Engine& e = Engine::Reset(c);
  e.prefs().SetInt("COPPA", 0);
  if (tipSeen) e.prefs().SetInt("Tip", 1);
  if (!e.scenes().LoadNow(SceneList::Startup())) return false;
  for (int i = 0; i < 30; ++i) e.Frame(kFrameTime);
  return e.scenes().activeScene() == SceneList::Startup();
}

void TapPlayToGarage(benchmark::State& state) {
  const std::string dataDir = (std::filesystem::temp_directory_path() / "hr-garage-bench").string();
  double loadFrames = 0;
  int64_t n = 0;
  for (auto _ : state) {
    if (!BootTitle(dataDir, state.range(0) == 1)) return state.SkipWithError("the title screen did not boot");
    GameObject* play = GameObject::FindPath("/Canvas/Play");
    if (!play) return state.SkipWithError("no /Canvas/Play");
    const Vector2 at = play->GetComponent<RectTransform>()->ScreenCenter();
    Engine& e = Engine::Get();
    PointerInput::Get().Push({kPointer, PointerSample::Phase::Down, at});
    e.Frame(kFrameTime);

    const Clock::time_point tap = Clock::now();
    PointerInput::Get().Push({kPointer, PointerSample::Phase::Up, at});
    int frames = 0;
    while (e.scenes().activeScene() != SceneList::kGarage && frames < 10) {
      e.Frame(kFrameTime);
      ++frames;
    }
    const Clock::time_point loaded = Clock::now();
    e.Frame(kFrameTime);
    const Clock::time_point complete = Clock::now();
    if (e.scenes().activeScene() != SceneList::kGarage) return state.SkipWithError("Play did not reach the garage");
    if (frames != 1) return state.SkipWithError("the garage took more than the tap's frame to load");
    state.SetIterationTime(Seconds(tap, complete));
    loadFrames += Seconds(tap, loaded);
    ++n;
  }
  state.counters["load_frame_ms"] = n ? loadFrames / n * 1000 : 0;
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(TapPlayToGarage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(0)->Arg(1);

}  // namespace
}  // namespace hr

BENCHMARK_MAIN();
