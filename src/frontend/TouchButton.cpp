/*
 * Turns pointer events into a dimmed look and a press, leaving the look and the action to derived
 * classes through ShowDimmed and Press. IsIgnore gates all three handlers, so a locked control
 * keeps the look Ignore gave it.
 */
#include "frontend/TouchButton.h"

#include "platform/ui/CanvasGroup.h"

namespace hr {

HR_REGISTER_COMPONENT(TouchButton, Component) {
  t.Field("IsIgnore", &TouchButton::IsIgnore);
  t.Op("Ignore", &TouchButton::Ignore);
}

void TouchButton::Ignore(bool _isIgnore) {
  // Set before ShowDimmed runs, so an override that reads the flag sees the new state.
  IsIgnore = _isIgnore;
  ShowDimmed(_isIgnore);
}

void TouchButton::OnPointerDown(const PointerEvent&) {
  if (!IsIgnore) ShowDimmed(true);
}

void TouchButton::OnPointerExit(const PointerEvent&) {
  if (!IsIgnore) ShowDimmed(false);
}

void TouchButton::OnPointerClick(const PointerEvent&) {
  if (IsIgnore) return;
  Press();
  // A press that locked its own button leaves it looking locked.
  if (!IsIgnore) ShowDimmed(false);
}

void TouchButton::SetGroupAlpha(GameObject& control, float alpha) {
  auto* group = control.GetComponent<CanvasGroup>();
  if (!group) group = control.AddComponent<CanvasGroup>();
  group->alpha = alpha;
}

}  // namespace hr
