/*
 * Static entry points to the current physics world for game code. The point query and the layer
 * calls look the world up each time; without one, the query returns an empty list, no pair counts
 * as ignored and a change is dropped.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>

#include "platform/physics/Box2DBridge.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace hr {

int Physics2D::OverlapCollider(const Collider2D& c, const ContactFilter2D& f, std::vector<Collider2D*>& out) {
  return c.Overlap(f, out);
}

int Physics2D::OverlapPointAll(Vector2 p, std::vector<Collider2D*>& out, int32_t layerMask) {
  out.clear();
  PhysicsWorld* w = PhysicsWorld::Get();
  if (!w) return 0;
  struct Query : b2QueryCallback {
    b2Vec2 point;
    uint32_t mask;
    std::vector<Collider2D*>* out;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      // With mask 5, only layers 0 and 2 pass. A collider with several fixtures over the point is
      // still listed once.
      if (c && (mask >> c->gameObject().layer() & 1u) && f->TestPoint(point) &&
          std::find(out->begin(), out->end(), c) == out->end())
        out->push_back(c);
      return true;
    }
  } q;
  q.point = ToB2(p);
  q.mask = static_cast<uint32_t>(layerMask);
  q.out = &out;
  b2AABB box;
  // The tiny box only gathers candidates; TestPoint decides exactly.
  box.lowerBound = q.point - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = q.point + b2Vec2(1e-4f, 1e-4f);
  w->world().QueryAABB(&q, box);
  // The tree's order depends on its history; creation order is stable.
  std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->CreationSerial() < b->CreationSerial(); });
  return static_cast<int>(out.size());
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  PhysicsWorld* w = PhysicsWorld::Get();
  // Layers outside 0-31 count as colliding, so they give false here.
  return w && !w->LayersCollide(a, b);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->SetLayersCollide(a, b, !ignore);
}

}  // namespace hr
