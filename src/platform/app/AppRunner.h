#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Engine.h"

namespace hr {

struct RunOptions {
  EngineConfig engine;
  std::string startScene;  // empty: the first scene of the build list
  int64_t frames = -1;     // headless: frames to run; -1 = until the game quits
  std::string script;      // automation script file
  bool listTypes = false;  // print the registered types instead of running
};

// Runs the game: headless (fixed frame time, no window or audio device) or in a window with real
// time and frame pacing. Sends the quit notification when the run ends. Returns the exit code.
class AppRunner {
 public:
  static int Run(const RunOptions& options);
  // Parses the command line; false (with a message) on a bad option.
  static bool ParseArgs(int argc, char** argv, RunOptions& out, std::string& error);
  static const char* Usage();
};

}  // namespace hr
