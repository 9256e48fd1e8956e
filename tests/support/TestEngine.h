#pragma once
// Test helpers: a fresh headless engine per test, temporary folders, running frames.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hr::test {

// A folder under the system temp dir, removed when the object goes away.
class TempDir {
 public:
  TempDir() {
    static std::atomic<int> n{0};
    path_ = (std::filesystem::temp_directory_path() /
             ("hr-test-" + std::to_string(::getpid()) + "-" + std::to_string(n++))).string();
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }
  void Write(const std::string& rel, const std::string& text) const {
    auto p = std::filesystem::path(path_) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }

 private:
  std::string path_;
};

// A fresh engine (which also resets the game's static state); `assetDir` empty = the real assets.
inline Engine& FreshEngine(const std::string& dataDir, const std::string& assetDir = "", uint64_t seed = 1) {
  EngineConfig c;
  c.headless = true;
  c.dataDir = dataDir;
  c.assetDir = assetDir;
  c.seed = seed;
  c.seeded = true;
  Log::SetEcho(false);
  Log::ClearLines();
  return Engine::Reset(c);
}

// Runs `body` in a child process, so a call that blocks for ever fails the test instead of hanging
// it. Returns body's result; false when it did not finish within `seconds`.
template <class Body>
bool FinishesWithin(unsigned seconds, Body body) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(seconds);
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline void RunFrames(int n, float dt = 1.0f / 60.0f) {
  for (int i = 0; i < n; ++i) Engine::Get().Frame(dt);
}

// Runs frames until the engine clock has advanced by `seconds`.
inline void RunSeconds(double seconds, float dt = 1.0f / 60.0f) {
  double until = Engine::Get().clock() + seconds;
  while (Engine::Get().clock() + 1e-9 < until) Engine::Get().Frame(dt);
}

}  // namespace hr::test
