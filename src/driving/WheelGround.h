#pragma once
#include <cstdint>

#include "platform/physics/PhysicsTypes.h"

namespace hr {

class GameObject;

// What the three kinds of wheel share about their circle and the ground they touch.
class WheelGround {
 public:
  // Rim speed threshold of the ground effects: VelocityCount × radius, degrees per second × units
  // (a rim speed of 50 / 57.3 units per second for any wheel size).
  static constexpr float kEffectRim = 50;
  static constexpr float kContactSeconds = 0.1f;  // contact handling at most this often per wheel
  static constexpr float kSlipMargin = 0.3f;      // rim faster than the body by this: spin, units/s

  // Radius of the wheel's circle collider in world units (scaled as the collider is); 0 without
  // one, which is reported.
  static float Radius(const GameObject& wheel);
  // Units of rim travel per degree of turn; 0 for no radius.
  static float SpeedRatio(float radius);
  // Degrees per second below which a wheel raises nothing; infinite for no radius.
  static float VelocityCount(float radius);
  // Layer of the touched collider's object.
  static int32_t LayerOf(const Collision2D& collision);
  // The first contact point, or the wheel's own position when the engine gave none.
  static Vector3 PointOf(const Collision2D& collision, const GameObject& wheel);
};

}  // namespace hr
