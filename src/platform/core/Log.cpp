/*
 * Stores log lines in memory and prints them to stderr. Errors enter both lists and print even
 * when echo is off.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace hr {
namespace {
std::vector<std::string>& Captured() {
  static std::vector<std::string> lines;
  return lines;
}
std::vector<std::string>& CapturedErrors() {
  static std::vector<std::string> lines;
  return lines;
}
bool echo = true;
constexpr size_t kMaxLines = 10000;  // keeps a long run's memory bounded
void Keep(std::vector<std::string>& l, std::string_view line) {
  // At 10000 lines the oldest 5000 go at once, so the costly shift of the vector happens rarely.
  if (l.size() >= kMaxLines) l.erase(l.begin(), l.begin() + kMaxLines / 2);
  l.emplace_back(line);
}
}  // namespace

void Log::Info(std::string_view line) {
  Keep(Captured(), line);
  // The explicit length is needed because a string_view may lack a terminating null.
  if (echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}
void Log::Error(std::string_view line) {
  Keep(Captured(), line);
  Keep(CapturedErrors(), line);
  std::fprintf(stderr, "error: %.*s\n", static_cast<int>(line.size()), line.data());
}
const std::vector<std::string>& Log::Lines() { return Captured(); }
const std::vector<std::string>& Log::Errors() { return CapturedErrors(); }
void Log::ClearLines() {
  Captured().clear();
  CapturedErrors().clear();
}
void Log::SetEcho(bool e) { echo = e; }

}  // namespace hr
