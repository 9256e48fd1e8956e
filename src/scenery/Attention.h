#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Reflect.h"

namespace hr {

class GameObject;

// A pulsing attention marker: every frame its local scale becomes (s, s) with
// s = 0.8 + a triangle wave of period 1 s between 0 (at whole seconds of engine time) and 0.4
// (at half seconds). The scale it was laid out with is not used; z stays 1.
class Attention : public Component {
  HR_COMPONENT(Attention)

 public:
  Ref<GameObject> GoTransform;  // its own object
  Vector2 GoSize;               // the current x and y scale

  // The scale at engine time `t` (s).
  static float ScaleAt(double t);

  void Start() override;
  void Update() override;
};

}  // namespace hr
