/*
 * Produces all random numbers from one file-wide state of four words, which starts from fixed
 * values until Seed replaces it. The float and integer helpers each draw once from NextU32, so
 * every such call shifts the sequence for later callers.
 */
#include "platform/core/Random.h"

namespace hr {
namespace {
uint32_t state[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
  uint64_t a = SplitMix(seed), b = SplitMix(seed);
  state[0] = static_cast<uint32_t>(a);
  state[1] = static_cast<uint32_t>(a >> 32);
  state[2] = static_cast<uint32_t>(b);
  // The low bit is forced on because an all-zero state would yield zeros for ever.
  state[3] = static_cast<uint32_t>(b >> 32) | 1u;
}

uint32_t Random::NextU32() {
  const uint32_t result = Rotl(state[1] * 5, 7) * 9;
  const uint32_t t = state[1] << 9;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = Rotl(state[3], 11);
  return result;
}

// Keeps the top 24 bits, which a float holds exactly; the largest, 16777215, gives 1.
float Random::value() { return static_cast<float>(NextU32() >> 8) / 16777215.0f; }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, since max - min can overflow an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Scales the draw into [0, span) without a division: span 6 and draw 0x80000000 give 3.
  uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
  return static_cast<int>(min + static_cast<int64_t>(r));
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace hr
