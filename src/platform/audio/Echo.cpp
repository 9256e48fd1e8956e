/*
 * Runs a circular delay line whose length is the echo time in frames. Each slot is read,
 * low-passed, then overwritten with new input plus feedback, which stays below 1 so that repeats
 * die away.
 */
#include "platform/audio/Echo.h"

#include <algorithm>

#include "platform/audio/AudioFormat.h"

namespace hr {

Echo::Echo(const EchoSpec& spec) : spec_(spec) {
  spec_.feedback = std::clamp(spec_.feedback, 0.0f, 0.95f);
  spec_.damping = std::clamp(spec_.damping, 0.0f, 1.0f);
  size_t len = static_cast<size_t>(std::clamp(spec_.seconds, 0.0f, 2.0f) * kAudioRate);
  if (len > 0) line_.assign(len, 0.0f);
}

void Echo::Process(const float* in, float* out, int n) {
  if (line_.empty()) return;
  for (int i = 0; i < n; ++i) {
    float delayed = line_[pos_];
    // Damping: each pass through the line loses highs.
    lowpass_ += (delayed - lowpass_) * (1 - spec_.damping * 0.9f);
    // The input is read before `out` is written, which lets both share a buffer.
    line_[pos_] = in[i] + lowpass_ * spec_.feedback;
    if (++pos_ == line_.size()) pos_ = 0;
    out[i] += lowpass_ * spec_.mix;
  }
}

}  // namespace hr
