#pragma once
#include "platform/scene/Reflect.h"

namespace hr {

// A close control: a press hides its parent object (so it can be shown again with its state)
// or, with IsDestroy, destroys it.
class ShutPanel : public Component {
  HR_COMPONENT(ShutPanel)

 public:
  bool IsDestroy = false;

  void OnPointerClick(const PointerEvent&) override;
};

}  // namespace hr
