#pragma once
#include <functional>

#include "frontend/TouchButton.h"

namespace hr {

// A button whose action is set by code at run time; dims through the transparency of the
// control and its children.
class ActionButton : public TouchButton {
  HR_COMPONENT(ActionButton)

 public:
  std::function<void()> ButtonEvent;  // none: a press calls nothing

 protected:
  void ShowDimmed(bool dimmed) override;
  void Press() override;
};

}  // namespace hr
