#pragma once
// A windowed engine on SDL's dummy video driver (no display needed; its renderer is SDL's
// software one). Tests go back to a headless engine when done.
#include <cstdlib>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hr::test {

inline Engine& DummyWindowEngine(const std::string& dataDir) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EngineConfig c;
  c.headless = false;
  c.dataDir = dataDir;
  Log::SetEcho(false);
  return Engine::Reset(c);
}

}  // namespace hr::test
