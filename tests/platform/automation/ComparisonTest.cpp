/*
 * Runs tables of word lists through Comparison::Parse and then asks Holds about a text value.
 * Parse reports failure by its return value and an error text, so both are checked for malformed
 * input. Values arrive as text and are compared as numbers where both sides allow it, with a small
 * tolerance for equality.
 */
#include "platform/automation/Comparison.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

TEST(ComparisonTest, EachFormHoldsOnlyForTheValuesItNames) {
  struct Case {
    std::vector<std::string> words;
    std::string got;
    bool holds;
  };
  // The bytes C2 B1 are the plus-minus sign in UTF-8. The literal is split after them because the
  // 0 that follows would otherwise be read as part of the hex escape.
  const Case cases[] = {
      {{"120"}, "120", true},
      {{"120"}, "120.00001", true},  // floats read back from text
      {{"120"}, "121", false},
      {{"Garage"}, "Garage", true},
      {{"Garage"}, "garage", false},
      {{"1 2"}, "1 2.00002", true},
      {{"1 2"}, "1", false},
      {{"[1,2]"}, "[1,2]", true},
      {{"<", "120"}, "119", true},
      {{"<", "120"}, "120", false},
      {{"<=", "120"}, "120", true},
      {{">", "-1"}, "0", true},
      {{">=", "100"}, "99.9", false},
      {{"!=", "3"}, "4", true},
      {{"!=", "3"}, "3", false},
      {{"==", "two words"}, "two words", true},
      {{"~4\xC2\xB1" "0.5"}, "4.5", true},
      {{"~4\xC2\xB1" "0.5"}, "3.4", false},
      {{"~-2+-1"}, "-1", true},
      {{">", "5"}, "no object", false},  // a text is never above a number
      {{"~4+-1"}, "4 4", false},          // a vector is not one number
  };
  for (const Case& c : cases) {
    Comparison cmp;
    std::string error;
    ASSERT_TRUE(Comparison::Parse(c.words, cmp, error)) << c.words[0] << ": " << error;
    EXPECT_EQ(cmp.Holds(c.got), c.holds) << cmp.Text() << " against " << c.got;
  }
}

TEST(ComparisonTest, MalformedComparisonsAreRefused) {
  const std::vector<std::vector<std::string>> bad = {
      {"<", "many"}, {"~4"}, {"~4+-"}, {"~4+--1"}, {"<", "1", "2"}, {"about", "4"}, {},
  };
  for (const auto& words : bad) {
    Comparison cmp;
    std::string error;
    // The last entry has no words at all, so the message can't read words[0] unchecked.
    EXPECT_FALSE(Comparison::Parse(words, cmp, error)) << (words.empty() ? "(none)" : words[0]);
    EXPECT_FALSE(error.empty());
  }
}

TEST(ComparisonTest, NearAllHoldsWhenEveryCoordinateIsWithinTheTolerance) {
  Comparison c = Comparison::NearAll({10, 0}, 0.1);
  EXPECT_TRUE(c.Holds("10.05 -0.1"));
  EXPECT_FALSE(c.Holds("10.05 -0.2"));
  EXPECT_FALSE(c.Holds("10"));
  EXPECT_FALSE(c.Holds("no object"));
}

}  // namespace
}  // namespace hr
