#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsTypes.h"

class b2Body;
class b2Contact;
class b2Fixture;
class b2World;

namespace hr {

class Collider2D;
class Joint2D;
class SplineShape;

// The "physics" block of assets/settings.json.
struct PhysicsSettings {
  Vector2 gravity{0, -9.81f};
  int velocityIterations = 8;
  int positionIterations = 3;
  // Bit b of row a: layers a and b collide. Kept symmetric.
  std::array<uint32_t, kLayerCount> layerMasks;
  PhysicsSettings() { layerMasks.fill(0xFFFFFFFFu); }
  // Reads the "physics" block of a settings text; a bad entry is logged and left at its default.
  static PhysicsSettings Parse(const std::string& settingsText);
};

// The one Box2D world of an engine. Steps it in the engine's fixed steps, writes body poses back
// to their objects, and delivers the contact and trigger events collected during the step once
// the step is over (Box2D's world is locked while it steps).
class PhysicsWorld : public EngineModule {
 public:
  // The current engine's world; null only before an engine exists.
  static PhysicsWorld* Get();

  explicit PhysicsWorld(const PhysicsSettings& settings);
  ~PhysicsWorld() override;

  void PhysicsStep(float dt) override;
  void OnTransformSet(GameObject& o) override;
  void OnLayerChanged(GameObject& o) override;
  void OnParentChanged(GameObject& o) override;

  b2World& world() { return *world_; }
  // The static body that colliders without a body above them belong to (origin, no rotation).
  b2Body* ground() const { return ground_; }
  const PhysicsSettings& settings() const { return settings_; }
  bool LayersCollide(int a, int b) const;
  void SetLayersCollide(int a, int b, bool collide);
  uint64_t stepCount() const { return steps_; }

  // Bookkeeping by the physics components.
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  void AddJoint(Joint2D* j);
  void RemoveJoint(Joint2D* j);
  void AddSpline(SplineShape* s);
  void RemoveSpline(SplineShape* s);
  // Moves every live collider below `root` (up to bodies of their own) to the body it belongs to now.
  void ReattachColliders(GameObject& root);
  // Pushes fields written since the last step (by layouts, the type registry or game code) to
  // Box2D: bodies, then colliders; joints take theirs in UpdateJoints.
  void SyncFields();
  // Builds joints whose bodies exist now and pushes their written fields; drops those of
  // destroyed joint components.
  void UpdateJoints();
  // Rebuilds spline shapes whose spline changed.
  void UpdateSplines();
  // Delivers the queued contact and trigger events. Hooks may queue more; they are delivered too.
  void FlushEvents();
  // Drops queued events that name a collider or body that is going away (after a last flush).
  void ForgetCollider(Collider2D* c);
  void ForgetBody(Rigidbody2D* rb);

  // Fixtures a shape query found (Collider2D::Overlap): kept with its capacity between queries,
  // so a scan repeated every few frames allocates nothing. No component code runs while a query
  // fills and reads it.
  std::vector<b2Fixture*>& queryScratch() { return queryScratch_; }

  // From Box2D's callbacks (inside the step or inside a fixture, body or filter change).
  void ContactBegan(b2Contact* c);
  void ContactEnded(b2Contact* c);

 private:
  enum class EventKind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };
  struct ContactEvent {
    EventKind kind = EventKind::TriggerEnter;
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    Rigidbody2D* bodyA = nullptr;  // null: the static world
    Rigidbody2D* bodyB = nullptr;
    int count = 0;
    std::array<ContactPoint2D, 2> points{};  // normals from a towards b
    Vector2 relativeVelocity;                // b's minus a's
  };
  struct Listener;
  void QueueContact(b2Contact* c, EventKind kind, bool withPoints);
  void Deliver(const ContactEvent& e, bool sideA);
  void WriteBackPoses();
  void CollectStays();
  void SortBodies();

  PhysicsSettings settings_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  b2Body* ground_ = nullptr;
  std::vector<Rigidbody2D*> bodies_;  // simulated bodies, parents before children
  bool bodiesSorted_ = true;
  std::vector<Collider2D*> colliders_;  // enabled colliders
  std::vector<Joint2D*> joints_;      // live joint components
  std::vector<SplineShape*> splines_;
  std::vector<ContactEvent> events_;  // hooks may add more while it is delivered; kept at its size
  size_t flushing_ = 0;
  uint64_t steps_ = 0;
  std::vector<Rigidbody2D*> scratchBodies_;
  std::vector<Collider2D*> scratchColliders_;
  std::vector<b2Fixture*> queryScratch_;
};

}  // namespace hr
