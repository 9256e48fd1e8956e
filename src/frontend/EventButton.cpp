#include "frontend/EventButton.h"

#include "frontend/ButtonLook.h"
#include "platform/ui/Image.h"

namespace hr {

HR_REGISTER_COMPONENT(EventButton, TouchButton) { t.Field("Event", &EventButton::Event); }

void EventButton::ShowDimmed(bool dimmed) {
  // Replaces any tint the layout gave the image.
  if (auto* image = gameObject().GetComponent<Image>())
    image->color = dimmed ? ButtonLook::EventDimmed() : Color::White();
}

}  // namespace hr
