#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/PhysicsWorld.h"

namespace hr {

HR_REGISTER_COMPONENT(Rigidbody2D, Component) {
  t.Field("BodyType", &Rigidbody2D::BodyType);
  t.Field("UseAutoMass", &Rigidbody2D::UseAutoMass);
  t.Field("Mass", &Rigidbody2D::Mass);
  t.Field("LinearDamping", &Rigidbody2D::LinearDamping);
  t.Field("AngularDamping", &Rigidbody2D::AngularDamping);
  t.Field("GravityScale", &Rigidbody2D::GravityScale);
  t.Field("Constraints", &Rigidbody2D::Constraints);
  t.Field("IsBullet", &Rigidbody2D::IsBullet);
}

namespace {
b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}
Pose PoseOf(const Transform& t) { return {t.position().xy(), t.rotation()}; }
}  // namespace

Rigidbody2D::~Rigidbody2D() {
  // At engine teardown the world goes with the engine; otherwise OnDestroy has run already.
  PhysicsWorld* w = PhysicsWorld::Get();
  if (w && !Engine::TearingDown()) w->ForgetBody(this);
  if (body_ && w && !Engine::TearingDown()) {
    w->RemoveBody(this);
    w->world().DestroyBody(body_);
  }
}

void Rigidbody2D::OnEnable() {
  PhysicsWorld* w = PhysicsWorld::Get();
  if (!w) return;
  Pose p = PoseOf(transform());
  if (!body_) {
    b2BodyDef d;
    d.type = ToB2(BodyType);
    d.position = ToB2(p.position);
    d.angle = p.degrees * kDegToRad;
    d.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = w->world().CreateBody(&d);
  } else {
    body_->SetTransform(ToB2(p.position), p.degrees * kDegToRad);
    body_->SetEnabled(true);
  }
  // Shown again: at rest where the object is.
  body_->SetLinearVelocity(b2Vec2_zero);
  body_->SetAngularVelocity(0);
  body_->SetAwake(true);
  simulating_ = true;
  ApplySettings();
  w->AddBody(this);
  w->ReattachColliders(gameObject());
  ApplyMass();
  BuildAxisLock();
  pushed_ = Current();
}

void Rigidbody2D::OnDisable() {
  if (!body_) return;
  simulating_ = false;
  PhysicsWorld* w = PhysicsWorld::Get();
  if (!w) return;
  w->RemoveBody(this);
  // Only this component goes: its colliders move to the next body up (or the static world).
  if (gameObject().activeInHierarchy()) w->ReattachColliders(gameObject());
  body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
  PhysicsWorld* w = PhysicsWorld::Get();
  if (!w) return;
  w->FlushEvents();  // queued events name this body; it is freed after this call
  w->ForgetBody(this);
  if (!body_) return;
  DropAxisLock();
  w->RemoveBody(this);
  w->world().DestroyBody(body_);  // its joints go with it (the world tells their components)
  body_ = nullptr;
}

Rigidbody2D::Pushed Rigidbody2D::Current() const {
  return {BodyType, UseAutoMass, Mass, LinearDamping, AngularDamping, GravityScale, Constraints, IsBullet};
}

void Rigidbody2D::SyncFields() {
  if (!body_) return;
  Constraints &= kFreezeAll;
  const Pushed now = Current();
  const Pushed& was = pushed_;
  const bool typeChanged = now.type != was.type;
  const bool massChanged = now.autoMass != was.autoMass || !Same(now.mass, was.mass);
  const bool constraintsChanged = now.constraints != was.constraints;
  if (!typeChanged && !massChanged && !constraintsChanged && now.bullet == was.bullet &&
      Same(now.linearDamping, was.linearDamping) && Same(now.angularDamping, was.angularDamping) &&
      Same(now.gravityScale, was.gravityScale))
    return;
  const bool wasFixed = body_->IsFixedRotation();
  ApplySettings();
  // Box2D resets the mass when the type or the fixed rotation changes.
  if (typeChanged || massChanged || wasFixed != body_->IsFixedRotation()) ApplyMass();
  if ((typeChanged || constraintsChanged) && simulating_) BuildAxisLock();
  if (simulating_) body_->SetAwake(true);
  pushed_ = now;
}

void Rigidbody2D::ApplySettings() {
  if (!body_) return;
  if (body_->GetType() != ToB2(BodyType)) body_->SetType(ToB2(BodyType));
  body_->SetGravityScale(GravityScale);
  body_->SetLinearDamping(LinearDamping);
  body_->SetAngularDamping(AngularDamping);
  body_->SetBullet(IsBullet);
  body_->SetFixedRotation((Constraints & kFreezeRotation) != 0);
}

void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  if (UseAutoMass) return;
  b2MassData md;
  body_->GetMassData(&md);
  const float m = Mass > 1e-4f ? Mass : 1e-4f;
  if (md.mass > 0 && md.I > 0) {
    // Same shape, scaled density: inertia about the centre scales with the mass. Box2D asserts
    // that the inertia about the centre stays positive after it subtracts m·|c|² again, so keep
    // a margin above float rounding.
    const float cc = b2Dot(md.center, md.center);
    const float centre = std::max((md.I - md.mass * cc) * (m / md.mass), 1e-4f * m * (1 + cc));
    md.I = centre + m * cc;
  } else {
    md.center = b2Vec2_zero;
    md.I = 0.125f * m;  // a disc of radius 0.5
  }
  md.mass = m;
  body_->SetMassData(&md);
}

void Rigidbody2D::BuildAxisLock() {
  DropAxisLock();
  PhysicsWorld* w = PhysicsWorld::Get();
  const int32_t pos = Constraints & kFreezePosition;
  if (!body_ || !w || pos == 0 || BodyType != RigidbodyType2D::Dynamic) return;
  b2Vec2 at = body_->GetPosition();
  if (pos == kFreezePosition) {
    // A pin at the body's origin: both coordinates held, the angle free.
    b2RevoluteJointDef d;
    d.Initialize(w->ground(), body_, at);
    axisLock_ = w->world().CreateJoint(&d);
  } else {
    // A point-on-line joint: frozen x keeps the origin on a vertical line, frozen y on a
    // horizontal one; the angle stays free. No spring, no motor.
    b2WheelJointDef d;
    d.Initialize(w->ground(), body_, at, pos == kFreezePositionX ? b2Vec2(0, 1) : b2Vec2(1, 0));
    d.stiffness = 0;
    d.damping = 0;
    axisLock_ = w->world().CreateJoint(&d);
  }
}

void Rigidbody2D::DropAxisLock() {
  PhysicsWorld* w = PhysicsWorld::Get();
  if (axisLock_ && w) w->world().DestroyJoint(axisLock_);
  axisLock_ = nullptr;
}

void Rigidbody2D::SyncFromTransform() {
  if (!body_) return;
  Pose p = PoseOf(transform());
  body_->SetTransform(ToB2(p.position), p.degrees * kDegToRad);
  if (simulating_) body_->SetAwake(true);
  if (axisLock_) BuildAxisLock();
}

Vector2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : Vector2{}; }
void Rigidbody2D::SetVelocity(Vector2 v) {
  if (body_) body_->SetLinearVelocity(ToB2(v));
}
float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0; }
void Rigidbody2D::SetAngularVelocity(float dps) {
  // Box2D keeps a spin given to a body with fixed rotation; a frozen angle means no spin.
  if (body_) body_->SetAngularVelocity(Constraints & kFreezeRotation ? 0 : dps * kDegToRad);
}

void Rigidbody2D::SetConstraints(int32_t c) {
  Constraints = c & kFreezeAll;
  SyncFields();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
  BodyType = t;
  SyncFields();
}

float Rigidbody2D::mass() const { return body_ ? body_->GetMass() : Mass; }
void Rigidbody2D::SetMass(float kg) {
  Mass = kg;
  UseAutoMass = false;
  SyncFields();
}
void Rigidbody2D::SetGravityScale(float s) {
  GravityScale = s;
  SyncFields();
}
void Rigidbody2D::SetDamping(float linear, float angular) {
  LinearDamping = linear;
  AngularDamping = angular;
  SyncFields();
}

Vector2 Rigidbody2D::position() const {
  return body_ ? FromB2(body_->GetPosition()) : transform().position().xy();
}
float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : transform().rotation(); }
Vector2 Rigidbody2D::worldCenterOfMass() const { return body_ ? FromB2(body_->GetWorldCenter()) : position(); }
Vector2 Rigidbody2D::GetPointVelocity(Vector2 p) const {
  return body_ ? FromB2(body_->GetLinearVelocityFromWorldPoint(ToB2(p))) : Vector2{};
}
void Rigidbody2D::AddForce(Vector2 f) {
  if (body_) body_->ApplyForceToCenter(ToB2(f), true);
}
void Rigidbody2D::AddForceAtPosition(Vector2 f, Vector2 p) {
  if (body_) body_->ApplyForce(ToB2(f), ToB2(p), true);
}
void Rigidbody2D::AddTorque(float t) {
  if (body_) body_->ApplyTorque(t, true);
}
void Rigidbody2D::AddImpulse(Vector2 i) {
  if (body_) body_->ApplyLinearImpulseToCenter(ToB2(i), true);
}
bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

}  // namespace hr
