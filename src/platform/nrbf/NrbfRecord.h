#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hr {

// One instance of a class whose members are, in declaration order: a list of strings, a list of
// 32-bit integers, a string and a 32-bit float. Strings are UTF-8.
struct NrbfRecord {
  std::vector<std::string> stringList;
  std::vector<std::int32_t> intList;
  std::string text;
  float number = 0.0f;

  bool operator==(const NrbfRecord&) const = default;
};

}  // namespace hr
