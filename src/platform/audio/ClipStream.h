#pragma once
#include <cstddef>

namespace hr {

// A clip generated while it plays: each Read makes the next frames.
class ClipStream {
 public:
  virtual ~ClipStream() = default;
  // Writes up to `frames` mono samples; fewer (down to 0) once the clip has ended.
  virtual int Read(float* out, int frames) = 0;
  // Bytes the stream holds for playing (voices, effect lines, one block): stays constant.
  virtual size_t MemoryBytes() const = 0;
};

}  // namespace hr
