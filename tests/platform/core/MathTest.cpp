// The game's rounding (halves to the even neighbour) and the engine-clock throttle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/Math.h"
#include "platform/core/Throttle.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

TEST(RoundingTest, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double v;
    int32_t want;
  };
  const Case cases[] = {
      {0.5, 0},    {1.5, 2},     {2.5, 2},     {3.5, 4},   {-0.5, 0},    {-1.5, -2},  {-2.5, -2},
      {-3.5, -4},  {2.4999, 2},  {2.5001, 3},  {-2.6, -3}, {-2.4, -2},   {7.0, 7},    {0.0, 0},
      {59.94, 60}, {1e6 + 0.5, 1000000},       {2147483646.5, 2147483646},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundToInt(c.v), c.want) << c.v;
  // A float argument rounds the same (the value it holds is exact in a double).
  EXPECT_EQ(RoundToInt(2.5f), 2);
  EXPECT_EQ(RoundToInt(-6.5f), -6);
  EXPECT_EQ(RoundHalfEven(-0.5), 0.0);
}

TEST(RoundingTest, OutOfRangeSaturatesAndNanGivesZero) {
  EXPECT_EQ(RoundToInt(3e9), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(RoundToInt(-3e9), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(RoundToInt(std::numeric_limits<double>::infinity()), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(RoundToInt(std::nan("")), 0);
}

TEST(RoundingTest, RatiosRoundExactly) {
  struct Case {
    int64_t num, den, want;
  };
  const Case cases[] = {
      {119, 2, 60},  {121, 2, 60},   {123, 2, 62},  {60000, 1001, 60}, {-5, 2, -2}, {-7, 2, -4},
      {-1, 3, 0},    {-2, 3, -1},    {10, 5, 2},    {0, 7, 0},
      // 2^61 + 1/2 is not a double; the integer form still sees the half.
      {(int64_t{1} << 62) + 1, 2, int64_t{1} << 61},
      {(int64_t{1} << 62) + 3, 2, (int64_t{1} << 61) + 2},
      {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max() - 1, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundRatio(c.num, c.den), c.want) << c.num << "/" << c.den;
}

TEST(ThrottleTest, DueOnlyPastTheStampThenSpacedFromNow) {
  test::TempDir dir;
  test::FreshEngine(dir.path());
  float trigger = 0.5f;
  std::vector<double> due;
  for (int i = 0; i < 150; ++i) {  // 1.5 s of 0.01 s frames
    test::RunFrames(1, 0.01f);
    if (TriggerDue(trigger, 0.4f)) due.push_back(Engine::Get().clock());
  }
  // Past 0.5 s (not at it), then 0.4 s after each due moment.
  ASSERT_EQ(due.size(), 3u);
  EXPECT_NEAR(due[0], 0.51, 1e-4);
  EXPECT_NEAR(due[1], 0.92, 1e-4);
  EXPECT_NEAR(due[2], 1.33, 1e-4);
  EXPECT_NEAR(trigger, 1.73f, 1e-4);
}

}  // namespace
}  // namespace hr
