#pragma once
#include "frontend/TouchButton.h"

namespace hr {

// A button whose calls are bound in the layout; dims through the transparency of the control
// and its children.
class GroupButton : public TouchButton {
  HR_COMPONENT(GroupButton)

 public:
  CallList ButtonEvent;

 protected:
  void ShowDimmed(bool dimmed) override;
  void Press() override { ButtonEvent.Invoke(); }
};

}  // namespace hr
