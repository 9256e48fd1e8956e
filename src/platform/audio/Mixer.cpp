/*
 * Sums the registered sources into mono blocks and moves their playback forward. With a device,
 * Render tops up its queue; without one, PollInput advances the sources by engine time. Each
 * returns early in the other's case, so playback never advances twice in a frame.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace hr {
namespace {
struct RegisterMixer {
  RegisterMixer() {
    Engine::RegisterModule([](Engine& e) -> std::unique_ptr<EngineModule> { return std::make_unique<Mixer>(e); });
  }
} registerMixer;

constexpr int kQueueAhead = 2048;  // frames kept queued (46 ms): covers a slow frame or two

// Transparent below 0.8, then a smooth knee that never reaches 1 (a rational curve, so even a
// huge sum stays short of 1 in float).
float Limit(float x) {
  // An input of 1.0 gives over = 1 and so 0.9; 1.2 gives about 0.933.
  float a = std::fabs(x);
  if (a <= 0.8f) return x;
  float over = (a - 0.8f) / 0.2f;
  float y = 0.8f + 0.2f * over / (1 + over);
  return x < 0 ? -y : y;
}
}  // namespace

Mixer::Mixer(Engine& engine) : engine_(engine), block_(kAudioBlock, 0.0f) {
  if (!engine.config().headless) {
    device_ = std::make_unique<AudioDevice>();
    if (!device_->ok()) device_.reset();  // play on silently
  }
}

Mixer::~Mixer() = default;

Mixer& Mixer::Get() { return *Engine::Get().FindModule<Mixer>(); }

void Mixer::Add(AudioSource* s) {
  // A source listed twice would be mixed twice and run at double speed.
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void Mixer::Remove(AudioSource* s) { std::erase(sources_, s); }

void Mixer::Render(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->Mix(out, frames);
  const float master = std::clamp(masterVolume, 0.0f, 1.0f);
  // Master volume comes before the limiter, so a lower master also eases the sum out of the knee.
  for (int i = 0; i < frames; ++i) out[i] = Limit(out[i] * master);
}

void Mixer::Advance(int frames) {
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->Mix(nullptr, frames);
}

void Mixer::PollInput() {
  if (device_) return;
  owed_ += static_cast<double>(engine_.deltaTime()) * kAudioRate;
  int n = static_cast<int>(owed_);
  // The fraction carries over, so rounding does not make playback drift: 734.6 owed frames advance
  // 734 and leave 0.6.
  owed_ -= n;
  while (n > 0) {
    int chunk = std::min(n, kAudioBlock);
    Advance(chunk);
    n -= chunk;
  }
}

void Mixer::Render() {
  if (!device_) return;
  // Long frames raise the target to two frames' worth: at 0.1 s per frame, 0.2 s is kept queued.
  const int ahead = std::max(kQueueAhead, static_cast<int>(engine_.deltaTime() * kAudioRate * 2));
  while (device_->QueuedFrames() < ahead) {
    Render(block_.data(), kAudioBlock);
    device_->Queue(block_.data(), kAudioBlock);
  }
}

void Mixer::OnApplicationPause(bool paused) {
  if (!device_) return;
  // Drops blocks already rendered, so they are not heard on resume.
  if (paused) device_->ClearQueue();
  device_->SetPaused(paused);
}

}  // namespace hr
