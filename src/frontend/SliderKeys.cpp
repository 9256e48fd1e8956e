/*
 * Moves the slider on its own object by one unit of its value when a key or controller button for
 * less or more is pressed.
 */
#include "frontend/SliderKeys.h"

#include "platform/core/GameObject.h"
#include "platform/device/ButtonInput.h"
#include "platform/ui/Slider.h"

namespace hr {

HR_REGISTER_COMPONENT(SliderKeys, Component) {
  t.Field("LessKey", &SliderKeys::LessKey);
  t.Field("MoreKey", &SliderKeys::MoreKey);
  t.Field("LessButton", &SliderKeys::LessButton);
  t.Field("MoreButton", &SliderKeys::MoreButton);
}

void SliderKeys::Update() {
  const ButtonInput& in = ButtonInput::Get();
  auto pressed = [&](const std::string& key, const std::string& button) {
    return (!key.empty() && in.keyDown(key)) || (!button.empty() && in.buttonDown(button));
  };
  // More and less pressed in the same frame cancel out: 1 - 1 = 0.
  const int step = (pressed(MoreKey, MoreButton) ? 1 : 0) - (pressed(LessKey, LessButton) ? 1 : 0);
  if (step == 0) return;
  Slider* lever = gameObject().GetComponent<Slider>();
  // A slider locked against touch is locked against keys too.
  if (!lever || !lever->interactable) return;
  lever->SetValue(lever->value + static_cast<float>(step));
}

}  // namespace hr
