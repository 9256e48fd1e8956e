#pragma once
#include "platform/core/Math.h"

namespace hr {

class GameObject;

// Position, rotation (degrees about the viewing axis) and scale of an object, local to its parent.
// World values are derived through the parent chain.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  Vector3 localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(float degrees);
  void SetLocalScale(Vector3 s);

  Vector3 position() const;
  float rotation() const;
  Vector3 lossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(float degrees);
  void SetPositionAndRotation(Vector3 p, float degrees);

  // Local point to world and back (2D; z is carried along).
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // Directions ignore position; they do apply scale.
  Vector2 TransformDirection(Vector2 local) const;
  // Right (local +x) and up (local +y) in world space, unit length.
  Vector2 right() const { return Vector2(1, 0).Rotated(rotation()); }
  Vector2 up() const { return Vector2(0, 1).Rotated(rotation()); }

  // Set by the physics layer when it writes a body's pose back, so observers are not notified.
  void SetWorldFromSimulation(Vector2 p, float degrees);
  // Local setters that notify nobody (re-parenting keeps the world pose).
  void SetLocalPositionQuiet(Vector3 p) { localPosition_ = p; }
  void SetLocalScaleQuiet(Vector3 s) { localScale_ = s; }
  void SetLocalRotationQuiet(float d) { localRotation_ = d; }

 private:
  void Changed();
  GameObject& owner_;
  Vector3 localPosition_{};
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};
};

}  // namespace hr
