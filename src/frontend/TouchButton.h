#pragma once
#include "platform/scene/Reflect.h"

namespace hr {

class GameObject;

// The press rules shared by the game's buttons: a touch going down dims the control, the touch
// leaving it restores it, and releasing on it is a press. While told to ignore presses the
// control stays dimmed and a press does nothing.
class TouchButton : public Component {
  HR_COMPONENT(TouchButton)

 public:
  bool IsIgnore = false;

  // Stores the flag and shows the dimmed look when true, the normal look when false.
  void Ignore(bool _isIgnore);

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;

  // Transparency of the control and its children (its own CanvasGroup, added when missing).
  static void SetGroupAlpha(GameObject& control, float alpha);

 protected:
  virtual void ShowDimmed(bool dimmed) = 0;
  // What a press calls.
  virtual void Press() = 0;
};

}  // namespace hr
