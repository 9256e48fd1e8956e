// Start-up: frame rate from the refresh rate, language choice, age entry, settings, the way out.
#include <gtest/gtest.h>

#include "frontend/PresetManager.h"

namespace hr {
namespace {

TEST(PresetManagerRules, FrameRateFromRefreshRate) {
  struct Case {
    int64_t num, den;
    int32_t fps;
  } cases[] = {
      {60, 1, 60},        {90, 1, 90},       {100, 1, 100},     {101, 1, 50},   {120, 1, 60},
      {144, 1, 72},       {165, 1, 82},      {60000, 1001, 60},  // 59.94 Hz
      {121, 2, 60},       {123, 2, 62},      // 60.5 and 61.5 go to the even neighbour
      {201, 2, 100},      // 100.5 rounds to 100 and is kept
      {203, 2, 51},       // 101.5 rounds to 102, halved
      {0, 1, 0},          {60, 0, 0},        {-60, 1, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PresetManager::FrameRateFor(c.num, c.den), c.fps) << c.num << "/" << c.den;
}

TEST(PresetManagerRules, DeviceLanguageToContentId) {
  const char* names[] = {"English", "Russian", "Spanish", "Italian", "German", "Dutch",
                         "Polish",  "Portuguese", "Turkish", "Ukrainian", "French", "Czech"};
  for (int32_t id = 0; id < 12; ++id) EXPECT_EQ(PresetManager::ContentIdFor(names[id]), id) << names[id];
  for (const char* other : {"Unknown", "Japanese", "", "russian"})
    EXPECT_EQ(PresetManager::ContentIdFor(other), 0) << other;
}

}  // namespace
}  // namespace hr
