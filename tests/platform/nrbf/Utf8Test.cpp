#include <gtest/gtest.h>

#include "platform/nrbf/Utf8.h"

namespace hr {
namespace {

TEST(Utf8, AcceptsWellFormedAndRefusesTheRest) {
  const std::pair<std::string_view, bool> cases[] = {
      {"", true},
      {"plain", true},
      {"Größe 速度 😀", true},
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
      {"\x80", false},              // stray continuation
      {"\xC3", false},              // cut short
      {"\xC3\x28", false},          // bad continuation
      {"\xC0\xAF", false},          // overlong '/'
      {"\xE0\x80\xAF", false},      // overlong, three bytes
      {"\xED\xA0\x80", false},      // surrogate U+D800
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xF8\x88\x80\x80\x80", false},
  };
  for (const auto& [text, valid] : cases)
    EXPECT_EQ(Utf8::IsValid(text), valid) << testing::PrintToString(text);
}

}  // namespace
}  // namespace hr
