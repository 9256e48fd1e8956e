#include "platform/core/JsonNesting.h"

namespace hr {

bool JsonNesting::Within(std::string_view text, int maxDepth, std::string* error) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;  // the escaped character cannot end the string
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) {
        if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels at byte " + std::to_string(i);
        return false;
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Never below zero: a stray closer must not hide openings after it (the parser refuses
      // such text anyway).
      --depth;
    }
  }
  return true;
}

}  // namespace hr
