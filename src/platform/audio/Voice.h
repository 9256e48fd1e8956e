#pragma once
#include <cstdint>

#include "platform/audio/Biquad.h"
#include "platform/audio/SynthPatch.h"

namespace hr {

// One sounding note of a voice recipe: oscillators and noise through a filter, shaped by the
// amplitude envelope. Used by clip rendering (one note per layer) and by the music sequencer
// (one per played note). The recipe it is given must outlive the voice.
class Voice {
 public:
  // hz: the note's frequency; gate: seconds the note is held before its release; velocity 0..1.
  void Start(const VoiceSpec& spec, float hz, float gate, float velocity, uint32_t seed);
  // Adds up to n samples into out. False once the note has died away (nothing more to add).
  bool Render(float* out, int n);
  bool active() const { return spec_ != nullptr; }
  // Seconds since note-on.
  float age() const { return static_cast<float>(t_) / kRate; }
  // Ends the note now (voice stealing); the next Render adds nothing.
  void Kill() { spec_ = nullptr; }

  // Amplitude envelope level at `t` seconds for a note held `gate` seconds; negative once over.
  static float EnvelopeAt(const EnvelopeSpec& env, float t, float gate);

 private:
  static constexpr int kRate = 44100;
  static constexpr int kControl = 16;  // samples between control updates (pitch, envelope, filter)
  void Control();
  float Noise();

  const VoiceSpec* spec_ = nullptr;
  float hz_ = 0, gate_ = 0, velocity_ = 1;
  int64_t t_ = 0;  // samples since note-on
  int untilControl_ = 0;
  float phase_[kMaxOscillators] = {};
  float inc_[kMaxOscillators] = {};  // cycles per sample
  float amp_ = 0, ampStep_ = 0;      // linear ramp toward the next control point
  bool ending_ = false;
  uint32_t rng_ = 1;
  float pink_[3] = {}, brown_ = 0;
  Biquad filter_;
  Biquad::Mode mode_ = Biquad::Mode::LowPass;
  float driveK_ = 0, driveNorm_ = 1;
};

}  // namespace hr
