#pragma once
#include "platform/scene/Reflect.h"

namespace hr {

// The physics lab's camera: keeps its object at the target's position plus an offset, upright,
// whatever the target's rotation. A developer tool, not part of the game's scenes.
class LabCamera : public Component {
  HR_COMPONENT(LabCamera)

 public:
  Ref<GameObject> Target;
  Vector3 Offset{0, 0, -10};

  void LateUpdate() override;
};

}  // namespace hr
