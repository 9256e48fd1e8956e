// Audio costs: mixing many pitched sources, generating music blocks, rendering a clip on first
// lookup. Each reports the real-time factor: seconds of sound made per second of CPU.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"

namespace hr {
namespace {

void FreshEngine() {
  Log::SetEcho(false);
  EngineConfig c;
  c.headless = true;
  Engine::Reset(c);
}

AudioClip* Clip(const std::string& name) { return Engine::Get().resources().Load<AudioClip>(name); }

void ReportRealtime(benchmark::State& state, int64_t frames) {
  state.SetItemsProcessed(frames);
  state.counters["realtime_x"] =
      benchmark::Counter(static_cast<double>(frames) / kAudioRate, benchmark::Counter::kIsRate);
}

// 16 looping engines and hums at pitches spread over 0.6..2.0, one block at a time.
void BM_Mix16PitchedSources(benchmark::State& state) {
  FreshEngine();
  const char* clips[] = {"EngineLoop", "Hydraulic", "Crane", "Wind"};
  for (int i = 0; i < 16; ++i) {
    auto* s = GameObject::Create("s" + std::to_string(i))->AddComponent<AudioSource>();
    s->clip = Clip(clips[i % 4]);
    s->loop = true;
    s->pitch = 0.6f + 1.4f * static_cast<float>(i) / 15;
    s->volume = 0.3f;
    s->Play();
  }
  std::vector<float> block(kAudioBlock);
  int64_t frames = 0;
  for (auto _ : state) {
    Mixer::Get().Render(block.data(), kAudioBlock);
    benchmark::DoNotOptimize(block.data());
    frames += kAudioBlock;
  }
  ReportRealtime(state, frames);
}
BENCHMARK(BM_Mix16PitchedSources);

// One block of a music track, from a stream kept playing (the track index is the argument).
void BM_MusicBlock(benchmark::State& state) {
  FreshEngine();
  AudioClip* clip = Clip("Music_" + std::to_string(state.range(0)));
  auto stream = clip->OpenStream();
  std::vector<float> block(kAudioBlock);
  int64_t frames = 0;
  for (auto _ : state) {
    if (stream->Read(block.data(), kAudioBlock) < kAudioBlock) stream = clip->OpenStream();
    benchmark::DoNotOptimize(block.data());
    frames += kAudioBlock;
  }
  ReportRealtime(state, frames);
}
BENCHMARK(BM_MusicBlock)->DenseRange(0, 9);

// Parsing and rendering a short clip, as the first lookup does (the 8 s wind loop is the longest).
void BM_RenderClipOnFirstLookup(benchmark::State& state, const char* name) {
  FreshEngine();
  std::string text;
  const std::string path = Engine::Get().resources().PathOf(AudioClip::kAssetKind, name);
  if (!ReadTextFile(path, text)) {
    state.SkipWithError("recipe missing");
    return;
  }
  int64_t frames = 0;
  for (auto _ : state) {
    auto clip = AudioClip::FromRecipe(text, path);
    frames += clip->frames();
    benchmark::DoNotOptimize(clip.get());
  }
  ReportRealtime(state, frames);
}
BENCHMARK_CAPTURE(BM_RenderClipOnFirstLookup, Click, "Click");
BENCHMARK_CAPTURE(BM_RenderClipOnFirstLookup, EngineLoop, "EngineLoop");
BENCHMARK_CAPTURE(BM_RenderClipOnFirstLookup, Wind, "Wind");

}  // namespace
}  // namespace hr

BENCHMARK_MAIN();
