#include "platform/audio/SoundRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/Echo.h"
#include "platform/audio/Reverb.h"
#include "platform/audio/Voice.h"

namespace hr {
namespace {
int64_t Frames(float seconds) { return static_cast<int64_t>(std::llround(static_cast<double>(seconds) * kAudioRate)); }

// A rate with a whole number of cycles in `seconds` (at least one).
float WholePeriods(float hz, float seconds) {
  if (hz <= 0) return hz;
  return std::max(1.0f, std::round(hz * seconds)) / seconds;
}

// Tunes a looping layer so every oscillator, vibrato and tremolo repeats exactly at the loop
// point; offsets become fixed rates so detuned oscillators are snapped on their own.
SoundLayer SnapToLoop(const SoundLayer& in, float seconds) {
  SoundLayer l = in;
  if (!l.voice.pitch.IsConstant()) return l;  // a gliding pitch has no period
  float bend = std::exp2(l.voice.pitch.At(0) / 12);
  for (OscSpec& o : l.voice.oscillators) {
    float hz = o.fixedHz > 0 ? o.fixedHz : l.hz * std::exp2((o.semitones + o.cents / 100) / 12);
    o.fixedHz = WholePeriods(hz * bend, seconds) / bend;
    o.semitones = 0;
    o.cents = 0;
  }
  l.voice.vibratoHz = WholePeriods(l.voice.vibratoHz, seconds);
  l.voice.tremoloHz = WholePeriods(l.voice.tremoloHz, seconds);
  return l;
}

float TailSeconds(const SoundRecipe& r) {
  float tail = 0;
  if (r.echo.seconds > 0 && r.echo.feedback > 0)
    tail = std::max(tail, r.echo.seconds * std::log(0.001f) / std::log(std::max(r.echo.feedback, 0.05f)));
  else if (r.echo.seconds > 0)
    tail = r.echo.seconds;
  if (r.reverb.size > 0) tail = std::max(tail, 0.5f + 2.0f * r.reverb.size);
  return std::min(tail, 4.0f);
}
}  // namespace

std::vector<float> SoundRenderer::Render(const SoundRecipe& recipe) {
  const int64_t loopFrames = recipe.loop ? Frames(recipe.length) : 0;
  const int64_t fade = recipe.loop ? std::min(Frames(recipe.crossfade), loopFrames / 2) : 0;
  int64_t total = 0;
  if (recipe.length > 0) {
    total = Frames(recipe.length) + fade;
  } else {
    float end = 0;
    for (const SoundLayer& l : recipe.layers) end = std::max(end, l.start + l.duration + l.voice.amp.release);
    total = Frames(std::min(end + TailSeconds(recipe), kMaxClipSeconds));
  }
  total = std::max<int64_t>(total, 1);
  std::vector<float> dry(static_cast<size_t>(total), 0.0f);

  uint32_t seed = 1;
  for (const SoundLayer& in : recipe.layers) {
    SoundLayer layer = recipe.loop ? SnapToLoop(in, recipe.length) : in;
    Voice v;
    v.Start(layer.voice, layer.hz, layer.duration, layer.velocity, seed++);
    for (int64_t at = Frames(layer.start); at < total;) {
      int n = static_cast<int>(std::min<int64_t>(kAudioBlock, total - at));
      if (!v.Render(dry.data() + at, n)) break;
      at += n;
    }
  }

  std::vector<float> out = dry;
  Echo echo(recipe.echo);
  Reverb reverb(recipe.reverb);
  if (echo.enabled()) echo.Process(dry.data(), out.data(), static_cast<int>(total));
  if (reverb.enabled()) reverb.Process(dry.data(), out.data(), static_cast<int>(total));

  // Remove any DC offset (asymmetric waves, noise drift): a 10 Hz one-pole high-pass.
  const float r = 1 - 6.2832f * 10 / kAudioRate;
  float px = 0, py = 0;
  for (float& s : out) {
    float y = s - px + r * py;
    px = s;
    py = y;
    s = y;
  }

  if (recipe.loop) {
    // Blend the run-on past the loop end into the head (equal power), then cut at the loop end.
    for (int64_t i = 0; i < fade; ++i) {
      float w = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
      float in = std::sin(w * 1.5707963f), outW = std::cos(w * 1.5707963f);
      out[i] = out[i] * in + out[loopFrames + i] * outW;
    }
    out.resize(static_cast<size_t>(loopFrames));
  } else {
    // Without a length, trailing silence goes; with one the clip keeps it (a beep and its pause)
    // and ends with a 3 ms fade in case the length cuts a sound short.
    if (recipe.length <= 0) {
      size_t end = out.size();
      while (end > 1 && std::fabs(out[end - 1]) < 1e-5f) --end;
      out.resize(end);
    }
    size_t f = std::min<size_t>(out.size(), kAudioRate * 3 / 1000);
    for (size_t i = 0; i < f; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(f);
  }

  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  if (peak > 0) {
    float k = recipe.peak / peak;
    for (float& s : out) s *= k;
  }
  return out;
}

}  // namespace hr
