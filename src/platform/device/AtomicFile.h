#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

// Whole-file access for the small data files in the data folder (the preferences store, the
// backup file, baked pictures).
//
// Writes never leave a half-written file behind: write "<path>.tmp", flush it to the device,
// rename it over the old file, flush the folder. On failure the old file stays as it was and the
// temporary file is removed.
//
// Reads never block: a pipe, device or folder at the path is refused before anything is read,
// and so is a file over the caller's size limit.
class AtomicFile {
 public:
  static constexpr size_t kDefaultMaxBytes = 16u << 20;

  // When `backupPath` is given, the file being replaced is kept there first. The caller passes it
  // only when that file is known to be good (it was read or written successfully).
  static bool Write(const std::string& path, std::string_view data, const std::string& backupPath = "",
                    std::string* error = nullptr);
  static bool Write(const std::string& path, std::span<const uint8_t> bytes, const std::string& backupPath = "",
                    std::string* error = nullptr);

  // False when the file is missing, not a regular file, larger than `maxBytes` or cannot be read;
  // `error` then says which, in words fit for the log.
  static bool Read(const std::string& path, std::string& out, size_t maxBytes = kDefaultMaxBytes,
                   std::string* error = nullptr);
  static std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path, size_t maxBytes = kDefaultMaxBytes,
                                                       std::string* error = nullptr);

  // Something, of any kind, is at the path.
  static bool Exists(const std::string& path);
};

}  // namespace hr
