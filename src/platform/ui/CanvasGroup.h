#pragma once
#include "platform/scene/Reflect.h"

namespace hr {

// Transparency and touch behaviour of a control and everything under it; nested groups
// multiply their alpha and each can switch touches off for its subtree.
class CanvasGroup : public Component {
  HR_COMPONENT(CanvasGroup)

 public:
  float alpha = 1;            // 0..1, multiplies the colours drawn below
  bool interactable = true;   // false: touches stop here but nothing below reacts
  bool blocksRaycasts = true; // false: touches pass through everything below

  // Alpha of this object's groups times every ancestor's (what its elements are drawn with).
  static float EffectiveAlpha(const GameObject& o);
};

}  // namespace hr
