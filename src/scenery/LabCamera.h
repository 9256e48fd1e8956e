#pragma once
#include <string>

#include "platform/scene/Reflect.h"

namespace hr {

// The physics lab's camera: keeps its object at the target's position plus an offset, upright,
// whatever the target's rotation. Without a Target it follows the object registered under
// TargetType (the registry of GamePlay: "Vehicle" follows the assembled truck, which lives in
// the vehicle holder, not in the scene). A developer tool, not part of the game's scenes.
class LabCamera : public Component {
  HR_COMPONENT(LabCamera)

 public:
  Ref<GameObject> Target;
  std::string TargetType;
  Vector3 Offset{0, 0, -10};

  void LateUpdate() override;
};

}  // namespace hr
