// What the running program costs, for scripts that measure it against the browser build: the
// CPU time of the whole process.
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/automation/ScriptRunner.h"

namespace hr {
namespace {

using A = const ScriptArgs&;

struct ProcessCommands {
  ProcessCommands() {
    // CPU seconds (user and system) of every thread of the process so far, the software
    // rasteriser's threads included: "12.345".
    ScriptRunner::RegisterValue("cpu", {0, 0, "SECONDS"}, [](A, std::string& v) {
      timespec t{};
      if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return v = "unknown", true;
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9);
      v = buf;
      return true;
    });
  }
} processCommands;

}  // namespace
}  // namespace hr
