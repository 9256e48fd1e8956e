// The nesting scan run before parsing JSON from the device: brackets count only outside strings.
#include <gtest/gtest.h>

#include "platform/core/JsonNesting.h"

namespace hr {
namespace {

TEST(JsonNestingTest, CountsBracketsOutsideStrings) {
  struct Case {
    const char* text;
    int maxDepth;
    const char* error;  // nullptr: within
  } cases[] = {
      {R"([[1], {"a": [2]}])", 3, nullptr},
      {R"([[[1]]])", 2, "nested deeper than 2 levels at byte 2"},
      {R"(["[[[[", {"a": "{{{{"}])", 2, nullptr},       // brackets inside texts
      {R"(["\"[[[["])", 1, nullptr},                      // an escaped quote does not end a text
      {R"(["\\", [[1]]])", 2, "nested deeper than 2 levels at byte 8"},  // an escaped backslash does
      {R"(]]]][[[)", 2, "nested deeper than 2 levels at byte 6"},        // stray closers hide nothing
      {R"([][][][])", 1, nullptr},
      {"", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_EQ(JsonNesting::Within(c.text, c.maxDepth, &error), c.error == nullptr);
    EXPECT_EQ(error, c.error ? c.error : "");
  }
}

}  // namespace
}  // namespace hr
