#pragma once
// Content checks collect every problem they find and report them in one failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hr::test {

// Reports up to a screenful of problems in one failure.
inline void ExpectNone(const std::vector<std::string>& problems, const char* what) {
  if (problems.empty()) return;
  std::string list;
  for (size_t i = 0; i < problems.size() && i < 60; ++i) list += "\n  " + problems[i];
  if (problems.size() > 60) list += "\n  ... and " + std::to_string(problems.size() - 60) + " more";
  ADD_FAILURE() << problems.size() << " " << what << ":" << list;
}

}  // namespace hr::test
