#pragma once

#include <string_view>

namespace hr {

// UTF-8 well-formedness check: no overlong forms, no surrogates, nothing above U+10FFFF.
class Utf8 {
 public:
  static bool IsValid(std::string_view text);
};

}  // namespace hr
