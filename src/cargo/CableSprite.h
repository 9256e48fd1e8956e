#pragma once
#include "platform/core/Ref.h"
#include "platform/scene/Reflect.h"

namespace hr {

// A hoist cable drawn from its object down to Target: every frame the height of its sliced or
// tiled picture (on its own SpriteRenderer, pivot at the top) is the vertical distance to Target,
// world units; the width stays the scene's.
class CableSprite : public Component {
  HR_COMPONENT(CableSprite)

 public:
  Ref<GameObject> Target;

  void LateUpdate() override;
};

}  // namespace hr
