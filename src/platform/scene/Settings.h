#pragma once
#include <string>
#include <vector>

namespace hr {

// assets/settings.json: the build list of scenes and the engine's tuning (physics, layers, device).
// Modules read their own sections from the text.
class Settings {
 public:
  explicit Settings(const std::string& assetDir);
  const std::string& text() const { return text_; }
  const std::vector<std::string>& scenes() const { return scenes_; }
  float fixedTimestep() const { return fixedTimestep_; }
  // A text setting by key from the "strings" section; `fallback` when absent.
  std::string GetString(const std::string& key, const std::string& fallback = "") const;

 private:
  std::string text_;
  std::vector<std::string> scenes_;
  float fixedTimestep_ = 0.02f;
};

}  // namespace hr
