// Costs of the backup file and the recovery screen: writing and reading the backup record of a
// full game-variable table, and entering the recovery screen (every look's pictures are made on
// the first entry). Also how long hostile input takes to refuse: 50 MB of '[' as the preferences
// file and as a save slot's text.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "state/ReserveData.h"
#include "state/SaveData.h"

namespace hr {
namespace {

namespace fs = std::filesystem;

std::string BenchData() {
  std::string dir = (fs::temp_directory_path() / "hr-state-bench").string();
  fs::create_directories(dir);
  return dir;
}

void FreshEngine(const std::string& assetDir = "") {
  EngineConfig c;
  c.headless = true;
  c.dataDir = BenchData();
  c.assetDir = assetDir;
  Log::SetEcho(false);
  Engine::Reset(c);
}

void FillVariables() {
  for (int i = 0; i < 300; ++i) GameData::SetValue(std::to_string(i % 60) + "_v" + std::to_string(i / 60), i * 7);
  GameData::SetCash(123456);
  GameData::PlayTime = 4321.5f;
}

void BM_BackupWrite300Vars(benchmark::State& state) {
  FreshEngine();
  FillVariables();
  const std::string path = BenchData() + "/GD2024";
  for (auto _ : state)
    if (!ReserveData::FromGame().WriteFile(path)) state.SkipWithError("write failed");
}
BENCHMARK(BM_BackupWrite300Vars)->Unit(benchmark::kMicrosecond);

void BM_BackupRead300Vars(benchmark::State& state) {
  FreshEngine();
  FillVariables();
  const std::string path = BenchData() + "/GD2024";
  ReserveData::FromGame().WriteFile(path);
  for (auto _ : state) {
    auto record = ReserveData::ReadFile(path);
    if (!record) state.SkipWithError("read failed");
    else record->ApplyToGame();
  }
}
BENCHMARK(BM_BackupRead300Vars)->Unit(benchmark::kMicrosecond);

constexpr size_t kHostileBytes = 50u << 20;

// Opening the store over a damaged file: refused, moved aside, an empty store.
void BM_PrefsRefuse50MBOfBrackets(benchmark::State& state) {
  Log::SetEcho(false);
  const std::string dir = BenchData() + "/hostile-prefs";
  const std::string brackets(kHostileBytes, '[');
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir + "/prefs.json", std::ios::binary) << brackets;
    state.ResumeTiming();
    Prefs prefs(dir);
    if (!prefs.LostOnOpen()) state.SkipWithError("the damaged file was read");
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PrefsRefuse50MBOfBrackets)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SlotRefuse50MBOfBrackets(benchmark::State& state) {
  const std::string brackets(kHostileBytes, '[');
  for (auto _ : state) {
    SaveData record;
    if (SaveData::FromJson(brackets, record)) state.SkipWithError("the text was read");
  }
}
BENCHMARK(BM_SlotRefuse50MBOfBrackets)->Unit(benchmark::kMillisecond)->Iterations(3);

// The costliest shallow text that fits in the store: 1 MiB of empty arrays as the key list.
void BM_SlotRefuse1MBOfEmptyArrays(benchmark::State& state) {
  std::string text = "{\"DataKey\":[";
  while (text.size() < Prefs::kMaxFileBytes) text += "[],";
  text += "[]]}";
  for (auto _ : state) {
    SaveData record;
    if (SaveData::FromJson(text, record)) state.SkipWithError("the text was read");
  }
}
BENCHMARK(BM_SlotRefuse1MBOfEmptyArrays)->Unit(benchmark::kMillisecond)->Iterations(10);

// The first entry of a run: a fresh engine, so the pictures are rasterised inside the load.
void BM_EnterRecoverFirstTime(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    FreshEngine();
    state.ResumeTiming();
    if (!Engine::Get().scenes().LoadNow("Recover")) state.SkipWithError("Recover did not load");
    Engine::Get().Frame(1.0f / 60.0f);
  }
}
BENCHMARK(BM_EnterRecoverFirstTime)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace hr

BENCHMARK_MAIN();
