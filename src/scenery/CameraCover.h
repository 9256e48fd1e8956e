#pragma once

#include "platform/scene/Reflect.h"

namespace hr {

// Keeps its object over the main camera's view: after each frame's moves it stands at the
// camera's x and y (its own z kept) and is scaled to the view's size × Margin, so a sprite of one
// world unit (the night overlay) covers the screen whatever the camera does. Without a camera it
// stays where it is.
class CameraCover : public Component {
  HR_COMPONENT(CameraCover)

 public:
  float Margin = 1.2f;  // cover beyond the view, against a camera that moves after this

  void LateUpdate() override;
};

}  // namespace hr
