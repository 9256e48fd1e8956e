#pragma once
#include "platform/scene/Asset.h"

namespace hr {

// A friction material from assets/materials/NAME.json: {"friction": 0.9, "bounciness": 0}.
// Two touching colliders use the geometric mean of their frictions and the larger bounciness.
class PhysicsMaterial2D : public Asset {
 public:
  static constexpr const char* kAssetKind = "PhysicsMaterial2D";
  static constexpr float kDefaultFriction = 0.4f;
  float friction = kDefaultFriction;
  float bounciness = 0;
};

}  // namespace hr
