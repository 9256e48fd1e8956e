#pragma once
// Internal to src/platform/physics: the only header that pulls in Box2D. Conversions between the
// engine's degrees and Box2D's radians, and the user-data links from Box2D objects back to
// components.
#include <box2d/box2d.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace hr {

class Collider2D;
class Joint2D;
class Rigidbody2D;

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Box2D's solver multiplies limits by the step; keep "infinity" finite so nothing overflows.
inline float SolverLimit(float v) {
  constexpr float kUnlimited = 1e30f;
  if (std::isnan(v)) return 0;
  return std::fabs(v) > kUnlimited ? std::copysign(kUnlimited, v) : v;
}

// Field values as last pushed to Box2D are compared bit for bit: a NaN equals itself, so a field
// holding one is not pushed again every step.
inline bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
inline bool Same(Vector2 a, Vector2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }
inline bool Same(const JointMotor2D& a, const JointMotor2D& b) {
  return Same(a.MotorSpeed, b.MotorSpeed) && Same(a.MaxMotorTorque, b.MaxMotorTorque);
}
template <class Limits>
bool SameLimits(const Limits& a, const Limits& b) {
  return Same(a.Min, b.Min) && Same(a.Max, b.Max);
}
inline bool Same(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector2)) == 0);
}

inline Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
inline Joint2D* JointOf(const b2Joint* j) {
  return reinterpret_cast<Joint2D*>(const_cast<b2Joint*>(j)->GetUserData().pointer);
}
inline Rigidbody2D* BodyOf(const b2Body* b) {
  return reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(b)->GetUserData().pointer);
}

// The part every joint definition shares: the bodies, anchors and reference angle of a build.
template <class Def, class Frame>
void FillJointDef(Def& d, const Frame& f, bool collideConnected) {
  d.bodyA = f.a;
  d.bodyB = f.b;
  d.localAnchorA = ToB2(f.anchorA);
  d.localAnchorB = ToB2(f.anchorB);
  d.referenceAngle = f.referenceAngle;
  d.collideConnected = collideConnected;
}

// World pose of an object as a Box2D transform (scale is not part of a body's pose).
struct Pose {
  Vector2 position;
  float degrees = 0;
  b2Transform Xf() const { return b2Transform(ToB2(position), b2Rot(degrees * kDegToRad)); }
};

}  // namespace hr
