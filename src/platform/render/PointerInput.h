#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace hr {

// Raw pointer samples of one frame, filled by the window (mouse as pointer 0, each touch finger
// its own id from 1) and by automation (ids from 1000), read and cleared by the UI in its
// PollInput. Positions are window pixels, origin lower-left, y up.
struct PointerSample {
  enum class Phase : uint8_t { Down, Move, Up, Cancel };
  int32_t pointerId = 0;
  Phase phase = Phase::Move;
  Vector2 position;
};

class PointerInput {
 public:
  // The current engine's queue: owned by its drawing service (Graphics::pointerInput()), so an
  // engine reset starts with an empty queue.
  static PointerInput& Get();
  void Push(const PointerSample& s) { samples_.push_back(s); }
  // Hands the queued samples to the caller and empties the queue.
  std::vector<PointerSample> Take() { return std::exchange(samples_, {}); }
  void Clear() { samples_.clear(); }

 private:
  std::vector<PointerSample> samples_;
};

}  // namespace hr
