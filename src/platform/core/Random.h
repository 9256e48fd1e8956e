#pragma once
#include <cstdint>

namespace hr {

// The shared, seedable random source (xoshiro128**, so sequences are the same on every platform).
class Random {
 public:
  static void Seed(uint64_t seed);
  // Float in [0, 1], both ends included.
  static float value();
  // Integer in [min, max); min when the range is empty.
  static int Range(int min, int max);
  // Float in [min, max], both ends included.
  static float Range(float min, float max);
  static uint32_t NextU32();
};

}  // namespace hr
