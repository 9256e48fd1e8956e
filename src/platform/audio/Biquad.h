#pragma once

namespace hr {

// A second-order filter (direct form II transposed) with low-, high- and band-pass designs, plus
// one-pole variants for gentle 6 dB/octave slopes. Cutoff in Hz at kAudioRate.
class Biquad {
 public:
  enum class Mode { LowPass, HighPass, BandPass, LowPass1, HighPass1 };
  void Set(Mode mode, float cutoffHz, float q);
  float Process(float x) {
    float y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }
  void Clear() { z1_ = z2_ = 0; }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float z1_ = 0, z2_ = 0;
};

}  // namespace hr
