#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace hr {

// A guard run before parsing JSON from the device: the parser's time, memory and stack grow with
// how deeply arrays and objects nest, so text nested past a bound is refused first, by a scan that
// stops at the first bracket too deep (a file of nothing but '[' is refused within its first
// bytes).
class JsonNesting {
 public:
  // Far more than any record or store we write (those nest two levels).
  static constexpr int kMaxDepth = 64;

  // False when brackets outside strings nest deeper than `maxDepth`; `error` then says where.
  // Says nothing else about the text: the parser still judges it.
  static bool Within(std::string_view text, int maxDepth = kMaxDepth, std::string* error = nullptr);
};

}  // namespace hr
