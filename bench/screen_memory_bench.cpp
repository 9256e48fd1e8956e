// Peak resident memory (VmHWM) of every screen in assets/scenes, each drawn in its own process
// for 120 frames in a 1280x720 window on SDL's software renderer. Needs a display; with none:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/screen_memory_bench
// Goal: at most 32 MiB for every screen.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace fs = std::filesystem;

namespace hr {
namespace {

constexpr double kGoalMiB = 32;

// This process's own resident set: the child's figure includes it until its exec, so it must
// stay well below the screens' (ru_maxrss is the larger of the two).
long OwnResidentKiB() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  long kib = 0;
  char line[256];
  while (f && std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmRSS:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
  if (f) std::fclose(f);
  return kib;
}

void BM_ScreenPeakMemory(benchmark::State& state, const std::string& scene) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run -s \"-screen 0 1280x720x24\"");
    return;
  }
  const std::string data = (fs::temp_directory_path() / "hr-screen-memory").string();
  bench::ChildRun run;
  for (auto _ : state) {
    fs::remove_all(data);
    run = bench::RunChild({HR_HAULROAD_EXE, "--scene", scene, "--frames", "120", "--data-dir", data},
                          {{"SDL_RENDER_DRIVER", "software"}});
    if (!run.ok) {
      state.SkipWithError(("haulroad --scene " + scene + " failed").c_str());
      return;
    }
  }
  const double mib = static_cast<double>(run.peakKiB) / 1024.0;
  state.counters["VmHWM_MiB"] = mib;
  state.counters["goal_MiB"] = kGoalMiB;
  state.counters["bench_rss_MiB"] = static_cast<double>(OwnResidentKiB()) / 1024.0;
  std::printf("%-14s VmHWM %6.1f MiB%s\n", scene.c_str(), mib, mib <= kGoalMiB ? "" : "  (over the goal)");
}

void RegisterScreens() {
  std::vector<std::string> scenes;
  for (const auto& e : fs::directory_iterator(fs::path(HR_DEFAULT_ASSET_DIR) / "scenes"))
    if (e.path().extension() == ".json") scenes.push_back(e.path().stem().string());
  std::sort(scenes.begin(), scenes.end());
  for (const std::string& s : scenes)
    benchmark::RegisterBenchmark(("BM_ScreenPeakMemory/" + s).c_str(), BM_ScreenPeakMemory, s)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
}

}  // namespace
}  // namespace hr

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  hr::RegisterScreens();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
