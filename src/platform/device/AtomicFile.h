#pragma once
#include <string>
#include <string_view>

namespace hr {

// Whole-file writes that never leave a half-written file behind: write a temporary file, flush it
// to the device, then rename it over the old one.
class AtomicFile {
 public:
  // When `backupPath` is given, the file being replaced is kept there (the previous good copy).
  static bool Write(const std::string& path, std::string_view data, const std::string& backupPath = "");
  // Reads at most `maxBytes`; false when missing, unreadable or larger.
  static bool Read(const std::string& path, std::string& out, size_t maxBytes = 64u << 20);
  static bool Exists(const std::string& path);
};

}  // namespace hr
