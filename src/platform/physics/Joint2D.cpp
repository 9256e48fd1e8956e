/*
 * Manages the life of a Box2D joint between the body on or above this object and ConnectedBody, or
 * the ground if there is none. TryBuild works out the anchors and reference angle, then calls the
 * subclass's Create. SyncFields rebuilds when the connection, an anchor or the collision flag
 * changes, and otherwise leaves the subclass to push its own fields.
 */
#include "platform/physics/Joint2D.h"

#include "platform/core/Engine.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace hr {

HR_REGISTER_COMPONENT(Joint2D, Component) {
  t.Field("ConnectedBody", &Joint2D::ConnectedBody);
  t.Field("EnableCollision", &Joint2D::EnableCollision);
  t.Field("AutoConfigureConnectedAnchor", &Joint2D::AutoConfigureConnectedAnchor);
  t.Field("Anchor", &Joint2D::Anchor);
  t.Field("ConnectedAnchor", &Joint2D::ConnectedAnchor);
}

Joint2D::~Joint2D() {
  PhysicsWorld* w = PhysicsWorld::Get();
  if (!w || Engine::TearingDown()) return;
  w->RemoveJoint(this);
  DestroyJoint();
}

// This registers the joint without building it. TryBuild returns false until both bodies exist, so
// it can be called again.
void Joint2D::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->AddJoint(this);
}

void Joint2D::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->RemoveJoint(this);
  DestroyJoint();
}

void Joint2D::DestroyJoint() {
  PhysicsWorld* w = PhysicsWorld::Get();
  if (joint_ && w) w->world().DestroyJoint(joint_);
  joint_ = nullptr;
}

Rigidbody2D* Joint2D::connectedBody() const { return ConnectedBody.get(); }

// Unlike a collider's FindBody, this accepts an unsimulated body; TryBuild then gives up for as
// long as body() is null.
Rigidbody2D* Joint2D::attachedRigidbody() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    for (size_t i = 0; i < o->componentCount(); ++i)
      if (auto* rb = dynamic_cast<Rigidbody2D*>(o->GetComponentAt(i)); rb && !rb->IsDestroyed()) return rb;
  return nullptr;
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  ConnectedBody = body;
  // Makes the next build measure the anchor and reference angle afresh for the new partner.
  configured_ = false;
  DestroyJoint();
  if (isActiveAndEnabled()) TryBuild();
}

float Joint2D::objectAngleInBody() const {
  Rigidbody2D* own = attachedRigidbody();
  return own ? transform().rotation() - own->rotation() : 0;
}

bool Joint2D::TryBuild() {
  if (joint_) return true;
  PhysicsWorld* w = PhysicsWorld::Get();
  Rigidbody2D* own = attachedRigidbody();
  if (!w || !own || !isActiveAndEnabled()) return false;
  Rigidbody2D* other = ConnectedBody.get();
  // Refuses to join a body to itself. It also refuses when an earlier build had a connected body
  // that is now gone, which would otherwise pin this one to the ground.
  if (other == own || (configured_ && connectedToBody_ && !other)) return false;
  b2Body* a = own->body();
  if (!a) return false;
  b2Body* b = other ? other->body() : w->ground();
  if (!b) return false;  // connected body not simulated yet
  const b2Vec2 worldAnchor = ToB2(transform().TransformPoint(Vector3(Anchor)).xy());
  // Runs for the first build or a new partner. Later builds reuse the stored angle, so re-enabling
  // a joint keeps its original rest pose: bodies at 10 and 40 degrees store 30 (in radians),
  // however they have turned since.
  if (!configured_ || configuredWith_.get() != other) {
    if (AutoConfigureConnectedAnchor) ConnectedAnchor = FromB2(b->GetLocalPoint(worldAnchor));
    referenceAngle_ = b->GetAngle() - a->GetAngle();
    configured_ = true;
    configuredWith_ = other;
    connectedToBody_ = other != nullptr;
  }
  JointFrame f{a, b, FromB2(a->GetLocalPoint(worldAnchor)), ConnectedAnchor, referenceAngle_};
  joint_ = Create(w->world(), f);
  builtCollision_ = EnableCollision;
  builtAnchor_ = Anchor;
  builtConnectedAnchor_ = ConnectedAnchor;
  if (joint_) {
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    a->SetAwake(true);
    b->SetAwake(true);
  }
  return joint_ != nullptr;
}

void Joint2D::SyncFields() {
  if (!joint_) return;  // a build reads the fields
  if (ConnectedBody.get() != configuredWith_.get()) {
    SetConnectedBody(ConnectedBody.get());
    return;
  }
  const bool anchorMoved = !Same(Anchor, builtAnchor_);
  if (anchorMoved || !Same(ConnectedAnchor, builtConnectedAnchor_) || EnableCollision != builtCollision_) {
    // TryBuild will not reconfigure for the same partner, so the connected anchor has to follow
    // the moved Anchor here, while joint_ still gives access to body B.
    if (anchorMoved && AutoConfigureConnectedAnchor) {
      const b2Vec2 worldAnchor = ToB2(transform().TransformPoint(Vector3(Anchor)).xy());
      ConnectedAnchor = FromB2(joint_->GetBodyB()->GetLocalPoint(worldAnchor));
    }
    DestroyJoint();
    TryBuild();
    return;
  }
  SyncOwnFields();
}

Vector2 Joint2D::reactionForce() const {
  const float dt = Engine::Get().fixedDeltaTime();
  return joint_ && dt > 0 ? FromB2(joint_->GetReactionForce(1.0f / dt)) : Vector2{};
}

}  // namespace hr
