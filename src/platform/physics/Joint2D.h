#pragma once
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Reflect.h"

class b2Body;
class b2Joint;
class b2World;

namespace hr {

// Where a joint is built: its own body (A) and the connected body or the static world (B), the
// anchors in each body's frame and the reference angle B − A in radians.
struct JointFrame {
  b2Body* a = nullptr;
  b2Body* b = nullptr;
  Vector2 anchorA, anchorB;
  float referenceAngle = 0;
};

// Base of the joints. The joint's own body is the nearest body on its object or above it; the
// connected body is ConnectedBody, or the static world when that is none. A joint takes its
// anchors and reference angle from where the bodies are when it is first built (at the next
// physics step after it is added or enabled, or at once when connected through
// SetConnectedBody), so it holds the parts where they are; later rebuilds (after the object was
// hidden and shown) keep that configuration. Disabling or deactivating removes it from the
// simulation; destroying the component removes it for good. A joint whose connected body is
// destroyed breaks (it does not fall back to the world) until SetConnectedBody connects it again.
// The fields are live: written at run time they reach Box2D before the next step. A new
// ConnectedBody connects as SetConnectedBody does; a new Anchor, ConnectedAnchor or
// EnableCollision rebuilds the joint in the same configuration (with AutoConfigureConnectedAnchor
// the connected anchor is taken again from where the new anchor is, so nothing jumps).
class Joint2D : public Component {
  HR_COMPONENT(Joint2D)

 public:
  Ref<Rigidbody2D> ConnectedBody;
  bool EnableCollision = false;  // the two bodies collide with each other
  bool AutoConfigureConnectedAnchor = true;
  Vector2 Anchor;           // on the own object, in its local space
  Vector2 ConnectedAnchor;  // in the connected body's frame (world when connected to the world)

  ~Joint2D() override;
  void OnEnable() override;
  void OnDisable() override;

  Rigidbody2D* connectedBody() const;
  // Connects (or, with null, pins to the world) at the bodies' current pose, at once.
  void SetConnectedBody(Rigidbody2D* body);
  Rigidbody2D* attachedRigidbody() const;
  bool isBuilt() const { return joint_ != nullptr; }
  // Reaction force on the connected body at the last step, newtons.
  Vector2 reactionForce() const;

  // Engine side.
  b2Joint* joint() const { return joint_; }
  // Builds the joint when both bodies exist; true when it is built.
  bool TryBuild();
  void DestroyJoint();
  // Box2D destroyed the joint with one of its bodies.
  void ForgetJoint() { joint_ = nullptr; }
  // Pushes fields written since the joint was built or last synced.
  void SyncFields();

 protected:
  // Makes the Box2D joint from the own fields (and remembers them for SyncOwnFields).
  virtual b2Joint* Create(b2World& world, const JointFrame& frame) = 0;
  // Pushes the subclass's fields that differ from the built joint's; may destroy the joint for
  // a rebuild.
  virtual void SyncOwnFields() = 0;
  // The object's rotation relative to its own body, degrees (for axes given in its space).
  float objectAngleInBody() const;
  b2Joint* joint_ = nullptr;

 private:
  bool configured_ = false;
  bool connectedToBody_ = false;  // configured against a body (not the world)
  float referenceAngle_ = 0;  // radians
  Ref<Rigidbody2D> configuredWith_;
  // As the joint was built.
  bool builtCollision_ = false;
  Vector2 builtAnchor_, builtConnectedAnchor_;
};

}  // namespace hr
