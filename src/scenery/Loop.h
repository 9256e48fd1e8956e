#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/scene/Reflect.h"

namespace hr {

class GameObject;

// An endless background of two tiles on a parallax layer: every 0.4 s (first at once) the tile
// the camera has left behind jumps 40.94 units (twice the tiles' spacing) past the other one, at
// most one jump a check, so the pair always stands around the camera. At its start both tiles
// move right by (1 - the layer's rate) × the camera's x, so a scene entered with the camera away
// from 0 starts with the pair around it. The rate is the ParallaxValue of the Parallax on the same
// object (0 without one: a layer that stands still).
class Loop : public Component {
  HR_COMPONENT(Loop)

 public:
  Ref<GameObject> TransformA;       // the left tile while IsReverse is false
  Ref<GameObject> TransformB;       // the right tile while IsReverse is false
  Ref<GameObject> TargetTransform;  // the main camera's object (none: looked up at start)
  float WaitTime = 0.4f;            // seconds between checks
  bool IsReverse = false;           // B is the left tile

  static constexpr float kJump = 40.94f;  // world units: twice the tiles' spacing

  // One check with the camera at `cx` and the tiles' world x: how far A and B jump (one is 0).
  struct Jump {
    float a = 0, b = 0;
    bool reverse;
  };
  static Jump Check(float cx, float ax, float bx, bool reverse);
  // The ParallaxValue of the Parallax on `o`, or 0.
  static float ParallaxRateOf(const GameObject& o);

  void Start() override;

 private:
  Routine Watch();
  void CheckOnce();
};

}  // namespace hr
