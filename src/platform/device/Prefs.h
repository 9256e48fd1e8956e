#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace hr {

// The preferences store: integers and texts by key, kept as one file in the data folder. Each
// write replaces the file atomically and keeps the previous good file as a backup copy: the
// backup only ever receives a file that was read or written successfully. An unreadable file is
// moved aside (never deleted) and the store falls back to that copy. When neither can be read,
// both are moved aside, the store starts empty and LostOnOpen() reports it. Reading and writing
// share one size limit, so the store never writes a file it would refuse to read.
class Prefs {
 public:
  // Bytes of the file, both ways. A few hundred game variables in two slots take tens of kB.
  static constexpr size_t kMaxFileBytes = 1u << 20;

  explicit Prefs(const std::string& dataDirOverride);

  bool HasKey(const std::string& key) const;
  int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  void SetInt(const std::string& key, int32_t value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  // Writes the store to the device now. False (and logged) when it cannot be written or would be
  // larger than kMaxFileBytes; the last file written stays, the changes stay unsaved.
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
  // False when the text is not a store; `error` then says why.
  static bool Parse(const std::string& text, std::map<std::string, std::variant<int32_t, std::string>>& out,
                    std::string* error = nullptr);

 private:
  void Open();
  // Reads and parses one file into values_; false with the reason in `error`.
  bool Load(const std::string& path, std::string& error);
  void MoveAside(const std::string& path);

  std::string dataDir_;
  std::string path_;
  std::map<std::string, std::variant<int32_t, std::string>> values_;
  bool dirty_ = false;
  bool lostOnOpen_ = false;
  // The file at path_ was read or written successfully, so it may become the backup copy.
  bool fileIsGood_ = false;
};

}  // namespace hr
