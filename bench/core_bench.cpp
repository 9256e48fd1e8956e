// Costs of the engine core and the game-state core: the frame loop, instantiate, scene load, the
// main-slot save, heap allocations per steady frame, and process start to the first frame.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "state/GameData.h"
#include "state/GameDataManager.h"
#include "state/GamePlay.h"

#include "AllocationCounter.h"

namespace hr {

// A component with a little work in each per-frame hook, as game components have.
class BenchSpinner : public Component {
  HR_COMPONENT(BenchSpinner)

 public:
  float Speed = 10;  // degrees per second
  // The step is a fixed 0.016 s whatever the frame's time: at Speed 10, Angle grows by 0.16
  // degrees per call.
  void Update() override { Angle += Speed * 0.016f; }
  void LateUpdate() override { Tick++; }
  float Angle = 0;
  int Tick = 0;
};
// The documents written by BenchAssets refer to the type and its field by these names, so a rename
// must be made in both places.
HR_REGISTER_COMPONENT(BenchSpinner, Component) { t.Field("Speed", &BenchSpinner::Speed); }

}  // namespace hr

namespace {
using namespace hr;
namespace fs = std::filesystem;

// An asset folder with the documents the benchmarks load, under the temp dir.
const std::string& BenchAssets() {
  // The local static writes the files once, on the first call; later calls answer the same path.
  // The process id in the name keeps concurrent runs apart.
  static const std::string dir = [] {
    std::string d = (fs::temp_directory_path() / ("hr-bench-" + std::to_string(::getpid()))).string();
    fs::create_directories(d + "/scenes");
    fs::create_directories(d + "/templates");
    std::ofstream(d + "/settings.json") << R"({"scenes":["Big"],"physics":{"fixedTimestep":0.02},"strings":{}})";
    // 500 objects: 50 roots with 9 children each, three components per object.
    std::string scene = "{\"objects\":[";
    for (int r = 0; r < 50; ++r) {
      // A comma goes before each element but the first, since JSON allows no trailing one.
      scene += r ? "," : "";
      scene += "{\"name\":\"R" + std::to_string(r) + "\",\"position\":[" + std::to_string(r) + ",0,0]," +
               "\"components\":[{\"type\":\"BenchSpinner\",\"Speed\":5}],\"children\":[";
      for (int c = 0; c < 9; ++c) {
        scene += c ? "," : "";
        // Each child carries three spinners and each root one: 50 x 1 + 450 x 3 = 1400 components
        // in the scene.
        scene += "{\"name\":\"C" + std::to_string(c) + "\",\"components\":[{\"type\":\"BenchSpinner\"}," +
                 "{\"type\":\"BenchSpinner\",\"Speed\":2},{\"type\":\"BenchSpinner\"}]}";
      }
      scene += "]}";
    }
    scene += "]}";
    std::ofstream(d + "/scenes/Big.json") << scene;
    // 50 objects: a root with 7 branches of 7 leaves.
    std::string tpl = "{\"name\":\"Rig\",\"components\":[{\"type\":\"BenchSpinner\"}],\"children\":[";
    for (int b = 0; b < 7; ++b) {
      tpl += b ? "," : "";
      tpl += "{\"name\":\"B" + std::to_string(b) + "\",\"components\":[{\"type\":\"BenchSpinner\"}],\"children\":[";
      // Six leaves under each of seven branches, with the root, make 1 + 7 + 42 = 50 objects; the
      // leaves carry no components.
      for (int l = 0; l < 6; ++l) tpl += std::string(l ? "," : "") + "{\"name\":\"L" + std::to_string(l) + "\"}";
      tpl += "]}";
    }
    tpl += "]}";
    std::ofstream(d + "/templates/Rig.json") << tpl;
    return d;
  }();
  return dir;
}

// Resets the engine over the generated assets with a fixed seed. Call it before creating objects
// or loading anything, since those go through the current engine.
Engine& BenchEngine() {
  EngineConfig c;
  c.headless = true;
  c.assetDir = BenchAssets();
  c.dataDir = BenchAssets() + "/data";
  c.seeded = true;
  c.seed = 1;
  Log::SetEcho(false);
  return Engine::Reset(c);
}

void BuildObjects(int count) {
  for (int i = 0; i < count; ++i) {
    GameObject* o = GameObject::Create("O" + std::to_string(i));
    for (int k = 0; k < 3; ++k) o->AddComponent<BenchSpinner>();
  }
}

void BM_FrameLoop1000x3(benchmark::State& state) {
  Engine& e = BenchEngine();
  BuildObjects(1000);
  // Ten untimed frames keep first-frame work out of the measurement.
  for (int i = 0; i < 10; ++i) e.Frame(1.0f / 60);
  for (auto _ : state) e.Frame(1.0f / 60);
  // 1000 objects x 3 spinners: an item is one component's share of a frame, covering both its
  // Update and its LateUpdate.
  state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_FrameLoop1000x3);

// The goal is no heap allocation in a steady frame.
void BM_AllocationsPerSteadyFrame(benchmark::State& state) {
  Engine& e = BenchEngine();
  BuildObjects(1000);
  // 120 frames, 2 s of game time, let start-up work and growing containers finish before counting
  // begins.
  for (int i = 0; i < 120; ++i) e.Frame(1.0f / 60);
  long long frames = 0, allocations = 0;
  for (auto _ : state) {
    // The counter is process-wide and only grows, so the difference around Frame leaves out what
    // the benchmark loop itself allocates.
    long long before = hr::bench::Allocations();
    e.Frame(1.0f / 60);
    allocations += hr::bench::Allocations() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_AllocationsPerSteadyFrame);

void BM_Instantiate50ObjectTemplate(benchmark::State& state) {
  Engine& e = BenchEngine();
  // Loaded once ahead of the loop, so the timing covers building the objects and not reading the
  // document.
  const Template* t = e.resources().Load<Template>("Rig");
  if (!t) {
    state.SkipWithError("template Rig did not load");
    return;
  }
  for (auto _ : state) {
    GameObject* o = t->Instantiate();
    // Removal is untimed. No frame runs in this loop, so ProcessDestroys is called by hand to keep
    // copies from piling up across iterations.
    state.PauseTiming();
    GameObject::Destroy(o);
    e.ProcessDestroys();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate50ObjectTemplate);

void BM_Load500ObjectScene(benchmark::State& state) {
  Engine& e = BenchEngine();
  for (auto _ : state) {
    // The previous iteration's Big is still loaded here, so from the second iteration on the time
    // includes whatever LoadNow does to replace it.
    if (!e.scenes().LoadNow("Big")) {
      state.SkipWithError("scene Big did not load");
      return;
    }
  }
}
BENCHMARK(BM_Load500ObjectScene)->Unit(benchmark::kMillisecond);

void BM_MainSlotSave300Vars(benchmark::State& state) {
  BenchEngine();
  // Distinct keys 0_bvh to 299_bvh, with values from 0 to 299 x 7 = 2093.
  for (int i = 0; i < 300; ++i) GameData::SetValue(std::to_string(i) + "_bvh", i * 7);
  GameData::SetCash(123456);
  GameObject* o = GameObject::Create("Saver");
  auto* m = o->AddComponent<GameDataManager>();
  // Nothing changes between iterations, so each one saves the same values under the same slot
  // name.
  for (auto _ : state) m->SaveData("GD2024");
}
BENCHMARK(BM_MainSlotSave300Vars)->Unit(benchmark::kMicrosecond);

// Process start to the end of the first frame of the start-up scene, headless.
void BM_ProcessStartToFirstFrame(benchmark::State& state) {
  std::string data = BenchAssets() + "/start-data";
  for (auto _ : state) {
    // Each launch starts without the data of the one before; the removal comes ahead of t0 and
    // stays out of the time.
    fs::remove_all(data);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    // The child silences its output and becomes the game. If exec fails, _exit(127) ends it
    // without running the exit handlers or flushing the stdio buffers copied from the parent, and
    // the status check below reports the failure.
    if (pid == 0) {
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execl(HR_HAULROAD_EXE, HR_HAULROAD_EXE, "--headless", "--frames", "1", "--data-dir", data.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Taken after waitpid returns, so the time covers fork, exec and the process's shutdown as
    // well as the frame.
    auto t1 = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("haulroad --headless --frames 1 failed");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
}
// Manual time makes the benchmark report the fork-to-exit span instead of the whole loop body; the
// fixed count limits it to 20 launches.
BENCHMARK(BM_ProcessStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
