#pragma once
#include <string>

namespace hr {

// The per-user data folder: the platform's preference path, or the --data-dir override.
class DataFolder {
 public:
  // Creates the folder when missing. Returns it without a trailing slash.
  static std::string Resolve(const std::string& overrideDir);
};

}  // namespace hr
