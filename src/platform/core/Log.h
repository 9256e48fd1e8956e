#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace hr {

// The debug log. Lines also go to stderr unless silenced; tests read the captured lines, and the
// error lines on their own (content checks fail on any).
class Log {
 public:
  static void Info(std::string_view line);
  static void Error(std::string_view line);
  static const std::vector<std::string>& Lines();
  static const std::vector<std::string>& Errors();
  static void ClearLines();
  static void SetEcho(bool echo);
};

}  // namespace hr
