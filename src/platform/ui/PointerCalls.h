#pragma once
#include "platform/scene/Reflect.h"

namespace hr {

// Layout bindings of a control: calls made on a press (released over the control it went
// down on), on pointer down and on pointer up. OnHold suits pedals and operator controls: on
// down each call gets its own argument, on up (or when the touch is lost) the same call gets
// the zero of that argument's kind (false, 0, 0.0, "").
class PointerCalls : public Component {
  HR_COMPONENT(PointerCalls)

 public:
  CallList OnClick;
  CallList OnDown;
  CallList OnUp;
  CallList OnHold;

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  // A control hidden while held lets go: OnHold gets its release, so nothing keeps running.
  void OnDisable() override;

  // Pointers holding the control now.
  int heldCount() const { return held_; }

 private:
  void Release();
  int held_ = 0;
};

}  // namespace hr
