#pragma once
#include <cstddef>
#include <vector>

#include "platform/audio/SynthPatch.h"

namespace hr {

// A feedback delay with high-frequency loss per repeat. Memory: one delay line of the echo time.
class Echo {
 public:
  explicit Echo(const EchoSpec& spec);
  bool enabled() const { return !line_.empty(); }
  // Adds the wet signal of `in` to `out` (in and out may be the same buffer).
  void Process(const float* in, float* out, int n);

 private:
  EchoSpec spec_;
  std::vector<float> line_;
  size_t pos_ = 0;
  float lowpass_ = 0;
};

}  // namespace hr
