/*
 * Turns a cutoff and Q into the five coefficients that Process applies to each sample. Set leaves
 * the delay state z1_ and z2_ alone, so a filter can be retuned mid-sound without losing its
 * signal; Clear empties that state.
 */
#include "platform/audio/Biquad.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioFormat.h"

namespace hr {

void Biquad::Set(Mode mode, float cutoffHz, float q) {
  constexpr float kPi = 3.14159265f;
  // Keep the design stable: below Nyquist, above a few Hz.
  float f = std::clamp(cutoffHz, 10.0f, kAudioRate * 0.45f);
  q = std::max(q, 0.1f);
  float w = 2 * kPi * f / kAudioRate;
  if (mode == Mode::LowPass1 || mode == Mode::HighPass1) {
    // Bilinear one-pole.
    float k = std::tan(w / 2);
    float n = 1 / (1 + k);
    a1_ = (k - 1) * n;
    // Zeroed because an earlier second-order design may have left values here.
    a2_ = 0;
    b2_ = 0;
    if (mode == Mode::LowPass1) {
      b0_ = b1_ = k * n;
    } else {
      b0_ = n;
      b1_ = -n;
    }
    return;
  }
  float cw = std::cos(w), sw = std::sin(w);
  float alpha = sw / (2 * q);
  float a0 = 1 + alpha;
  switch (mode) {
    case Mode::LowPass:
      b0_ = (1 - cw) / 2;
      b1_ = 1 - cw;
      b2_ = (1 - cw) / 2;
      break;
    case Mode::HighPass:
      b0_ = (1 + cw) / 2;
      b1_ = -(1 + cw);
      b2_ = (1 + cw) / 2;
      break;
    default:  // band pass, 0 dB peak gain
      b0_ = alpha;
      b1_ = 0;
      b2_ = -alpha;
      break;
  }
  a1_ = -2 * cw;
  a2_ = 1 - alpha;
  // Process has no a0 term, so the other five are scaled to make a0 equal 1.
  b0_ /= a0;
  b1_ /= a0;
  b2_ /= a0;
  a1_ /= a0;
  a2_ /= a0;
}

}  // namespace hr
