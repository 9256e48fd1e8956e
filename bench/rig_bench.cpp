// The heaviest rig (the 8×8 with the lowboy semi-trailer and its planned load) driving over 10
// generated sections: one physics step through the platform layer against the very same b2World
// stepped bare (time medians; instructions exact from callgrind), the heap allocations of a whole steady frame (the drivetrain, wheels and contacts
// included), the drawing cost of 10 sections against 1, and the peak resident memory of DriveLab
// headless with an assembled rig. Goals: step ratio at most 1.15 in time and in instructions,
// no allocation per step, drawing ratio at most 1.1, 32 MiB.
//   build/rig_bench
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "StepAgainstBare.h"
#include "ChildProcess.h"
#include "driving/RigTrial.h"
#include "driving/Vehicle.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawBatcher.h"
#include "platform/render/Graphics.h"
#include "platform/render/WorldPass.h"
#include "state/GamePlay.h"

namespace fs = std::filesystem;

namespace hr {

constexpr float kStep = 0.02f;
constexpr RigTrial::Case kHeaviest{11, 4, true};

// Ten sections of every kind in turn, the heaviest rig on the first, driving in gear 3.
Vehicle* BuildRoad() {
  bench::FreshEngine();
  const char* kinds[] = {"Section_Station", "Section_Steep", "Section_Gravel", "Section_Mud", "Section_Plain"};
  for (int n = 0; n < 10; ++n) bench::Place(kinds[n % 5], {5.f + 120.f * n, -1});
  Engine::Get().Frame(kStep);
  RigTrial::Assemble(kHeaviest, {26, -0.95f, 0}, 0);
  auto* vehicle = GamePlay::GetObject<Vehicle>();
  vehicle->Drive(3, true);
  for (int i = 0; i < 100; ++i) Engine::Get().Frame(kStep);
  return vehicle;
}

// The step through the platform against the same world stepped bare, 200 turns.
void BM_HeaviestRigStepPlatformVsBareBox2D(benchmark::State& state) {
  BuildRoad();
  bench::StepAgainstBare turns(kStep);
  const double ratio = turns.Run(state);
  std::printf("heaviest rig step: platform %.1f us, bare Box2D %.1f us, time ratio %.3f (goal <= 1.15)\n",
              turns.PlatformMicros(), turns.BareMicros(), ratio);
}
BENCHMARK(BM_HeaviestRigStepPlatformVsBareBox2D)->Unit(benchmark::kMillisecond)->Iterations(200);

// Whole frames (one physics step each, with the truck's and trailer's components) of the rig
// under way; the heap allocations each makes.
void BM_HeaviestRigFrameAllocations(benchmark::State& state) {
  Vehicle* vehicle = BuildRoad();
  const double perFrame = bench::AllocationsPerFrame(state, kStep);
  std::printf("heaviest rig frame: %.3f allocations per frame (goal 0); truck at x %.0f\n", perFrame,
              vehicle->transform().position().x);
}
BENCHMARK(BM_HeaviestRigFrameAllocations)->Unit(benchmark::kMicrosecond)->Iterations(500);

// 100 steps of the built road, through the platform layer or bare; the function callgrind counts.
[[gnu::noinline]] void StepTurns(bool bare) {
  PhysicsWorld& platform = *PhysicsWorld::Get();
  b2World& own = platform.world();
  const PhysicsSettings& s = platform.settings();
  b2ContactFilter plainFilter;
  if (bare) {
    own.SetContactListener(nullptr);
    own.SetContactFilter(&plainFilter);
  }
  for (int i = 0; i < 100; ++i) {
    if (bare) own.Step(kStep, s.velocityIterations, s.positionIterations);
    else platform.PhysicsStep(kStep);
  }
}

// Instructions inside StepTurns of this program run under callgrind with HR_RIG_STEPS set.
double CountedInstructions(const char* mode) {
  const bench::ChildRun run = bench::RunChild(
      {"/usr/bin/valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", "--toggle-collect=*StepTurns*",
       fs::read_symlink("/proc/self/exe").string()},
      {{"HR_RIG_STEPS", mode}}, true);
  std::smatch m;
  static const std::regex collected("Collected : ([0-9]+)");
  if (!run.ok || !std::regex_search(run.errText, m, collected)) return 0;
  return std::stod(m[1].str());
}

// The same comparison in instructions, exact, from callgrind (when valgrind is installed).
void BM_HeaviestRigStepInstructions(benchmark::State& state) {
  if (!fs::exists("/usr/bin/valgrind")) {
    state.SkipWithError("valgrind is not installed");
    return;
  }
  double platform = 0, bare = 0;
  for (auto _ : state) {
    platform = CountedInstructions("platform");
    bare = CountedInstructions("bare");
  }
  if (platform <= 0 || bare <= 0) {
    state.SkipWithError("callgrind run failed");
    return;
  }
  state.counters["ratio"] = platform / bare;
  std::printf("heaviest rig step: platform %.0f, bare Box2D %.0f instructions, ratio %.3f (goal <= 1.15)\n",
              platform / 100, bare / 100, platform / bare);
}
BENCHMARK(BM_HeaviestRigStepInstructions)->Iterations(1)->Unit(benchmark::kSecond);

// The world pass's preparation of a view over the heaviest rig on the first of `sections`
// sections (bench::FastestGatherMicros).
double GatherMicros(int sections) {
  bench::FreshEngine();
  for (int n = 0; n < sections; ++n) bench::Place("Section_Plain", {5.f + 120.f * n, -1});
  RigTrial::Assemble(kHeaviest, {26, -0.95f, 0}, 0);
  GameObject* eye = GameObject::Create("Camera");
  eye->transform().SetPosition({29, 1.2f, -10});
  eye->AddComponent<Camera>()->orthographicSize = 6;
  for (int i = 0; i < 3; ++i) Engine::Get().Frame(kStep);
  return bench::FastestGatherMicros();
}

// Sections off screen cost nothing to draw: 10 sections against 1 (goal: at most 1.1).
void BM_DrawTenSectionsAgainstOne(benchmark::State& state) {
  double one = 0, ten = 0;
  for (auto _ : state) {
    one = GatherMicros(1);
    ten = GatherMicros(10);
  }
  state.counters["ratio"] = ten / one;
  std::printf("drawing, 10 sections %.1f us against 1 section %.1f us: ratio %.3f (goal <= 1.1)\n", ten, one, ten / one);
}
BENCHMARK(BM_DrawTenSectionsAgainstOne)->Iterations(1)->Unit(benchmark::kMillisecond);

// DriveLab entered as a trip (the Vehicle scene assembles the heaviest rig), 10 s of driving.
void BM_DriveLabPeakMemory(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "hr-drivelab-memory";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string script = (dir / "drive.script").string();
  std::ofstream(script) << "set pref COPPA 0\nframes 2\ntap /Canvas/Play\nscene Garage\n"
                           "set play VehicleID 11\nset play TrailerID 4\nset play CategoryID 4\n"
                           "call @GamePlay:SceneCalls.LoadScene Vehicle 1\nscene Map\n"
                           "call @GamePlay:SceneCalls.LoadScene DriveLab 2\nscene DriveLab\nframes 3\n"
                           "call @Vehicle:Vehicle.Drive 3 true\nuntil pos @Vehicle x >= 45 timeout 60\nseconds 10\n";
  bench::ChildRun run;
  for (auto _ : state) {
    run = bench::RunChild({HR_HAULROAD_EXE, "--headless", "--data-dir", (dir / "data").string(), "--script", script}, {});
    if (!run.ok) {
      state.SkipWithError("haulroad with the DriveLab script failed");
      return;
    }
  }
  const double mib = static_cast<double>(run.peakKiB) / 1024.0;
  state.counters["VmHWM_MiB"] = mib;
  std::printf("DriveLab headless with the heaviest rig: peak %.1f MiB (goal <= 32)\n", mib);
}
BENCHMARK(BM_DriveLabPeakMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace hr

int main(int argc, char** argv) {
  // Child mode for callgrind: build the road, step it, count nothing else.
  if (const char* mode = std::getenv("HR_RIG_STEPS")) {
    hr::BuildRoad();
    hr::StepTurns(std::string(mode) == "bare");
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
