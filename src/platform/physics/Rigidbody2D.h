#pragma once
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Reflect.h"

class b2Body;
class b2Joint;

namespace hr {

// A rigid body on its object. Its pose is the object's world position and rotation; a dynamic or
// kinematic body writes its pose back to the object after each step. Colliders on the object and
// on children without a body of their own belong to it. The fields are live: a field written at
// run time (by game code, a layout or the type registry) reaches Box2D before the next step; the
// setters push at once.
class Rigidbody2D : public Component {
  HR_COMPONENT(Rigidbody2D)

 public:
  RigidbodyType2D BodyType = RigidbodyType2D::Dynamic;
  bool UseAutoMass = false;  // mass from the colliders' densities instead of Mass
  float Mass = 1;            // kg
  float LinearDamping = 0;
  float AngularDamping = 0.05f;
  float GravityScale = 1;
  int32_t Constraints = kConstraintsNone;  // RigidbodyConstraints2D bits
  bool IsBullet = false;                   // continuous collision against other moving bodies

  ~Rigidbody2D() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Units per second.
  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  // Degrees per second, counter-clockwise positive.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  int32_t constraints() const { return Constraints; }
  // Frozen x or y holds that coordinate of the body's position where it is now; frozen rotation
  // holds the angle. Nothing else is held.
  void SetConstraints(int32_t constraints);
  RigidbodyType2D bodyType() const { return BodyType; }
  void SetBodyType(RigidbodyType2D type);
  float mass() const;
  void SetMass(float kg);
  void SetGravityScale(float s);
  void SetDamping(float linear, float angular);

  Vector2 position() const;
  float rotation() const;  // degrees
  Vector2 worldCenterOfMass() const;
  Vector2 GetPointVelocity(Vector2 worldPoint) const;
  void AddForce(Vector2 newtons);
  void AddForceAtPosition(Vector2 newtons, Vector2 worldPoint);
  void AddTorque(float newtonMetres);
  void AddImpulse(Vector2 newtonSeconds);
  bool IsAwake() const;
  void WakeUp();
  // True while the body takes part in the simulation.
  bool simulated() const { return simulating_; }

  // Engine side.
  b2Body* body() const { return body_; }
  // Puts the body where its object is now (after game code moved the object or a parent).
  void SyncFromTransform();
  // Applies Mass (or the colliders' mass) after the shapes changed.
  void ApplyMass();
  // Pushes the fields that differ from what Box2D was last given.
  void SyncFields();

 private:
  // The fields as last pushed to Box2D.
  struct Pushed {
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    bool autoMass = false;
    float mass = 0, linearDamping = 0, angularDamping = 0, gravityScale = 0;
    int32_t constraints = 0;
    bool bullet = false;
  };
  Pushed Current() const;
  void ApplySettings();
  void BuildAxisLock();
  void DropAxisLock();

  b2Body* body_ = nullptr;
  b2Joint* axisLock_ = nullptr;  // joint to the ground body holding a frozen x or y
  Pushed pushed_;
  bool simulating_ = false;
};

}  // namespace hr
