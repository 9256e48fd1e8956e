/*
 * Fades the whole group while dimmed and puts its alpha back to 1 afterwards.
 */
#include "frontend/GroupButton.h"

#include "frontend/ButtonLook.h"

namespace hr {

HR_REGISTER_COMPONENT(GroupButton, TouchButton) { t.Field("ButtonEvent", &GroupButton::ButtonEvent); }

void GroupButton::ShowDimmed(bool dimmed) {
  SetGroupAlpha(gameObject(), dimmed ? ButtonLook::kDimmedGroupAlpha : 1.0f);
}

}  // namespace hr
