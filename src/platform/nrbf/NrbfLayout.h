#pragma once

#include <array>
#include <string>

namespace hr {

// Names an MS-NRBF class record carries: the class, the library (assembly) it belongs to and its
// four members in declaration order (list of strings, list of int32, string, float).
struct NrbfLayout {
  std::string className;
  std::string libraryName;
  std::array<std::string, 4> memberNames;
};

}  // namespace hr
