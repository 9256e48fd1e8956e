/*
 * Dims through the group's alpha and forwards a press to the assigned callable.
 */
#include "frontend/ActionButton.h"

#include "frontend/ButtonLook.h"

namespace hr {

HR_REGISTER_COMPONENT(ActionButton, TouchButton) {}

void ActionButton::ShowDimmed(bool dimmed) {
  SetGroupAlpha(gameObject(), dimmed ? ButtonLook::kDimmedGroupAlpha : 1.0f);
}

void ActionButton::Press() {
  // Calling an empty std::function would throw.
  if (ButtonEvent) ButtonEvent();
}

}  // namespace hr
