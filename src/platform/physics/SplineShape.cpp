/*
 * Turns a closed spline into an outline and hands it to a chain collider, a fill mesh and an edge
 * strip. OnEnable, LateUpdate and RefreshIfChanged compare the spline's revision with the one last
 * built; on a difference, Refresh rebuilds everything. Tessellate has to run first there, because
 * the collider and both mesh builders read outline_.
 */
#include "platform/physics/SplineShape.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/ChainCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonMath.h"
#include "platform/physics/SplineFill.h"
#include "platform/render/MeshRenderer.h"

namespace hr {

HR_REGISTER_COMPONENT(SplineShape, Component) {
  t.Field("Spline", &SplineShape::spline);
  t.Field("FillRenderer", &SplineShape::FillRenderer);
  t.Field("EdgeRenderer", &SplineShape::EdgeRenderer);
  t.Field("FillTile", &SplineShape::FillTile);
  t.Field("EdgeTile", &SplineShape::EdgeTile);
  t.Field("EdgeHeight", &SplineShape::EdgeHeight);
  t.Field("EdgeRise", &SplineShape::EdgeRise);
}

namespace {
constexpr float kMinGap = 0.01f;  // twice Box2D's linear slop

Vector2 Bezier(Vector2 p0, Vector2 c1, Vector2 c2, Vector2 p3, float t) {
  const float u = 1 - t;
  return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p3 * (t * t * t);
}

// A zero vector yields straight up instead of dividing by zero, so a segment without length would
// count as surface.
Vector2 Normalized(Vector2 v) {
  float l = v.Length();
  return l > 0 ? v / l : Vector2{0, 1};
}

}  // namespace

void SplineShape::Tessellate(const Spline& s, std::vector<Vector2>& out) {
  out.clear();
  const int n = s.GetPointCount();
  for (int i = 0; i < n; ++i) {
    const SplinePoint& a = s.Points[i];
    const SplinePoint& b = s.Points[(i + 1) % n];
    const Vector2 p0 = a.Position.xy(), p3 = b.Position.xy();
    const Vector2 r = a.Mode == TangentMode::Linear ? Vector2{} : a.RightTangent.xy();
    const Vector2 l = b.Mode == TangentMode::Linear ? Vector2{} : b.LeftTangent.xy();
    out.push_back(p0);
    if (r == Vector2{} && l == Vector2{}) continue;  // straight
    // Both ends are left out: p0 is already pushed, and p3 is pushed as the start of the next
    // curve. With 4 segments, t runs 0.25, 0.5, 0.75.
    for (int k = 1; k < kSegmentsPerCurve; ++k)
      out.push_back(Bezier(p0, p0 + r, p3 + l, p3, static_cast<float>(k) / kSegmentsPerCurve));
  }
  PolygonMath::DropClosePoints(out, kMinGap, true);
}

void SplineShape::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->AddSpline(this);
  RefreshIfChanged();
}

void SplineShape::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->RemoveSpline(this);
}

void SplineShape::LateUpdate() { RefreshIfChanged(); }

// Only the spline's revision is compared; a changed tile size, edge height or renderer reference
// takes effect at the next Refresh.
void SplineShape::RefreshIfChanged() {
  if (builtRevision_ != spline.revision()) Refresh();
}

void SplineShape::Refresh() {
  builtRevision_ = spline.revision();
  Tessellate(spline, outline_);
  if (auto* c = gameObject().GetComponent<ChainCollider2D>()) c->SetPoints(outline_, true);
  BuildFill();
  BuildEdge();
}

void SplineShape::BuildFill() {
  MeshRenderer* r = FillRenderer.get();
  if (!r) return;
  SplineFill::Mesh m;
  SplineFill::Build(outline_, FillTile, TiledMesh::kChunkSize, m);
  r->SetMesh(std::move(m.positions), std::move(m.uvs), std::move(m.indices));
}

void SplineShape::BuildEdge() {
  MeshRenderer* r = EdgeRenderer.get();
  if (!r) return;
  std::vector<Vector2> pos, uvs;
  std::vector<int> idx;
  const size_t n = outline_.size();
  // With fewer than three points the vectors stay empty, and SetMesh below still runs, which
  // clears the previous strip.
  if (n >= 3) {
    // At most every segment is surface, each run adding one corner pair more than its segments.
    pos.reserve(4 * n);
    uvs.reserve(4 * n);
    idx.reserve(6 * n);
    // Counter-clockwise, so a segment's outward normal is its right-hand perpendicular.
    std::vector<Vector2> ring = outline_;
    if (PolygonMath::SignedArea2(ring) < 0) std::reverse(ring.begin(), ring.end());
    std::vector<Vector2> normal(n);
    std::vector<bool> surface(n);
    for (size_t i = 0; i < n; ++i) {
      Vector2 d = ring[(i + 1) % n] - ring[i];
      // On a counter-clockwise ring the top runs leftwards: d = (-1, 0) gives the normal (0, 1),
      // which is surface, while a floor segment (1, 0) gives (0, -1).
      normal[i] = Normalized({d.y, -d.x});
      surface[i] = normal[i].y >= kSurfaceNormalY;
    }
    // Begin after a segment that is not surface, so no run is cut in two at index 0.
    size_t first = 0;
    while (first < n && surface[(first + n - 1) % n]) ++first;
    if (first == n) first = 0;
    const float tile = EdgeTile > 0 ? EdgeTile : 1;
    // Adds the outer corner, then the inner one; the index code below relies on this order. The
    // defaults put them 0.2 outside and 0.4 inside the outline, 0.6 apart.
    auto addVertex = [&](Vector2 p, Vector2 nrm, float u) {
      pos.push_back(p + nrm * EdgeRise);
      uvs.push_back({u / tile, 1});
      pos.push_back(p - nrm * (EdgeHeight - EdgeRise));
      uvs.push_back({u / tile, 0});
    };
    for (size_t k = 0; k < n;) {
      const size_t i0 = (first + k) % n;
      if (!surface[i0]) {
        ++k;
        continue;
      }
      size_t len = 0;  // segments in this run
      while (k + len < n && surface[(first + k + len) % n]) ++len;
      const int base = static_cast<int>(pos.size());
      float u = 0;
      for (size_t v = 0; v <= len; ++v) {
        const size_t seg = (i0 + v) % n;
        const size_t prev = (i0 + v + n - 1) % n;
        // The run's end corners take the normal of their only segment in the run; inner corners
        // take the mean direction of both neighbours, so adjoining quads share corners without a
        // gap.
        Vector2 nrm = v == 0 ? normal[seg] : v == len ? normal[prev] : Normalized(normal[prev] + normal[seg]);
        // Length accumulates across corners, so the picture flows on around bends: segments of 1.5
        // and 3 with tile 3 give u = 0, 0.5, 1.5.
        if (v > 0) u += (ring[seg] - ring[prev]).Length();
        addVertex(ring[seg], nrm, u);
      }
      for (int q = 0; q < static_cast<int>(len); ++q) {
        const int a = base + 2 * q;
        // Pair q starts at a and the next pair at a + 2; the first quad is 0, 1, 3 and 0, 3, 2,
        // split along the diagonal 0-3.
        idx.insert(idx.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
      }
      k += len;
    }
  }
  r->SetMesh(std::move(pos), std::move(uvs), std::move(idx));
}

}  // namespace hr
