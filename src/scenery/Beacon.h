#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Reflect.h"

namespace hr {

class GameObject;

// A flashing beacon light: one flash a second, growing from nothing to full size and shrinking
// again while sliding from -0.04 to +0.04 in local x. The phase p runs from -1 to 1 at 2 per
// second (past 1 it starts again at -1); the local scale is (1 - p², 1 - p², recorded z) and the
// local position (0.04 p, recorded y, recorded z).
class Beacon : public Component {
  HR_COMPONENT(Beacon)

 public:
  Vector3 BeaconSize;               // the local scale at start (z reused)
  Vector3 BeaconPosition;           // the local position at start (y and z reused)
  Ref<GameObject> BeaconTransform;  // its own object
  float TimeCount = -1;             // phase, -1 to 1

  static constexpr float kSlide = 0.04f;  // local units either side

  // The phase after `dt` seconds.
  static float Advance(float phase, float dt) {
    const float p = phase + 2 * dt;
    return p > 1 ? -1 : p;
  }

  void Start() override;
  void Update() override;
};

}  // namespace hr
