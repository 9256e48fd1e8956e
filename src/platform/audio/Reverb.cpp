#include "platform/audio/Reverb.h"

#include <algorithm>

namespace hr {
namespace {
// Mutually prime lengths in samples at 44.1 kHz, so the combs' echoes do not line up.
constexpr size_t kCombLengths[4] = {1116, 1277, 1422, 1557};
constexpr size_t kAllpassLengths[2] = {556, 341};
}  // namespace

Reverb::Reverb(const ReverbSpec& spec) {
  enabled_ = spec.size > 0 && spec.mix > 0;
  if (!enabled_) return;
  feedback_ = 0.7f + 0.28f * std::clamp(spec.size, 0.0f, 1.0f);
  damp_ = std::clamp(spec.damping, 0.0f, 1.0f) * 0.6f;
  mix_ = spec.mix;
  for (int i = 0; i < 4; ++i) combs_[i].buf.assign(kCombLengths[i], 0.0f);
  for (int i = 0; i < 2; ++i) allpasses_[i].buf.assign(kAllpassLengths[i], 0.0f);
}

void Reverb::Process(const float* in, float* out, int n) {
  if (!enabled_) return;
  for (int i = 0; i < n; ++i) {
    float x = in[i] * 0.2f;  // the combs add up: keep the sum near unity
    float sum = 0;
    for (Line& c : combs_) {
      float y = c.buf[c.pos];
      c.store = y * (1 - damp_) + c.store * damp_;
      c.buf[c.pos] = x + c.store * feedback_;
      if (++c.pos == c.buf.size()) c.pos = 0;
      sum += y;
    }
    for (Line& a : allpasses_) {
      float b = a.buf[a.pos];
      a.buf[a.pos] = sum + b * 0.5f;
      if (++a.pos == a.buf.size()) a.pos = 0;
      sum = b - sum;
    }
    out[i] += sum * mix_;
  }
}

}  // namespace hr
