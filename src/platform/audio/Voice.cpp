/*
 * Synthesizes one note: oscillators and noise go through a filter, saturation and an amplitude
 * envelope. Start resets the state and must come before Render, which adds samples to the caller's
 * buffer until the envelope is over. Every kControl samples Render calls Control, which works out
 * pitch, cutoff and the next loudness ramp; the costly curves are thus not evaluated per sample.
 * The counters live in the voice, so a note may be rendered in pieces of any size.
 */
#include "platform/audio/Voice.h"

#include <algorithm>
#include <cmath>

namespace hr {
namespace {
constexpr float kTwoPi = 6.28318531f;
constexpr float kC4 = 261.6256f;  // Hz, the key-tracking reference

// Band-limited step correction for the saw, square and pulse edges.
float PolyBlep(float t, float dt) {
  // t is the phase since the edge and dt the phase per sample. Just after the edge the correction
  // rises from -1 to 0; just before it, below, from 0 to 1. Elsewhere it is zero.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

float Wrap(float p) { return p - std::floor(p); }

float Oscillate(Wave wave, float phase, float dt, float width) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle:
      // Runs from -1 at phase 0 up to 1 at 0.5 and back.
      return 1 - 4 * std::fabs(phase - 0.5f);
    case Wave::Saw:
      return 2 * phase - 1 - PolyBlep(phase, dt);
    case Wave::Square:
      width = 0.5f;
      [[fallthrough]];
    case Wave::Pulse: {
      float v = phase < width ? 1.0f : -1.0f;
      v += PolyBlep(phase, dt);
      // The falling edge sits at phase = width; shifting by 1 - width moves it to 0, where
      // PolyBlep expects an edge.
      v -= PolyBlep(Wrap(phase + 1 - width), dt);
      // Keep a pulse centred so narrow widths carry no offset.
      return v - (2 * width - 1);
    }
  }
  return 0;
}

Biquad::Mode ModeOf(FilterType t) {
  switch (t) {
    case FilterType::HighPass: return Biquad::Mode::HighPass;
    case FilterType::BandPass: return Biquad::Mode::BandPass;
    case FilterType::LowPass1: return Biquad::Mode::LowPass1;
    case FilterType::HighPass1: return Biquad::Mode::HighPass1;
    // None lands here too, without effect: Control and Render both skip the filter for it.
    default: return Biquad::Mode::LowPass;
  }
}
}  // namespace

// Level at t seconds after note-on, or -1 once the envelope is over, which callers must tell apart
// from a level of 0.
float Voice::EnvelopeAt(const EnvelopeSpec& env, float t, float gate) {
  auto held = [&env](float s) {
    // A first point later than 0 is reached by a ramp from silence: with (0.2, 1) first and more
    // to follow, 0.1 s gives 0.5. After the last point its level holds.
    if (!env.points.empty()) {
      // Breakpoints replace attack, decay and sustain.
      if (s <= env.points.front().time) return env.points.size() == 1 || env.points.front().time <= 0
                                                   ? env.points.front().value
                                                   : env.points.front().value * s / env.points.front().time;
      for (size_t i = 1; i < env.points.size(); ++i) {
        const auto& a = env.points[i - 1];
        const auto& b = env.points[i];
        if (s <= b.time) return b.time > a.time ? a.value + (b.value - a.value) * (s - a.time) / (b.time - a.time) : b.value;
      }
      return env.points.back().value;
    }
    // A zero attack or decay fails its test, so neither divides by zero. With attack 0.1, decay
    // 0.2 and sustain 0.5, the level at 0.2 s is 0.75.
    if (s < env.attack) return s / env.attack;
    s -= env.attack;
    if (s < env.decay) return 1 - (1 - env.sustain) * s / env.decay;
    return env.sustain;
  };
  if (t < gate) {
    float v = held(t);
    // A fully decayed percussive shape is over before its gate closes.
    bool settled = env.points.empty() ? t >= env.attack + env.decay : t >= env.points.back().time;
    if (settled && v <= 0) return -1;
    return v;
  }
  float r = t - gate;
  if (r >= env.release) return -1;
  // Release falls from the level at the moment the gate closed, so a note let go halfway through
  // its attack fades from 0.5 without a jump.
  return held(gate) * (1 - r / env.release);
}

void Voice::Start(const VoiceSpec& spec, float hz, float gate, float velocity, uint32_t seed) {
  // Only the address is kept: the spec must outlive the note.
  spec_ = &spec;
  hz_ = hz;
  gate_ = gate;
  velocity_ = velocity;
  t_ = 0;
  // Zero makes Render call Control before the first sample, which sets the increments and the
  // ramp.
  untilControl_ = 0;
  std::fill(std::begin(phase_), std::end(phase_), 0.0f);
  amp_ = 0;
  ampStep_ = 0;
  ending_ = false;
  rng_ = seed * 2654435761u + 12345u;
  // The xorshift in Noise would stay at zero forever.
  if (rng_ == 0) rng_ = 1;
  pink_[0] = pink_[1] = pink_[2] = 0;
  brown_ = 0;
  filter_.Clear();
  mode_ = ModeOf(spec.filter.type);
  driveK_ = spec.drive > 0 ? 1 + spec.drive * 9 : 0;
  // Scales the curve so that an input of 1 still comes out as 1 at any drive.
  driveNorm_ = driveK_ > 0 ? 1 / std::tanh(driveK_) : 1;
}

float Voice::Noise() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  float w = static_cast<float>(rng_) * (2.0f / 4294967296.0f) - 1;
  switch (spec_->noise.color) {
    case NoiseColor::Pink:
      // Three one-pole low-passes with staggered corners plus some raw white noise approximate the
      // pink slope.
      pink_[0] = 0.99765f * pink_[0] + w * 0.0990460f;
      pink_[1] = 0.96300f * pink_[1] + w * 0.2965164f;
      pink_[2] = 0.57000f * pink_[2] + w * 1.0526913f;
      return (pink_[0] + pink_[1] + pink_[2] + w * 0.1848f) * 0.25f;
    case NoiseColor::Brown:
      // A leaky sum of white noise: the division pulls it back towards zero so it cannot wander
      // off.
      brown_ = (brown_ + 0.02f * w) / 1.02f;
      return brown_ * 3.5f;
    default:
      return w;
  }
}

void Voice::Control() {
  const VoiceSpec& s = *spec_;
  float t = age();
  float semis = s.pitch.At(t);
  if (s.vibratoHz > 0) semis += s.vibratoSemitones * std::sin(kTwoPi * s.vibratoHz * t);
  // The bend also moves oscillators with a fixed frequency, which lets drums sweep.
  float bend = std::exp2(semis / 12);
  for (size_t i = 0; i < s.oscillators.size() && i < kMaxOscillators; ++i) {
    const OscSpec& o = s.oscillators[i];
    float base = o.fixedHz > 0 ? o.fixedHz : hz_ * std::exp2((o.semitones + o.cents / 100) / 12);
    // The cap stays under half a cycle per sample, which keeps PolyBlep's two edge zones apart.
    inc_[i] = std::min(base * bend / kRate, 0.49f);
  }
  if (s.filter.type != FilterType::None) {
    float cutoff = s.filter.cutoff.At(t);
    // One octave above the reference, tracking 1 doubles the cutoff and 0.5 raises it by about
    // 1.41.
    if (s.filter.keyTrack != 0) cutoff *= std::pow(hz_ / kC4, s.filter.keyTrack);
    if (s.filter.hasEnvelope) {
      // A finished envelope reports -1; as 0 it leaves the cutoff unscaled.
      float e = std::max(0.0f, EnvelopeAt(s.filter.envelope, t, gate_));
      cutoff *= std::exp2(s.filter.envelopeOctaves * e);
    }
    filter_.Set(mode_, cutoff, s.filter.q);
  }
  // Aims at the level one control period ahead, so the straight ramp meets the envelope when it
  // ends.
  float tNext = t + static_cast<float>(kControl) / kRate;
  float target = EnvelopeAt(s.amp, tNext, gate_);
  if (target < 0) {
    ending_ = true;  // ramp to silence over this last control period
    target = 0;
  }
  // Only dips below the full level: depth 0.5 swings between 0.5 and 1.
  if (s.tremoloHz > 0) target *= 1 - s.tremoloDepth * 0.5f * (1 + std::sin(kTwoPi * s.tremoloHz * tNext));
  target *= s.gain * velocity_;
  ampStep_ = (target - amp_) / kControl;
}

bool Voice::Render(float* out, int n) {
  if (!spec_) return false;
  const VoiceSpec& s = *spec_;
  const size_t oscs = std::min<size_t>(s.oscillators.size(), kMaxOscillators);
  const bool noise = s.noise.color != NoiseColor::None && s.noise.gain != 0;
  const bool filtered = s.filter.type != FilterType::None;
  for (int i = 0; i < n; ++i) {
    if (untilControl_ == 0) {
      // Checked only when a control period is used up, so the last ramp has reached silence.
      // Samples from here on are left untouched in the buffer.
      if (ending_) {
        spec_ = nullptr;
        return false;
      }
      Control();
      untilControl_ = kControl;
    }
    --untilControl_;
    float x = 0;
    for (size_t k = 0; k < oscs; ++k) {
      const OscSpec& o = s.oscillators[k];
      x += o.gain * Oscillate(o.wave, phase_[k], inc_[k], o.width);
      phase_[k] += inc_[k];
      // One subtraction is enough, as an increment never exceeds 0.49.
      if (phase_[k] >= 1) phase_[k] -= 1;
    }
    if (noise) x += s.noise.gain * Noise();
    if (filtered) x = filter_.Process(x);
    // Saturating before the envelope keeps the tone's colour steady while the note fades.
    if (driveK_ > 0) x = std::tanh(driveK_ * x) * driveNorm_;
    amp_ += ampStep_;
    out[i] += x * amp_;
    ++t_;
  }
  return true;
}

}  // namespace hr
