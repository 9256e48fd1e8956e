/*
 * Polls a key and a controller button, and passes changes of their combined state to the other
 * enabled components on this object as pointer events.
 */
#include "frontend/KeyPress.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/device/ButtonInput.h"
#include "platform/ui/PointerEvent.h"

namespace hr {

HR_REGISTER_COMPONENT(KeyPress, Component) {
  t.Field("Key", &KeyPress::Key);
  t.Field("Button", &KeyPress::Button);
}

namespace {
constexpr int32_t kKeyPointer = 3000;  // pointer id of key presses, apart from fingers and scripts
}

void KeyPress::Update() {
  const ButtonInput& input = ButtonInput::Get();
  // Either input holds the control, so releasing one while the other is down sends nothing.
  const bool down = (!Key.empty() && input.key(Key)) || (!Button.empty() && input.button(Button));
  if (down != held_) Send(down);
}

void KeyPress::OnDisable() {
  // Updates may stop while disabled, so a held press is released here.
  if (held_) Send(false);
}

void KeyPress::Send(bool down) {
  // Set before the handlers run, so a handler that disables this component finds the new state.
  held_ = down;
  PointerEvent e;
  e.pointerId = kKeyPointer;
  e.pressed = &gameObject();
  e.hovered = &gameObject();
  std::vector<Component*> parts;
  gameObject().GetComponents(parts);
  for (Component* c : parts) {
    if (c == this || !c->enabled()) continue;
    if (down) {
      c->OnPointerDown(e);
    } else {
      c->OnPointerUp(e);
      c->OnPointerClick(e);
    }
  }
}

}  // namespace hr
