/*
 * Stores only local values and works out world values on each read by recursing up the parent
 * chain. World setters convert through the parent's inverse before storing. Setters that announce
 * a change do so after the new values are in place.
 */
#include "platform/core/Transform.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace hr {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::Changed() { Engine::Get().NotifyTransformSet(owner_); }

void Transform::SetLocalPosition(Vector3 p) { localPosition_ = p; Changed(); }
void Transform::SetLocalRotation(float d) { localRotation_ = d; Changed(); }
void Transform::SetLocalScale(Vector3 s) { localScale_ = s; Changed(); }

// Scales, then rotates, then moves. With scale 3, no rotation and position (10, 0), local (1, 2)
// becomes (13, 6).
Vector3 Transform::TransformPoint(Vector3 l) const {
  Vector3 s = lossyScale();
  Vector2 v = Vector2(l.x * s.x, l.y * s.y).Rotated(rotation());
  Vector3 p = position();
  return {p.x + v.x, p.y + v.y, p.z + l.z * s.z};
}

// Undoes TransformPoint in reverse order: (13, 6) becomes (3, 6), then (1, 2).
Vector3 Transform::InverseTransformPoint(Vector3 w) const {
  Vector3 p = position();
  Vector2 v = Vector2(w.x - p.x, w.y - p.y).Rotated(-rotation());
  Vector3 s = lossyScale();
  // An axis of zero scale cannot be inverted, so its local coordinate becomes 0 instead of
  // infinite or NaN.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
  return {div(v.x, s.x), div(v.y, s.y), div(w.z - p.z, s.z)};
}

// The result is not normalised: a scale of 2 doubles its length.
Vector2 Transform::TransformDirection(Vector2 l) const {
  Vector3 s = lossyScale();
  return Vector2(l.x * s.x, l.y * s.y).Rotated(rotation());
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

float Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() + localRotation_ : localRotation_;
}

// Multiplies scales axis by axis and ignores rotations between levels, so a turned child of an
// unevenly scaled parent is only approximated.
Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  if (!p) return localScale_;
  Vector3 s = p->lossyScale();
  return {s.x * localScale_.x, s.y * localScale_.y, s.z * localScale_.z};
}

void Transform::SetPosition(Vector3 w) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(w) : w;
  Changed();
}

void Transform::SetRotation(float d) {
  const Transform* p = parent();
  // Under a parent at 30 degrees, a world angle of 90 is stored as 60.
  localRotation_ = p ? d - p->rotation() : d;
  Changed();
}

void Transform::SetPositionAndRotation(Vector3 w, float d) {
  const Transform* p = parent();
  localRotation_ = p ? d - p->rotation() : d;
  localPosition_ = p ? p->InverseTransformPoint(w) : w;
  // One notification covers both values, where separate setters would send two.
  Changed();
}

void Transform::SetWorldFromSimulation(Vector2 w, float d) {
  const Transform* p = parent();
  localRotation_ = p ? d - p->rotation() : d;
  // The simulation is 2D, so the current world z is carried over; it does not depend on the
  // rotation just stored.
  Vector3 world{w.x, w.y, position().z};
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

}  // namespace hr
