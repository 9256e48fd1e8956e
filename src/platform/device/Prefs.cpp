/*
 * Keeps typed values in memory and mirrors them to one JSON file. Opening tries the main file,
 * then the backup; setters change only the map and mark it dirty until Save succeeds. fileIsGood_
 * ties loading to saving: it is set once the main file has been read or written, and only then may
 * Save turn that file into the backup.
 */
#include "platform/device/Prefs.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <limits>

#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/DataFolder.h"
#include "platform/core/JsonNesting.h"

namespace hr {

Prefs::Prefs(const std::string& dataDirOverride) : dataDir_(DataFolder::Resolve(dataDirOverride)) {
  path_ = dataDir_ + "/prefs.json";
  Open();
}

bool Prefs::Parse(const std::string& text, std::map<std::string, std::variant<int32_t, std::string>>& out,
                  std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  std::string nesting;
  // Depth is checked on the raw text, so overly nested input is refused before the JSON parser
  // sees it.
  if (!JsonNesting::Within(text, JsonNesting::kMaxDepth, &nesting)) return fail(nesting);
  // With exceptions turned off, malformed text gives a discarded value instead of a throw.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return fail("not JSON");
  if (!j.is_object()) return fail("not a JSON object");
  // From here on a bad entry leaves `out` partly filled, which is why Open clears values_ when
  // neither file loads.
  out.clear();
  for (auto& [k, v] : j.items()) {
    if (v.is_number_integer()) {
      int64_t n = v.get<int64_t>();
      if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        return fail("\"" + k + "\" is outside the 32-bit range");
      out[k] = static_cast<int32_t>(n);
    } else if (v.is_string()) {
      out[k] = v.get<std::string>();
    } else {
      // One value of another kind, such as true or 1.5, refuses the whole file; skipping it would
      // lose it at the next save.
      return fail("\"" + k + "\" is neither an integer nor a text");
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
  // Bytes that are not valid UTF-8 are written as the replacement character; the library's default
  // handler would throw and the save would be lost.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Prefs::MoveAside(const std::string& path) {
  if (!AtomicFile::Exists(path)) return;
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::string target = path + ".unreadable-" + std::to_string(stamp);
  // rename would overwrite an existing target, so a second file kept within the same second gets
  // "-1", the next "-2".
  for (int i = 1; AtomicFile::Exists(target); ++i) target = path + ".unreadable-" + std::to_string(stamp) + "-" + std::to_string(i);
  if (std::rename(path.c_str(), target.c_str()) != 0) Log::Error("prefs: cannot move " + path + " aside");
  else Log::Error("prefs: kept " + path + " as " + target);
}

bool Prefs::Load(const std::string& path, std::string& error) {
  std::string text;
  return AtomicFile::Read(path, text, kMaxFileBytes, &error) && Parse(text, values_, &error);
}

void Prefs::Open() {
  const std::string bak = backupPath();
  const bool mainExists = AtomicFile::Exists(path_), bakExists = AtomicFile::Exists(bak);
  std::string mainError, bakError;
  if (mainExists && Load(path_, mainError)) {
    fileIsGood_ = true;
    return;
  }
  if (mainExists) Log::Error("prefs: " + path_ + " is unreadable: " + mainError);
  if (bakExists && Load(bak, bakError)) {
    // The damaged file is kept aside, and the backup copy stays as it is until a good file has
    // been written over the main path.
    if (mainExists) {
      Log::Error("prefs: using the backup copy " + bak);
      MoveAside(path_);
    }
    dirty_ = true;  // rewrite a good main file at the next write
    return;
  }
  values_.clear();
  if (!mainExists && !bakExists) return;  // first launch
  if (bakExists) Log::Error("prefs: the backup copy " + bak + " is unreadable: " + bakError);
  Log::Error("prefs: neither " + path_ + " nor its backup can be read; both are kept aside");
  // One of the two may not exist here; MoveAside returns quietly for it.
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
  // There is no conversion between kinds: a key holding the text "5" gives the fallback here.
  if (it == values_.end() || !std::holds_alternative<int32_t>(it->second)) return fallback;
  return std::get<int32_t>(it->second);
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
  return std::get<std::string>(it->second);
}

void Prefs::SetInt(const std::string& key, int32_t value) {
  // Assignment also replaces the kind, so a key that held a text is an integer from now on.
  values_[key] = value;
  dirty_ = true;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  dirty_ = true;
}

void Prefs::DeleteKey(const std::string& key) {
  // Erasing an absent key changes nothing, so it causes no write on pause or quit.
  if (values_.erase(key)) dirty_ = true;
}

bool Prefs::Save() {
  const std::string text = Serialize();
  // Checked before the disk is touched. Exactly 1048576 bytes still pass, as they do when read
  // back.
  if (text.size() > kMaxFileBytes) {
    Log::Error("prefs: not written: the store takes " + std::to_string(text.size()) + " bytes, over the limit of " +
               std::to_string(kMaxFileBytes) + "; " + path_ + " stays as it was");
    return false;
  }
  std::string error;
  // After a recovery from the backup fileIsGood_ is false, so the first write passes no backup
  // path and that copy survives until a good main file exists.
  if (!AtomicFile::Write(path_, text, fileIsGood_ ? backupPath() : "", &error)) {
    Log::Error("prefs: not written: " + error);
    return false;
  }
  fileIsGood_ = true;
  // Cleared only after success, so a failed save is tried again on pause or quit.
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
