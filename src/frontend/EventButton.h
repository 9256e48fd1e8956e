#pragma once
#include "frontend/TouchButton.h"

namespace hr {

// A button whose calls are bound in the layout; dims by tinting the image on its own object.
class EventButton : public TouchButton {
  HR_COMPONENT(EventButton)

 public:
  CallList Event;

 protected:
  void ShowDimmed(bool dimmed) override;
  void Press() override { Event.Invoke(); }
};

}  // namespace hr
