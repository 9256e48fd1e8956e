#include "frontend/PresetManager.h"

#include <array>
#include <charconv>
#include <string_view>

namespace hr {

HR_REGISTER_COMPONENT(PresetManager, Component) {}

int32_t PresetManager::FrameRateFor(int64_t numerator, int64_t denominator) {
  if (numerator <= 0 || denominator <= 0) return 0;
  int64_t hz = numerator / denominator;
  int64_t rest = numerator % denominator;
  // Exact halves go to the even neighbour.
  if (2 * rest > denominator || (2 * rest == denominator && hz % 2 == 1)) ++hz;
  if (hz > 100) hz /= 2;
  return static_cast<int32_t>(hz > INT32_MAX ? INT32_MAX : hz);
}

int32_t PresetManager::ContentIdFor(const std::string& language) {
  // Index = content id; id 0 is every language not listed.
  static constexpr std::array<std::string_view, 12> kLanguages = {
      "",        "Russian", "Spanish",    "Italian",   "German", "Dutch",
      "Polish",  "Portuguese", "Turkish", "Ukrainian", "French", "Czech"};
  for (size_t i = 1; i < kLanguages.size(); ++i)
    if (language == kLanguages[i]) return static_cast<int32_t>(i);
  return 0;
}

std::string PresetManager::TypeDigit(const std::string& ageText, const std::string& digit) {
  if (ageText == "0") return digit;
  if (ageText.size() <= 1) return ageText + digit;
  return ageText;
}

int32_t PresetManager::CoppaFor(const std::string& ageText) {
  int32_t age = 0;
  const char* end = ageText.data() + ageText.size();
  auto [ptr, ec] = std::from_chars(ageText.data(), end, age);
  bool parsed = ec == std::errc() && ptr == end && !ageText.empty();
  return parsed && age >= 14 ? 0 : 1;
}

int32_t PresetManager::StepContent(int32_t id, int32_t step, int32_t count) {
  if (count <= 0) return 0;
  int64_t next = static_cast<int64_t>(id) + step;
  if (next >= count) return 0;
  if (next < 0) return count - 1;
  return static_cast<int32_t>(next);
}

}  // namespace hr
