#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Reflect.h"

namespace hr {

// Runs the start-up scene: frame rate from the display, language of the texts, settings panel,
// the one-time age question, the privacy page, and the way out to "Garage" or "Recover" (or the
// hand-over to the backup manager when the backup option is on).
class PresetManager : public Component {
  HR_COMPONENT(PresetManager)

 public:
  // Frames per second to request for a display refresh rate of numerator / denominator hertz:
  // the rate rounded half to even, halved (remainder dropped) above 100. 0 when the fraction is
  // unusable (nothing to request).
  static int32_t FrameRateFor(int64_t numerator, int64_t denominator);
  // Content id of a device language given by its English name; 0 for any other language.
  static int32_t ContentIdFor(const std::string& language);
  // The age text after typing `digit` into `ageText`: a lone "0" is replaced, otherwise at most
  // two characters are kept.
  static std::string TypeDigit(const std::string& ageText, const std::string& digit);
  // The "COPPA" answer for an age text: 0 for a whole number of 14 or more, 1 otherwise.
  static int32_t CoppaFor(const std::string& ageText);
  // `id` moved by `step` over `count` entries, wrapping past either end.
  static int32_t StepContent(int32_t id, int32_t step, int32_t count);
};

}  // namespace hr
