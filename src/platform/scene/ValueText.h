#pragma once
#include <string>

#include "platform/core/TypeInfo.h"

namespace hr {

// Text form of a field value for the automation interface and debug dumps: numbers in shortest
// form, true/false, texts as they are, vectors as "x y", references as the target's path or
// "none", assets by name.
class ValueText {
 public:
  static std::string Format(const ValueType& vt, const void* addr);
  // Compares a value with the text of an expectation; numbers match within 1e-4.
  static bool Matches(const ValueType& vt, const void* addr, const std::string& expected);
  // Writes the value a text describes, in the form Format writes (lists and records also as
  // JSON); references by object path or "none", assets by name. False with the reason in `error`.
  static bool Parse(const ValueType& vt, void* addr, const std::string& text, std::string& error);
};

}  // namespace hr
