/*
 * Reads settings.json once, keeps its text for later lookups and extracts the scene list and the
 * physics step. A missing or malformed file is logged and leaves the defaults.
 */
#include "platform/scene/Settings.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/scene/Resources.h"

namespace hr {

Settings::Settings(const std::string& assetDir) {
  std::string file = assetDir + "/settings.json";
  if (!ReadTextFile(file, text_)) {
    Log::Error(file + ": missing; no scenes can be loaded");
    // An empty object keeps text() parseable for its readers.
    text_ = "{}";
    return;
  }
  // The false turns exceptions off: bad JSON comes back as a discarded value.
  auto j = nlohmann::json::parse(text_, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error(file + ": not valid JSON");
    text_ = "{}";
    return;
  }
  if (auto s = j.find("scenes"); s != j.end() && s->is_array())
    for (auto& n : *s)
      if (n.is_string()) scenes_.push_back(n.get<std::string>());
  if (auto p = j.find("physics"); p != j.end() && p->is_object() && p->contains("fixedTimestep") &&
                                  (*p)["fixedTimestep"].is_number())
    fixedTimestep_ = (*p)["fixedTimestep"].get<float>();
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
  // Parses the kept text on every call, so callers should hold on to the result.
  auto j = nlohmann::json::parse(text_, nullptr, false);
  if (j.is_object() && j.contains("strings") && j["strings"].is_object() && j["strings"].contains(key) &&
      j["strings"][key].is_string())
    return j["strings"][key].get<std::string>();
  return fallback;
}

}  // namespace hr
