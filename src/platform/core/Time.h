#pragma once
#include <cstdint>

namespace hr {

// The engine clock. Reads are static so that components need no handle to the engine.
class Time {
 public:
  // Seconds of engine clock since launch.
  static float time();
  static double timeAsDouble();
  // Seconds of the current frame (the fixed step inside FixedUpdate and physics hooks).
  static float deltaTime();
  static float fixedDeltaTime();
  static uint64_t frameCount();
  // Frames per second the frame pacing aims at; 0 or below: as fast as the display allows.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace hr
