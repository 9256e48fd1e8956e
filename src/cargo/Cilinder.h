#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Reflect.h"

namespace hr {

class SpriteRenderer;

// A hydraulic cylinder's picture stretched from its own position to a target: every frame it is
// drawn as wide as the distance (in the view's x and y) plus Difference, keeps the height its
// sprite had when it started, and turns its right axis toward the target. The sprite is drawn
// sliced (stretchable); its pivot belongs at the cylinder's foot.
class Cilinder : public Component {
  HR_COMPONENT(Cilinder)

 public:
  float Difference = 0;  // units added to the distance
  Ref<GameObject> TargetTransform;
  Ref<GameObject> CilinderTransform;  // its own object, taken at start
  Ref<SpriteRenderer> CilinderRenderer;
  Vector2 CilinderSize;  // drawn size: height from the start, width every frame

  // Drawn width for the two ends.
  static float WidthFor(Vector2 from, Vector2 to, float difference);

 protected:
  void Start() override;
  void LateUpdate() override;
};

}  // namespace hr
