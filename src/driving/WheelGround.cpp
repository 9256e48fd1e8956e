/*
 * Turns a wheel's circle collider into figures for its motion, and reads layer and position from a
 * collision. SpeedRatio and VelocityCount take a radius such as Radius returns, and map its
 * failure value 0 to 0 and infinity without dividing by it.
 */
#include "driving/WheelGround.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/CircleCollider2D.h"

namespace hr {

float WheelGround::Radius(const GameObject& wheel) {
  const auto* circle = wheel.GetComponent<CircleCollider2D>();
  // The negated comparison refuses a NaN radius as well as zero and negative ones.
  if (!circle || !(circle->Radius > 0)) {
    Log::Error("Wheel - " + wheel.name() + ": no circle collider with a radius");
    return 0;
  }
  const Vector3 s = wheel.transform().lossyScale();
  // Mirrored axes count by size and the larger one wins: radius 0.5 at scale (-2, 1) gives 1.
  return circle->Radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

float WheelGround::SpeedRatio(float radius) { return radius > 0 ? radius / kDegreesPerRadian : 0; }

float WheelGround::VelocityCount(float radius) {
  // A radius of 0.5 gives 100 degrees per second.
  return radius > 0 ? kEffectRim / radius : std::numeric_limits<float>::infinity();
}

int32_t WheelGround::LayerOf(const Collision2D& collision) {
  if (collision.collider) return collision.collider->gameObject().layer();
  return collision.gameObject ? collision.gameObject->layer() : 0;
}

Vector3 WheelGround::PointOf(const Collision2D& collision, const GameObject& wheel) {
  if (collision.contactCount > 0) {
    const Vector2 p = collision.GetContact(0).point;
    return {p.x, p.y, 0};
  }
  const Vector3 p = wheel.transform().position();
  return {p.x, p.y, 0};
}

}  // namespace hr
