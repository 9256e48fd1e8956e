#include "platform/ui/PointerCalls.h"

#include "platform/ui/PointerEvent.h"

namespace hr {

HR_REGISTER_COMPONENT(PointerCalls, Component) {
  t.Field("OnClick", &PointerCalls::OnClick);
  t.Field("OnDown", &PointerCalls::OnDown);
  t.Field("OnUp", &PointerCalls::OnUp);
  t.Field("OnHold", &PointerCalls::OnHold);
}

namespace {
CallList Released(const CallList& hold) {
  CallList out = hold;
  for (BoundCall& c : out.calls) {
    CallArg zero;
    zero.kind = c.arg.kind;
    c.arg = zero;
  }
  return out;
}
}  // namespace

void PointerCalls::OnPointerDown(const PointerEvent&) {
  ++held_;
  OnDown.Invoke();
  OnHold.Invoke();
}

void PointerCalls::OnPointerUp(const PointerEvent& e) {
  if (e.dragEnds) return;  // the end of a drag that another object received the press for
  OnUp.Invoke();
  // A second finger on the same control keeps it held until the last one lifts; a finger whose
  // press was already let go (the control was hidden meanwhile) releases nothing again.
  if (held_ > 0 && --held_ == 0) Released(OnHold).Invoke();
}

void PointerCalls::OnDisable() { Release(); }

void PointerCalls::Release() {
  if (held_ == 0) return;
  held_ = 0;
  Released(OnHold).Invoke();
}

void PointerCalls::OnPointerClick(const PointerEvent&) { OnClick.Invoke(); }

}  // namespace hr
