#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hr {

// Whole-file access for small data files in the app's data folder.
class DataFile {
 public:
  static constexpr std::size_t kDefaultMaxBytes = 16u * 1024u * 1024u;

  // The file's bytes; nullopt when it is missing, cannot be read or holds more than maxBytes.
  static std::optional<std::vector<std::uint8_t>> Read(const std::string& path,
                                                       std::size_t maxBytes = kDefaultMaxBytes);

  // Replaces the file as a whole: writes "<path>.tmp", flushes it to storage, renames it over
  // path. On failure the old file is left as it was and the temporary file is removed.
  static bool Replace(const std::string& path, std::span<const std::uint8_t> bytes);
};

}  // namespace hr
