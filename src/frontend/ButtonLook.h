#pragma once
#include "platform/core/Math.h"

namespace hr {

// The dimmed looks of the touch controls.
struct ButtonLook {
  // Group transparency of a pressed or locked ActionButton / GroupButton.
  static constexpr float kDimmedGroupAlpha = 0.8f;
  // Image tint of a pressed or locked EventButton: white at 200/255.
  static constexpr Color EventDimmed() { return {1, 1, 1, 200.0f / 255.0f}; }
  // Image tint while a touch is over a ClickImitation: white at 230/255.
  static constexpr Color ImitationDimmed() { return {1, 1, 1, 230.0f / 255.0f}; }
};

}  // namespace hr
