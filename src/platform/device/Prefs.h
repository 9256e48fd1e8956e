#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace hr {

// The preferences store: integers and texts by key, kept as one file in the data folder. Each
// write replaces the file atomically and keeps the previous good file as a backup copy; an
// unreadable file falls back to that copy. When neither can be read, both are moved aside (never
// deleted), the store starts empty and LostOnOpen() reports it.
class Prefs {
 public:
  explicit Prefs(const std::string& dataDirOverride);

  bool HasKey(const std::string& key) const;
  int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  void SetInt(const std::string& key, int32_t value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  // Writes the store to the device now.
  bool Save();

  bool IsInt(const std::string& key) const;
  bool LostOnOpen() const { return lostOnOpen_; }
  bool HasUnsavedChanges() const { return dirty_; }
  const std::string& dataDir() const { return dataDir_; }
  const std::string& filePath() const { return path_; }
  std::string backupPath() const { return path_ + ".bak"; }

  // The store also writes itself on pause and quit when it holds unwritten changes.
  void OnApplicationPause();
  void OnApplicationQuit();

  // The file's text for a set of values (also used to check a file in tests).
  std::string Serialize() const;
  static bool Parse(const std::string& text, std::map<std::string, std::variant<int32_t, std::string>>& out);

 private:
  void Open();
  void MoveAside(const std::string& path);

  std::string dataDir_;
  std::string path_;
  std::map<std::string, std::variant<int32_t, std::string>> values_;
  bool dirty_ = false;
  bool lostOnOpen_ = false;
};

}  // namespace hr
