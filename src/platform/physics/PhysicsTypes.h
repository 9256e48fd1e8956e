#pragma once
#include <array>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Reflect.h"

namespace hr {

class Collider2D;
class GameObject;
class Rigidbody2D;
class TypeInfo;

enum class RigidbodyType2D : int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };

// Bit flags; combinations are sums (FreezePositionX + FreezeRotation = 5).
enum RigidbodyConstraints2D : int32_t {
  kConstraintsNone = 0,
  kFreezePositionX = 1,
  kFreezePositionY = 2,
  kFreezePosition = 3,
  kFreezeRotation = 4,
  kFreezeAll = 7,
};

constexpr int kLayerCount = 32;
constexpr int32_t kAllLayers = -1;  // every bit of a layer mask

// Which colliders a query admits: by the colliders' object layers (bit n = layer n) and whether
// triggers count.
struct ContactFilter2D {
  HR_RECORD(ContactFilter2D)
  bool UseTriggers = false;
  bool UseLayerMask = false;
  int32_t LayerMask = kAllLayers;

  bool Admits(int layer, bool isTrigger) const {
    if (isTrigger && !UseTriggers) return false;
    return !UseLayerMask || (static_cast<uint32_t>(LayerMask) >> layer & 1u);
  }
};

// A hinge motor: speed in degrees per second, maximum torque in N·m (infinity: no limit). On a
// slider the speed is in units per second and the maximum is a force.
struct JointMotor2D {
  HR_RECORD(JointMotor2D)
  float MotorSpeed = 0;
  float MaxMotorTorque = 10000;
};

// Hinge angle limits in degrees, on the joint angle (connected body minus own body).
struct JointAngleLimits2D {
  HR_RECORD(JointAngleLimits2D)
  float Min = 0;
  float Max = 0;
};

// Slider translation limits in units along the axis.
struct JointTranslationLimits2D {
  HR_RECORD(JointTranslationLimits2D)
  float Min = 0;
  float Max = 0;
};

struct ContactPoint2D {
  Vector2 point;       // world position
  Vector2 normal;      // from the other collider towards this one
  float separation = 0;
};

// What a collision hook receives. `collider`, `rigidbody` and `gameObject` are the other side;
// `otherCollider` and `otherRigidbody` are the side being told. Rigidbodies are null for
// colliders that belong to the static world.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Vector2 relativeVelocity;  // other side's velocity minus this side's, at the first point
  int contactCount = 0;
  std::array<ContactPoint2D, 2> contacts{};

  const ContactPoint2D& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace hr
