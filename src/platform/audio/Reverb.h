#pragma once
#include <cstddef>
#include <vector>

#include "platform/audio/SynthPatch.h"

namespace hr {

// A small mono room: four damped feedback combs in parallel into two all-pass diffusers.
// Memory: about 7000 samples.
class Reverb {
 public:
  explicit Reverb(const ReverbSpec& spec);
  bool enabled() const { return enabled_; }
  // Adds the wet signal of `in` to `out` (in and out may be the same buffer).
  void Process(const float* in, float* out, int n);

 private:
  struct Line {
    std::vector<float> buf;
    size_t pos = 0;
    float store = 0;
  };
  bool enabled_ = false;
  float feedback_ = 0, damp_ = 0, mix_ = 0;
  Line combs_[4];
  Line allpasses_[2];
};

}  // namespace hr
