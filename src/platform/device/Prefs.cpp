#include "platform/device/Prefs.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <limits>

#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/DataFolder.h"

namespace hr {

Prefs::Prefs(const std::string& dataDirOverride) : dataDir_(DataFolder::Resolve(dataDirOverride)) {
  path_ = dataDir_ + "/prefs.json";
  Open();
}

bool Prefs::Parse(const std::string& text, std::map<std::string, std::variant<int32_t, std::string>>& out) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  out.clear();
  for (auto& [k, v] : j.items()) {
    if (v.is_number_integer()) {
      int64_t n = v.get<int64_t>();
      if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return false;
      out[k] = static_cast<int32_t>(n);
    } else if (v.is_string()) {
      out[k] = v.get<std::string>();
    } else {
      return false;
    }
  }
  return true;
}

std::string Prefs::Serialize() const {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values_) {
    if (std::holds_alternative<int32_t>(v)) j[k] = std::get<int32_t>(v);
    else j[k] = std::get<std::string>(v);
  }
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Prefs::MoveAside(const std::string& path) {
  if (!AtomicFile::Exists(path)) return;
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::string target = path + ".unreadable-" + std::to_string(stamp);
  for (int i = 1; AtomicFile::Exists(target); ++i) target = path + ".unreadable-" + std::to_string(stamp) + "-" + std::to_string(i);
  if (std::rename(path.c_str(), target.c_str()) != 0) Log::Error("prefs: cannot move " + path + " aside");
}

void Prefs::Open() {
  const std::string bak = backupPath();
  const bool mainExists = AtomicFile::Exists(path_), bakExists = AtomicFile::Exists(bak);
  std::string text;
  if (mainExists && AtomicFile::Read(path_, text) && Parse(text, values_)) return;
  if (bakExists && AtomicFile::Read(bak, text) && Parse(text, values_)) {
    if (mainExists) Log::Error("prefs: " + path_ + " is unreadable; using the backup copy");
    dirty_ = true;  // rewrite a good main file at the next write
    return;
  }
  values_.clear();
  if (!mainExists && !bakExists) return;  // first launch
  Log::Error("prefs: neither " + path_ + " nor its backup can be read; both are kept aside");
  MoveAside(path_);
  MoveAside(bak);
  lostOnOpen_ = true;
}

bool Prefs::HasKey(const std::string& key) const { return values_.count(key) != 0; }

bool Prefs::IsInt(const std::string& key) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<int32_t>(it->second);
}

int32_t Prefs::GetInt(const std::string& key, int32_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<int32_t>(it->second)) return fallback;
  return std::get<int32_t>(it->second);
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
  return std::get<std::string>(it->second);
}

void Prefs::SetInt(const std::string& key, int32_t value) {
  values_[key] = value;
  dirty_ = true;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  dirty_ = true;
}

void Prefs::DeleteKey(const std::string& key) {
  if (values_.erase(key)) dirty_ = true;
}

bool Prefs::Save() {
  if (!AtomicFile::Write(path_, Serialize(), backupPath())) {
    Log::Error("prefs: cannot write " + path_);
    return false;
  }
  dirty_ = false;
  return true;
}

void Prefs::OnApplicationPause() {
  if (dirty_) Save();
}
void Prefs::OnApplicationQuit() {
  if (dirty_) Save();
}

}  // namespace hr
