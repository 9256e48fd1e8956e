#pragma once
#include <string>

#include "platform/scene/Reflect.h"

namespace hr {

// Desktop shortcuts for a lever (a Slider on the same object): each press of the `Less` key or
// button moves it one whole step towards its minimum, `More` towards its maximum, through the
// slider's own SetValue (so its bindings are called as for a touch). Names are ButtonInput's.
class SliderKeys : public Component {
  HR_COMPONENT(SliderKeys)

 public:
  std::string LessKey, MoreKey;
  std::string LessButton, MoreButton;

  void Update() override;
};

}  // namespace hr
