#pragma once
#include "platform/scene/Reflect.h"

namespace hr {

// One background layer that follows the main camera sideways at its own rate: the layer's x is
// ParallaxValue × the camera's x (0 keeps it fixed in the world, 1 fixed on the screen); its y
// and z stay as placed. Runs after all per-frame work, so the camera has moved already.
class Parallax : public Component {
  HR_COMPONENT(Parallax)

 public:
  float ParallaxValue = 0;
  Ref<GameObject> BackgroundTransform;  // the layer: its own object
  Ref<GameObject> TargetTransform;      // the main camera's object
  Vector3 BackgroundPosition;           // the layer's position; x computed each frame

  void Start() override;
  void LateUpdate() override;

  static float LayerX(float parallaxValue, float cameraX) { return parallaxValue * cameraX; }
};

}  // namespace hr
