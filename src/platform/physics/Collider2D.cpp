/*
 * Turns collider components into Box2D fixtures and keeps the two in step. Rebuild finds the
 * owning body, or the static ground, and passes a Box2DSink to the subclass's BuildShape; the sink
 * maps local points into body space and fills fixtures_. Rebuild then records the field values in
 * pushed_, and SyncFields compares against them: a new trigger flag, offset or shape means a
 * rebuild, while density and material are changed on the existing fixtures. The queries at the end
 * work on those same fixtures.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonMath.h"
#include "platform/physics/Rigidbody2D.h"

namespace hr {

HR_REGISTER_COMPONENT(Collider2D, Component) {
  t.Field("IsTrigger", &Collider2D::IsTrigger);
  t.Field("Offset", &Collider2D::Offset);
  t.Field("Density", &Collider2D::Density);
  t.Field("Material", &Collider2D::Material);
}

namespace {

// Box2D aborts on chain vertices closer than its linear slop; keep a margin.
constexpr float kMinVertexGap = 2 * b2_linearSlop;
constexpr float kMinTriangleArea2 = 1e-5f;

// Makes fixtures on `body` from shapes given in the collider object's local space.
class Box2DSink : public ShapeSink {
 public:
  // The object's pose and the fixture settings are read once here, so a sink serves a single
  // build. Density is clamped with 0 as the first argument of std::max, which turns a NaN into 0
  // as well as a negative. The user data is what ColliderOf reads back.
  Box2DSink(const Collider2D& c, b2Body* body, std::vector<b2Fixture*>& out) : c_(c), body_(body), out_(out) {
    const Transform& t = c.transform();
    pos_ = t.position().xy();
    rot_ = t.rotation();
    scale_ = t.lossyScale().xy();
    def_.isSensor = c.IsTrigger;
    def_.density = c.IsTrigger ? 0 : std::max(0.f, c.Density);
    def_.friction = c.friction();
    def_.restitution = c.bounciness();
    def_.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  }

  void Circle(Vector2 center, float radius) override {
    // A Box2D circle cannot become an ellipse, so the larger absolute scale wins: radius 0.5 at
    // scale (2, -3) gives 1.5.
    const float r = radius * std::max(std::fabs(scale_.x), std::fabs(scale_.y));
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if (!(r > 0)) return;
    b2CircleShape s;
    s.m_p = ToBody(center);
    s.m_radius = r;
    Add(s);
  }

  void Polygon(std::span<const Vector2> points) override {
    std::vector<Vector2> p = ToBody(points);
    PolygonMath::DropClosePoints(p, kMinVertexGap, true);
    // Too few points or a nearly flat outline yields no fixture at all; the collider still counts
    // as built.
    if (p.size() < 3 || std::fabs(PolygonMath::SignedArea2(p)) < kMinTriangleArea2) return;
    if (p.size() <= b2_maxPolygonVertices && PolygonMath::IsConvex(p)) {
      AddConvex(p);
      return;
    }
    // Concave outlines, and those with more vertices than Box2D allows in one polygon, become one
    // fixture per triangle. The indices come in threes, and slivers below the area limit are
    // skipped.
    std::vector<int> tri;
    PolygonMath::Triangulate(p, tri);
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
      Vector2 t[3] = {p[tri[i]], p[tri[i + 1]], p[tri[i + 2]]};
      if (std::fabs(PolygonMath::SignedArea2(t)) >= kMinTriangleArea2) AddConvex(t);
    }
  }

  void Edges(std::span<const Vector2> points) override {
    std::vector<Vector2> p = ToBody(points);
    PolygonMath::DropClosePoints(p, kMinVertexGap, false);
    // Consecutive points share an end, so four points make three edges, and fewer than two make
    // none.
    for (size_t i = 0; i + 1 < p.size(); ++i) {
      b2EdgeShape s;
      s.SetTwoSided(::hr::ToB2(p[i]), ::hr::ToB2(p[i + 1]));
      Add(s);
    }
  }

  void Chain(std::span<const Vector2> points, bool loop) override {
    std::vector<Vector2> p = ToBody(points);
    PolygonMath::DropClosePoints(p, kMinVertexGap, loop);
    std::vector<b2Vec2> v(p.size());
    for (size_t i = 0; i < p.size(); ++i) v[i] = ::hr::ToB2(p[i]);
    b2ChainShape s;
    if (loop) {
      if (v.size() < 3) return;
      // Counter-clockwise: Box2D's one-sided edges then face outwards.
      if (PolygonMath::SignedArea2(p) < 0) std::reverse(v.begin(), v.end());
      s.CreateLoop(v.data(), static_cast<int32>(v.size()));
    } else {
      if (v.size() < 2) return;
      // Box2D wants a neighbour beyond each end of an open chain. These continue the end segments
      // in a straight line: a chain starting (0, 0), (2, 0) gets (-2, 0) before it. The size check
      // above must come first, as two points are read here.
      b2Vec2 before = v[0] + (v[0] - v[1]);
      b2Vec2 after = v.back() + (v.back() - v[v.size() - 2]);
      s.CreateChain(v.data(), static_cast<int32>(v.size()), before, after);
    }
    Add(s);
  }

 private:
  // Offset is added before scaling, so it is scaled and rotated with the shape. With no rotation,
  // local x 1, offset 1, scale 2 and object x 3 give world x 7; for a body at x 5 the result is 2.
  b2Vec2 ToBody(Vector2 local) const {
    Vector2 o = c_.Offset;
    Vector2 w = Vector2((local.x + o.x) * scale_.x, (local.y + o.y) * scale_.y).Rotated(rot_) + pos_;
    return body_->GetLocalPoint(::hr::ToB2(w));
  }
  std::vector<Vector2> ToBody(std::span<const Vector2> pts) const {
    std::vector<Vector2> out(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) out[i] = FromB2(ToBody(pts[i]));
    // A mirrored scale turns the winding over; the shapes below do not care.
    return out;
  }
  // The buffer is fixed in size, so callers must pass no more than b2_maxPolygonVertices points;
  // Polygon checks this or passes a triangle.
  void AddConvex(std::span<const Vector2> p) {
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < p.size(); ++i) v[i] = ::hr::ToB2(p[i]);
    b2PolygonShape s;
    s.Set(v, static_cast<int32>(p.size()));
    Add(s);
  }
  // CreateFixture clones the shape, which is why callers can pass one that lives on their stack.
  void Add(const b2Shape& s) {
    def_.shape = &s;
    out_.push_back(body_->CreateFixture(&def_));
  }

  const Collider2D& c_;
  b2Body* body_;
  std::vector<b2Fixture*>& out_;
  b2FixtureDef def_;
  Vector2 pos_, scale_;
  float rot_ = 0;
};

}  // namespace

Collider2D::~Collider2D() {
  PhysicsWorld* w = PhysicsWorld::Get();
  if (!w || Engine::TearingDown()) return;
  w->ForgetCollider(this);
  w->RemoveCollider(this);
  DestroyFixtures();
}

void Collider2D::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->AddCollider(this);
  Rebuild();
}

// Destroying the fixtures makes Box2D end their contacts, so that has to happen before the flush
// below can report those endings.
void Collider2D::OnDisable() {
  DestroyFixtures();
  built_ = false;
  PhysicsWorld* w = PhysicsWorld::Get();
  if (w) w->RemoveCollider(this);
  // A destroyed collider is freed at the end of this frame: tell the other side now.
  if (w && IsDestroyed()) w->FlushEvents();
}

void Collider2D::OnDestroy() {
  if (PhysicsWorld* w = PhysicsWorld::Get()) {
    w->FlushEvents();
    w->ForgetCollider(this);
  }
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return attached_.get(); }
// Without the built_ test, a collider that was never built would seem to belong to the static
// world when rb is null.
bool Collider2D::BelongsTo(const Rigidbody2D* rb) const { return built_ && attached_.get() == rb; }

bool Collider2D::ScaleChanged() const { return !(transform().lossyScale() == builtScale_); }

// Walks from the object up to the root. A destroyed or unsimulated body does not stop the search,
// so a collider can fall through to a body further up.
Rigidbody2D* Collider2D::FindBody() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    for (size_t i = 0; i < o->componentCount(); ++i) {
      auto* rb = dynamic_cast<Rigidbody2D*>(o->GetComponentAt(i));
      if (rb && !rb->IsDestroyed() && rb->simulated()) return rb;
    }
  }
  return nullptr;
}

// The fixtures of one build all sit on one body, so the first one identifies it, even when
// attached_ is null and that body is the ground.
void Collider2D::DestroyFixtures() {
  if (fixtures_.empty()) return;
  Rigidbody2D* rb = attached_.get();
  b2Body* body = fixtures_.front()->GetBody();
  for (b2Fixture* f : fixtures_) body->DestroyFixture(f);
  fixtures_.clear();
  if (rb) rb->ApplyMass();
}

// The old fixtures go first, while attached_ still names the body that loses them and needs its
// mass applied again. An inactive collider stays unbuilt, and SyncFields then ignores it.
void Collider2D::Rebuild() {
  PhysicsWorld* w = PhysicsWorld::Get();
  DestroyFixtures();
  built_ = false;
  if (!w || !isActiveAndEnabled()) return;
  Rigidbody2D* rb = FindBody();
  attached_ = rb;
  b2Body* body = rb ? rb->body() : w->ground();
  builtScale_ = transform().lossyScale();
  Box2DSink sink(*this, body, fixtures_);
  BuildShape(sink);
  built_ = true;
  pushed_ = {IsTrigger, Offset, Density, friction(), bounciness()};
  KeepShape();
  if (rb) {
    rb->ApplyMass();
    rb->WakeUp();
  }
}

// An inactive collider needs nothing here, since OnEnable rebuilds from the current fields.
void Collider2D::ShapeChanged() {
  if (isActiveAndEnabled()) Rebuild();
}

void Collider2D::Refilter() {
  for (b2Fixture* f : fixtures_) f->Refilter();
  if (!fixtures_.empty()) fixtures_.front()->GetBody()->SetAwake(true);
}

// Drops the pointer without destroying the fixture, so that DestroyFixtures will not touch it
// later.
void Collider2D::ForgetFixture(b2Fixture* f) { std::erase(fixtures_, f); }

void Collider2D::SyncFields() {
  if (!built_) return;
  // A rebuild reads every field afresh, density and material included, so the cheaper pushes below
  // are not needed after it.
  if (IsTrigger != pushed_.trigger || !Same(Offset, pushed_.offset) || ShapeDiffers()) {
    Rebuild();
    return;
  }
  if (!Same(Density, pushed_.density)) PushDensity();
  if (!Same(friction(), pushed_.friction) || !Same(bounciness(), pushed_.bounciness)) PushMaterial();
}

void Collider2D::SetTrigger(bool t) {
  IsTrigger = t;
  ShapeChanged();
}
void Collider2D::SetOffset(Vector2 o) {
  Offset = o;
  ShapeChanged();
}
void Collider2D::SetDensity(float d) {
  Density = d;
  PushDensity();
}
void Collider2D::SetMaterial(PhysicsMaterial2D* m) {
  Material = m;
  PushMaterial();
}

// Stores the raw Density, not the clamped one: a value of -1 is pushed once as 0 and then compares
// equal. Box2D's SetDensity leaves the body's mass alone, hence ApplyMass afterwards.
void Collider2D::PushDensity() {
  pushed_.density = Density;
  for (b2Fixture* f : fixtures_) f->SetDensity(IsTrigger ? 0 : std::max(0.f, Density));
  if (Rigidbody2D* rb = attached_.get()) rb->ApplyMass();
}

void Collider2D::PushMaterial() {
  pushed_.friction = friction();
  pushed_.bounciness = bounciness();
  for (b2Fixture* f : fixtures_) {
    f->SetFriction(pushed_.friction);
    f->SetRestitution(pushed_.bounciness);
  }
  if (fixtures_.empty()) return;
  // Box2D mixes a contact's friction when it begins; mix again for the ones touching now.
  for (b2ContactEdge* e = fixtures_.front()->GetBody()->GetContactList(); e; e = e->next) {
    // The list covers the whole body, so contacts that involve only its other colliders are passed
    // over.
    b2Contact* c = e->contact;
    if (ColliderOf(c->GetFixtureA()) == this || ColliderOf(c->GetFixtureB()) == this) {
      c->ResetFriction();
      c->ResetRestitution();
    }
  }
}

float Collider2D::friction() const { return Material ? Material->friction : PhysicsMaterial2D::kDefaultFriction; }
float Collider2D::bounciness() const { return Material ? Material->bounciness : 0; }

bool Collider2D::OverlapPoint(Vector2 p) const {
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(ToB2(p))) return true;
  return false;
}

// Merges the boxes of all child shapes, since a chain has one child per segment. When there are
// none, mn and mx are left untouched.
bool Collider2D::GetBounds(Vector2& mn, Vector2& mx) const {
  bool any = false;
  for (b2Fixture* f : fixtures_) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, xf, i);
      if (!any) {
        mn = FromB2(box.lowerBound);
        mx = FromB2(box.upperBound);
        any = true;
      } else {
        mn = {std::min(mn.x, box.lowerBound.x), std::min(mn.y, box.lowerBound.y)};
        mx = {std::max(mx.x, box.upperBound.x), std::max(mx.y, box.upperBound.y)};
      }
    }
  }
  return any;
}

// Works in two stages: an AABB query gathers candidates for each child shape, then b2TestOverlap
// decides whether the shapes really overlap.
int Collider2D::Overlap(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const {
  results.clear();
  PhysicsWorld* w = PhysicsWorld::Get();
  if (!w || fixtures_.empty()) return 0;
  const b2Body* ownBody = fixtures_.front()->GetBody();
  // Colliders without a rigidbody all share the ground body. Skipping the same body is therefore
  // turned off for them, or static colliders could not find one another.
  const bool staticOwn = ownBody == w->ground();
  struct Query : b2QueryCallback {
    explicit Query(std::vector<b2Fixture*>& into) : found(into) {}
    std::vector<b2Fixture*>& found;
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(f);
      return true;
    }
  } q(w->queryScratch());
  for (b2Fixture* mine : fixtures_) {
    const b2Shape* sa = mine->GetShape();
    const b2Transform& xa = mine->GetBody()->GetTransform();
    for (int32 ca = 0; ca < sa->GetChildCount(); ++ca) {
      b2AABB box;
      sa->ComputeAABB(&box, xa, ca);
      q.found.clear();
      w->world().QueryAABB(&q, box);
      for (b2Fixture* f : q.found) {
        Collider2D* other = ColliderOf(f);
        if (!other || other == this) continue;
        if (!staticOwn && f->GetBody() == ownBody) continue;
        if (!filter.Admits(other->gameObject().layer(), f->IsSensor())) continue;
        // A collider can come up through several fixtures or children; it is listed once, and this
        // also saves repeating the exact test.
        if (std::find(results.begin(), results.end(), other) != results.end()) continue;
        const b2Shape* sb = f->GetShape();
        const b2Transform& xb = f->GetBody()->GetTransform();
        bool hit = false;
        for (int32 cb = 0; cb < sb->GetChildCount() && !hit; ++cb) hit = b2TestOverlap(sa, ca, sb, cb, xa, xb);
        if (hit) results.push_back(other);
      }
    }
  }
  return static_cast<int>(results.size());
}

}  // namespace hr
