#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SplineShape.h"
#include "platform/scene/SceneManager.h"

namespace hr {
namespace {

PhysicsWorld* g_world = nullptr;

struct RegisterPhysics {
  RegisterPhysics() {
    Engine::RegisterModule([](Engine& e) -> std::unique_ptr<EngineModule> {
      return std::make_unique<PhysicsWorld>(PhysicsSettings::Parse(e.scenes().settings().text()));
    });
  }
} registerPhysics;

bool ValidLayer(const nlohmann::json& j) { return j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < kLayerCount; }

void ParseLayerCollisions(const nlohmann::json& m, PhysicsSettings& s) {
  if (!m.is_object()) {
    Log::Error("settings.json: physics.layerCollisions: expected an object of layer lists");
    return;
  }
  // Each listed layer collides only with the layers in its list; a pair collides when neither
  // side's list leaves the other out.
  for (auto& [key, list] : m.items()) {
    int layer = -1;
    try {
      layer = std::stoi(key);
    } catch (...) {
    }
    if (layer < 0 || layer >= kLayerCount || std::to_string(layer) != key || !list.is_array()) {
      Log::Error("settings.json: physics.layerCollisions." + key + ": expected a layer 0-31 with a list of layers");
      continue;
    }
    uint32_t row = 0;
    for (auto& other : list) {
      if (!ValidLayer(other)) {
        Log::Error("settings.json: physics.layerCollisions." + key + ": layers are 0 to 31");
        continue;
      }
      row |= 1u << other.get<int>();
    }
    s.layerMasks[layer] &= row;
    for (int b = 0; b < kLayerCount; ++b)
      if (!(row >> b & 1u)) s.layerMasks[b] &= ~(1u << layer);
  }
}

}  // namespace

PhysicsSettings PhysicsSettings::Parse(const std::string& text) {
  PhysicsSettings s;
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("physics")) return s;
  const auto& p = j["physics"];
  if (!p.is_object()) return s;
  if (auto g = p.find("gravity"); g != p.end()) {
    if (g->is_array() && g->size() == 2 && (*g)[0].is_number() && (*g)[1].is_number())
      s.gravity = {(*g)[0].get<float>(), (*g)[1].get<float>()};
    else
      Log::Error("settings.json: physics.gravity: expected [x, y]");
  }
  auto readCount = [&](const char* key, int& out) {
    if (auto it = p.find(key); it != p.end()) {
      if (it->is_number_integer() && it->get<int>() > 0)
        out = it->get<int>();
      else
        Log::Error(std::string("settings.json: physics.") + key + ": expected a count above 0");
    }
  };
  readCount("velocityIterations", s.velocityIterations);
  readCount("positionIterations", s.positionIterations);
  if (auto m = p.find("layerCollisions"); m != p.end()) ParseLayerCollisions(*m, s);
  return s;
}

// Box2D's callbacks, forwarded to the world.
struct PhysicsWorld::Listener : b2ContactListener, b2ContactFilter, b2DestructionListener {
  explicit Listener(PhysicsWorld& w) : world(w) {}
  PhysicsWorld& world;

  void BeginContact(b2Contact* c) override { world.ContactBegan(c); }
  void EndContact(b2Contact* c) override { world.ContactEnded(c); }
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return true;
    return world.LayersCollide(ca->gameObject().layer(), cb->gameObject().layer());
  }
  void SayGoodbye(b2Joint* j) override {
    if (Joint2D* jc = JointOf(j)) jc->ForgetJoint();
  }
  void SayGoodbye(b2Fixture* f) override {
    if (Collider2D* c = ColliderOf(f)) c->ForgetFixture(f);
  }
};

PhysicsWorld* PhysicsWorld::Get() { return g_world; }

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : settings_(settings),
      world_(std::make_unique<b2World>(ToB2(settings.gravity))),
      listener_(std::make_unique<Listener>(*this)) {
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(listener_.get());
  world_->SetDestructionListener(listener_.get());
  b2BodyDef d;
  ground_ = world_->CreateBody(&d);
  events_.reserve(64);  // a busy step's events without growing in play
  queryScratch_.reserve(64);  // a query's candidates in a crowded yard, likewise
  g_world = this;
}

PhysicsWorld::~PhysicsWorld() {
  if (g_world == this) g_world = nullptr;
  world_.reset();
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return true;
  return settings_.layerMasks[a] >> b & 1u;
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
  if (collide) {
    settings_.layerMasks[a] |= 1u << b;
    settings_.layerMasks[b] |= 1u << a;
  } else {
    settings_.layerMasks[a] &= ~(1u << b);
    settings_.layerMasks[b] &= ~(1u << a);
  }
  // Contacts already made are filtered again in the next step.
  for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

// --- bookkeeping ----------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  if (std::find(bodies_.begin(), bodies_.end(), rb) == bodies_.end()) bodies_.push_back(rb);
  bodiesSorted_ = false;
}
void PhysicsWorld::RemoveBody(Rigidbody2D* rb) { std::erase(bodies_, rb); }
void PhysicsWorld::AddCollider(Collider2D* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}
void PhysicsWorld::RemoveCollider(Collider2D* c) { std::erase(colliders_, c); }
void PhysicsWorld::AddJoint(Joint2D* j) {
  if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
}
void PhysicsWorld::RemoveJoint(Joint2D* j) { std::erase(joints_, j); }
void PhysicsWorld::AddSpline(SplineShape* s) {
  if (std::find(splines_.begin(), splines_.end(), s) == splines_.end()) splines_.push_back(s);
}
void PhysicsWorld::RemoveSpline(SplineShape* s) { std::erase(splines_, s); }

void PhysicsWorld::ReattachColliders(GameObject& root) {
  // A rebuild runs no component code (Box2D's contact ends are only queued), so the list is not
  // refilled while it is walked.
  scratchColliders_.clear();
  root.GetComponentsInChildren(scratchColliders_);
  for (Collider2D* c : scratchColliders_)
    if (c->isActiveAndEnabled() && !c->BelongsTo(c->FindBody())) c->Rebuild();
}

void PhysicsWorld::SyncFields() {
  // No component code runs in here, so neither list changes while it is walked.
  for (Rigidbody2D* rb : bodies_) rb->SyncFields();
  for (Collider2D* c : colliders_) c->SyncFields();
}

void PhysicsWorld::UpdateJoints() {
  for (size_t i = 0; i < joints_.size(); ++i) {
    Joint2D* j = joints_[i];
    if (j->IsDestroyed()) {
      j->DestroyJoint();  // removed this frame: out of the simulation before the next step
    } else {
      j->SyncFields();
      j->TryBuild();
    }
  }
}

void PhysicsWorld::UpdateSplines() {
  for (size_t i = 0; i < splines_.size(); ++i) splines_[i]->RefreshIfChanged();
}

void PhysicsWorld::SortBodies() {
  if (bodiesSorted_) return;
  auto depth = [](const Rigidbody2D* rb) {
    int d = 0;
    for (const GameObject* o = rb->gameObject().parent(); o; o = o->parent()) ++d;
    return d;
  };
  // Insertion sort: stable, in place (std::stable_sort takes a buffer from the heap), and a
  // parent change leaves the list nearly sorted.
  for (size_t i = 1; i < bodies_.size(); ++i) {
    Rigidbody2D* rb = bodies_[i];
    const int d = depth(rb);
    size_t j = i;
    for (; j > 0 && depth(bodies_[j - 1]) > d; --j) bodies_[j] = bodies_[j - 1];
    bodies_[j] = rb;
  }
  bodiesSorted_ = true;
}

// --- the step ---------------------------------------------------------------------------------

void PhysicsWorld::PhysicsStep(float dt) {
  FlushEvents();  // exits from objects hidden since the last step
  SyncFields();
  UpdateJoints();
  UpdateSplines();
  world_->Step(dt, settings_.velocityIterations, settings_.positionIterations);
  ++steps_;
  WriteBackPoses();
  CollectStays();
  FlushEvents();
}

void PhysicsWorld::WriteBackPoses() {
  SortBodies();  // parents first: a child's local pose is taken against its parent's new one
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body();
    if (b->GetType() == b2_staticBody) continue;
    // A sleeping root has not moved; a child is written anyway, its parent may have.
    if (!b->IsAwake() && !rb->gameObject().parent()) continue;
    rb->transform().SetWorldFromSimulation(FromB2(b->GetPosition()), b->GetAngle() * kRadToDeg);
  }
}

void PhysicsWorld::QueueContact(b2Contact* c, EventKind kind, bool withPoints) {
  ContactEvent e;
  e.kind = kind;
  e.a = ColliderOf(c->GetFixtureA());
  e.b = ColliderOf(c->GetFixtureB());
  if (!e.a || !e.b) return;
  b2Body* ba = c->GetFixtureA()->GetBody();
  b2Body* bb = c->GetFixtureB()->GetBody();
  e.bodyA = BodyOf(ba);
  e.bodyB = BodyOf(bb);
  if (withPoints) {
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    e.count = std::min(c->GetManifold()->pointCount, 2);
    for (int i = 0; i < e.count; ++i)
      e.points[static_cast<size_t>(i)] = {FromB2(wm.points[i]), FromB2(wm.normal), wm.separations[i]};
    const b2Vec2 at = e.count ? wm.points[0] : ba->GetWorldCenter();
    e.relativeVelocity = FromB2(bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at));
  }
  events_.push_back(e);
}

void PhysicsWorld::ContactBegan(b2Contact* c) {
  const bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
  QueueContact(c, trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, !trigger);
}

void PhysicsWorld::ContactEnded(b2Contact* c) {
  const bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
  QueueContact(c, trigger ? EventKind::TriggerExit : EventKind::CollisionExit, false);
}

namespace {

bool ObjectHearsStay(const GameObject& o) {
  if (!o.activeInHierarchy()) return false;
  for (size_t i = 0; i < o.componentCount(); ++i)
    if (o.GetComponentAt(i)->GetTypeInfo()->contactHooks & kCollisionStay) return true;
  return false;
}

// A component on the collider's object or on its body's object hears collision stays.
bool HearsStay(const b2Fixture* f) {
  const Collider2D* c = ColliderOf(f);
  if (!c) return false;
  const GameObject& own = c->gameObject();
  if (ObjectHearsStay(own)) return true;
  const Rigidbody2D* rb = BodyOf(f->GetBody());
  return rb && &rb->gameObject() != &own && ObjectHearsStay(rb->gameObject());
}

}  // namespace

void PhysicsWorld::CollectStays() {
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
    // Bodies at rest touch without telling: no stay while both sides sleep.
    if (!c->GetFixtureA()->GetBody()->IsAwake() && !c->GetFixtureB()->GetBody()->IsAwake()) continue;
    if (!HearsStay(c->GetFixtureA()) && !HearsStay(c->GetFixtureB())) continue;
    QueueContact(c, EventKind::CollisionStay, true);
  }
}

namespace {

template <class Fn>
void ForReceivers(GameObject& o, Fn fn) {
  if (!o.activeInHierarchy()) return;  // hidden or dying: no hooks
  for (size_t i = 0; i < o.componentCount(); ++i) {
    Component* c = o.GetComponentAt(i);
    if (!c->IsDestroyed() && c->HasStarted()) fn(c);
    if (!o.activeInHierarchy()) return;
  }
}

}  // namespace

void PhysicsWorld::Deliver(const ContactEvent& e, bool sideA) {
  Collider2D* self = sideA ? e.a : e.b;
  Collider2D* other = sideA ? e.b : e.a;
  Rigidbody2D* selfBody = sideA ? e.bodyA : e.bodyB;
  GameObject& selfObject = self->gameObject();
  GameObject* bodyObject = selfBody && &selfBody->gameObject() != &selfObject ? &selfBody->gameObject() : nullptr;

  Collision2D col;
  if (e.kind == EventKind::CollisionEnter || e.kind == EventKind::CollisionStay || e.kind == EventKind::CollisionExit) {
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = sideA ? e.bodyB : e.bodyA;
    col.otherRigidbody = selfBody;
    col.gameObject = &other->gameObject();
    col.contactCount = e.count;
    // Stored normals point from a to b; each side is told the normal pointing at itself.
    const float flip = sideA ? -1.f : 1.f;
    for (size_t i = 0; i < static_cast<size_t>(e.count); ++i)
      col.contacts[i] = {e.points[i].point, e.points[i].normal * flip, e.points[i].separation};
    col.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
  }
  auto call = [&](Component* c) {
    switch (e.kind) {
      case EventKind::TriggerEnter: c->OnTriggerEnter2D(*other); break;
      case EventKind::TriggerExit: c->OnTriggerExit2D(*other); break;
      case EventKind::CollisionEnter: c->OnCollisionEnter2D(col); break;
      case EventKind::CollisionStay: c->OnCollisionStay2D(col); break;
      case EventKind::CollisionExit: c->OnCollisionExit2D(col); break;
    }
  };
  ForReceivers(selfObject, call);
  if (bodyObject) ForReceivers(*bodyObject, call);
}

void PhysicsWorld::FlushEvents() {
  if (flushing_) return;  // the running flush delivers what hooks add
  flushing_ = 1;
  // By copy: hooks may add events (moving the queue) or forget colliders (clearing entries).
  for (size_t i = 0; i < events_.size(); ++i) {
    ContactEvent e = events_[i];
    if (!e.a || !e.b) continue;  // named a collider that went away
    Deliver(e, true);
    e = events_[i];
    if (!e.a || !e.b) continue;  // side a's hooks destroyed a collider
    Deliver(e, false);
  }
  events_.clear();
  flushing_ = 0;
}

void PhysicsWorld::ForgetCollider(Collider2D* c) {
  for (auto& e : events_)
    if (e.a == c || e.b == c) e.a = e.b = nullptr;
}

void PhysicsWorld::ForgetBody(Rigidbody2D* rb) {
  for (auto& e : events_) {
    if (e.bodyA == rb) e.bodyA = nullptr;
    if (e.bodyB == rb) e.bodyB = nullptr;
  }
}

// --- object tree changes ----------------------------------------------------------------------

void PhysicsWorld::OnTransformSet(GameObject& o) {
  if (world_->GetBodyCount() <= 1) return;  // only the ground body
  // Bodies below move rigidly with the object, hidden ones too.
  scratchBodies_.clear();
  o.GetComponentsInChildren(scratchBodies_, true);
  for (Rigidbody2D* rb : scratchBodies_) rb->SyncFromTransform();
  // Shapes whose body is above the object (or the static world) moved within that body; a
  // scale change resizes shapes wherever their body is.
  scratchColliders_.clear();
  o.GetComponentsInChildren(scratchColliders_, true);
  for (Collider2D* c : scratchColliders_) {
    if (!c->HasShape()) continue;
    Rigidbody2D* rb = c->attachedRigidbody();
    if (!rb || !rb->gameObject().IsDescendantOf(&o) || c->ScaleChanged()) c->Rebuild();
  }
}

void PhysicsWorld::OnLayerChanged(GameObject& o) {
  scratchColliders_.clear();
  o.GetComponents(scratchColliders_);
  for (Collider2D* c : scratchColliders_) c->Refilter();
}

void PhysicsWorld::OnParentChanged(GameObject& o) {
  bodiesSorted_ = false;
  ReattachColliders(o);
}

}  // namespace hr
