/*
 * Tints the image on pointer enter and exit; Start must have fetched the image first.
 */
#include "frontend/ClickImitation.h"

#include "frontend/ButtonLook.h"
#include "platform/ui/Image.h"

namespace hr {

HR_REGISTER_COMPONENT(ClickImitation, Component) {}

void ClickImitation::Start() { ButtonImage = gameObject().GetComponent<Image>(); }

void ClickImitation::OnPointerEnter(const PointerEvent&) {
  if (ButtonImage) ButtonImage->color = ButtonLook::ImitationDimmed();
}

void ClickImitation::OnPointerExit(const PointerEvent&) {
  // Sets plain white, not the tint the image had before the touch.
  if (ButtonImage) ButtonImage->color = Color::White();
}

}  // namespace hr
