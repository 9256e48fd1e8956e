#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Mixer.h"
#include "platform/core/Engine.h"

namespace hr {

HR_REGISTER_COMPONENT(AudioSource, Component) {
  t.Field("clip", &AudioSource::clip);
  t.Field("volume", &AudioSource::volume);
  t.Field("pitch", &AudioSource::pitch);
  t.Field("loop", &AudioSource::loop);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
  t.Op("Play", &AudioSource::Play);
  t.Op("Stop", &AudioSource::Stop);
  t.Op("Pause", &AudioSource::Pause);
  t.Op("UnPause", &AudioSource::UnPause);
}

namespace {
constexpr float kSilentPitch = 0.01f;  // below this the source holds still and falls silent
}  // namespace

// An engine torn down without hooks still must not leave the mixer a dangling source.
AudioSource::~AudioSource() {
  if (registered_)
    if (auto* m = Engine::Get().FindModule<Mixer>()) m->Remove(this);
}

void AudioSource::OnEnable() {
  if (auto* m = Engine::Get().FindModule<Mixer>()) {
    m->Add(this);
    registered_ = true;
  }
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (registered_) {
    if (auto* m = Engine::Get().FindModule<Mixer>()) m->Remove(this);
    registered_ = false;
  }
}

void AudioSource::Begin(Playback& p, AudioClip* c, bool loopIt, float scale) {
  p.active = c != nullptr && c->frames() > 0;
  p.clip = c;
  p.pos = 0;
  p.scale = scale;
  p.lastGain = 0;  // ramps in over the first block
  p.loop = loopIt;
  p.stream.reset();
  p.blockStart = 0;
  p.blockLength = 0;
  p.streamEnded = false;
  if (p.active && c->streamed()) {
    p.stream = c->OpenStream();
    p.block.resize(kAudioBlock + 1);
  }
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;  // a disabled source cannot play
  paused_ = false;
  Begin(main_, clip, loop, 1);
}

void AudioSource::Stop() {
  paused_ = false;
  main_.active = false;
  main_.stream.reset();
  main_.pos = 0;
  shots_.clear();
}

void AudioSource::PlayWhile(bool on) {
  if (!on) Stop();
  else if (!isPlaying()) Play();
}

void AudioSource::Pause() { paused_ = main_.active; }
void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClip* shot, float volumeScale) {
  if (!shot || shot->frames() == 0 || !isActiveAndEnabled()) return;
  // Reuse an ended slot so steady one-shot use does not grow the list.
  for (Playback& p : shots_)
    if (!p.active) {
      Begin(p, shot, false, volumeScale);
      return;
    }
  shots_.emplace_back();
  Begin(shots_.back(), shot, false, volumeScale);
}

float AudioSource::time() const {
  return main_.active ? static_cast<float>(main_.pos / kAudioRate) : 0.0f;
}

size_t AudioSource::StreamBufferBytes() const {
  size_t bytes = main_.block.capacity() * sizeof(float);
  if (main_.stream) bytes += main_.stream->MemoryBytes();
  for (const Playback& p : shots_) {
    bytes += p.block.capacity() * sizeof(float);
    if (p.stream) bytes += p.stream->MemoryBytes();
  }
  return bytes;
}

// The sample at a clip frame; past the end reads 0 (or the loop's start).
float AudioSource::Sample(Playback& p, int64_t index) {
  const int64_t len = p.clip->frames();
  if (index >= len) {
    if (!p.loop) return 0;
    index -= len;
    if (p.stream) return 0;  // a streamed loop restarts cleanly from its own fade-in
  }
  if (!p.stream) return p.clip->samples()[static_cast<size_t>(index)];
  // Slide the window forward, keeping the last sample for interpolation.
  while (index >= p.blockStart + p.blockLength && !p.streamEnded) {
    int keep = p.blockLength > 0 ? 1 : 0;
    if (keep) p.block[0] = p.block[static_cast<size_t>(p.blockLength - 1)];
    p.blockStart += p.blockLength - keep;
    int got = p.stream->Read(p.block.data() + keep, kAudioBlock);
    p.blockLength = keep + got;
    if (got == 0) p.streamEnded = true;
  }
  if (index < p.blockStart || index >= p.blockStart + p.blockLength) return 0;
  return p.block[static_cast<size_t>(index - p.blockStart)];
}

bool AudioSource::MixOne(Playback& p, float* out, int frames, float gain, float step) {
  const int64_t len = p.clip->frames();
  if (step < kSilentPitch) {
    gain = 0;
    step = 0;
  }
  // Without output a sampled clip only moves its position.
  if (!out && !p.stream) {
    p.pos += static_cast<double>(step) * frames;
    p.lastGain = gain;
    if (p.pos < static_cast<double>(len)) return true;
    if (!p.loop) return false;
    p.pos = std::fmod(p.pos, static_cast<double>(len));
    return true;
  }
  // Volume changes ramp over 256 frames (6 ms) instead of stepping: no clicks or zipper noise.
  constexpr int kRamp = 256;
  const float g0 = p.lastGain, dg = (gain - p.lastGain) / kRamp;
  for (int i = 0; i < frames; ++i) {
    if (p.pos >= static_cast<double>(len)) {
      if (!p.loop) return false;
      p.pos -= static_cast<double>(len);
      if (p.stream) {  // start the piece again
        p.stream = p.clip->OpenStream();
        p.blockStart = 0;
        p.blockLength = 0;
        p.streamEnded = false;
      }
    }
    int64_t idx = static_cast<int64_t>(p.pos);
    if (!p.stream && i >= kRamp) {
      // The common case, kept tight: a sampled clip at a steady gain, away from its end.
      const float* s = p.clip->samples().data();
      const double end = static_cast<double>(len - 1);
      while (i < frames && p.pos < end) {
        idx = static_cast<int64_t>(p.pos);
        float frac = static_cast<float>(p.pos - static_cast<double>(idx));
        out[i] += gain * (s[idx] + (s[idx + 1] - s[idx]) * frac);
        p.pos += step;
        ++i;
      }
      if (i == frames) break;
      if (p.pos >= static_cast<double>(len)) {
        --i;  // the loop head wraps or ends it
        continue;
      }
      idx = static_cast<int64_t>(p.pos);
    }
    float frac = static_cast<float>(p.pos - static_cast<double>(idx));
    float a = Sample(p, idx);
    float b = frac > 0 ? Sample(p, idx + 1) : a;
    if (out) out[i] += (i < kRamp ? g0 + dg * static_cast<float>(i + 1) : gain) * (a + (b - a) * frac);
    p.pos += step;
  }
  p.lastGain = gain;
  return true;
}

void AudioSource::Mix(float* out, int frames) {
  const float step = std::clamp(pitch, 0.0f, kMaxPitch);
  const float vol = std::clamp(volume, 0.0f, 1.0f);
  if (main_.active && !paused_) {
    if (main_.clip != clip) {
      // A new clip given while playing: the old one ends, the new one waits for Play.
      main_.active = false;
      main_.stream.reset();
      main_.pos = 0;
    } else {
      main_.loop = loop;
      if (!MixOne(main_, out, frames, vol, step)) {
        main_.active = false;
        main_.stream.reset();
        main_.pos = 0;
      }
    }
  }
  for (Playback& p : shots_)
    if (p.active && !MixOne(p, out, frames, vol * p.scale, step)) {
      p.active = false;
      p.stream.reset();
    }
}

}  // namespace hr
