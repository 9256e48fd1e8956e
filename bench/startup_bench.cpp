// Headless start-up to the first frame against a bare SDL program (bench/bare/bare_sdl_start:
// SDL ready, a software renderer over a 1280x720 surface, one frame presented), as a ratio.
// Goal: at most 1.3. Wall time (medians) alternates the two programs run by run; the instruction counts
// (exact, from valgrind's callgrind, when valgrind is installed) are a second view of it.
//   build/startup_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace fs = std::filesystem;

namespace hr {
namespace {

constexpr double kGoalRatio = 1.3;

// The data folder on a memory file system where there is one: the first launch writes its
// preferences with fsync, a disk's flush time and not start-up work.
std::string DataDir() {
  const fs::path shm = "/dev/shm";
  return ((fs::is_directory(shm) ? shm : fs::temp_directory_path()) / "hr-startup-bench").string();
}

std::vector<std::string> GameRun(const std::string& data) {
  return {HR_HAULROAD_EXE, "--headless", "--frames", "1", "--data-dir", data};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The programs alternate, so a busy machine slows both alike; the ratio of medians is the one
// to read (the mean follows the slowest runs).
void BM_StartupAgainstBareSdl(benchmark::State& state) {
  const std::string data = DataDir();
  std::vector<double> game, bare;
  for (auto _ : state) {
    fs::remove_all(data);  // a first launch every time
    const bench::ChildRun g = bench::RunChild(GameRun(data));
    const bench::ChildRun b = bench::RunChild({HR_BARE_SDL_EXE});
    if (!g.ok || !b.ok) {
      state.SkipWithError(g.ok ? "bare_sdl_start failed" : "haulroad --headless --frames 1 failed");
      return;
    }
    game.push_back(g.seconds);
    bare.push_back(b.seconds);
    state.SetIterationTime(g.seconds);
  }
  const double g = Median(game), b = Median(bare);
  state.counters["haulroad_ms"] = g * 1000;
  state.counters["bare_sdl_ms"] = b * 1000;
  state.counters["ratio"] = g / b;
  state.counters["goal"] = kGoalRatio;
}
BENCHMARK(BM_StartupAgainstBareSdl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// Instructions the program runs, from callgrind's summary line; 0 when it cannot be run.
double Instructions(std::vector<std::string> args) {
  args.insert(args.begin(), {"/usr/bin/valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"});
  const bench::ChildRun run = bench::RunChild(args, {}, true);
  std::smatch m;
  static const std::regex collected("Collected : ([0-9]+)");
  if (!run.ok || !std::regex_search(run.errText, m, collected)) return 0;
  return std::stod(m[1].str());
}

void BM_StartupInstructionsAgainstBareSdl(benchmark::State& state) {
  if (!fs::exists("/usr/bin/valgrind")) {
    state.SkipWithError("valgrind is not installed");
    return;
  }
  const std::string data = DataDir();
  double game = 0, bare = 0;
  for (auto _ : state) {
    fs::remove_all(data);
    game = Instructions(GameRun(data));
    bare = Instructions({HR_BARE_SDL_EXE});
  }
  if (game <= 0 || bare <= 0) {
    state.SkipWithError("callgrind run failed");
    return;
  }
  state.counters["haulroad_Minstr"] = game / 1e6;
  state.counters["bare_sdl_Minstr"] = bare / 1e6;
  state.counters["ratio"] = game / bare;
}
BENCHMARK(BM_StartupInstructionsAgainstBareSdl)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace hr

BENCHMARK_MAIN();
