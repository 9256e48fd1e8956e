#include "platform/physics/SplineShape.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/ChainCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonMath.h"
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

Vector2 Normalized(Vector2 v) {
  float l = v.Length();
  return l > 0 ? v / l : Vector2{0, 1};
}

struct MeshVertex {
  Vector2 p, uv;
};

// Splits a convex polygon along uv line `k` of one axis into the parts below and above it. Cut
// points sit exactly on the line.
void SplitAt(const std::vector<MeshVertex>& poly, int axis, float k, std::vector<MeshVertex>& below,
             std::vector<MeshVertex>& above) {
  below.clear();
  above.clear();
  auto coord = [axis](const MeshVertex& v) { return axis == 0 ? v.uv.x : v.uv.y; };
  for (size_t i = 0; i < poly.size(); ++i) {
    const MeshVertex& a = poly[i];
    const MeshVertex& b = poly[(i + 1) % poly.size()];
    const float va = coord(a) - k, vb = coord(b) - k;
    if (va <= 0) below.push_back(a);
    if (va >= 0) above.push_back(a);
    if ((va < 0 && vb > 0) || (va > 0 && vb < 0)) {
      const float t = va / (va - vb);
      MeshVertex c{a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t};
      (axis == 0 ? c.uv.x : c.uv.y) = k;
      below.push_back(c);
      above.push_back(c);
    }
  }
}

// Cuts the triangles along whole-tile uv lines and snaps uvs lying within 1e-4 of a line onto
// it, so every piece lies inside one tile with its uvs exactly on the tile's bounds. The renderer
// draws such pieces as they are; cut points it made itself could round to just outside 0..1.
void SplitAtTiles(std::vector<Vector2>& pos, std::vector<Vector2>& uvs, std::vector<int>& idx) {
  std::vector<Vector2> outPos, outUv;
  std::vector<int> outIdx;
  std::vector<std::vector<MeshVertex>> pieces, next;
  std::vector<MeshVertex> below, above;
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    pieces.assign(1, {{pos[idx[t]], uvs[idx[t]]}, {pos[idx[t + 1]], uvs[idx[t + 1]]}, {pos[idx[t + 2]], uvs[idx[t + 2]]}});
    for (int axis = 0; axis < 2; ++axis) {
      next.clear();
      for (auto& poly : pieces) {
        float lo = 1e30f, hi = -1e30f;
        for (auto& v : poly) {
          lo = std::min(lo, axis == 0 ? v.uv.x : v.uv.y);
          hi = std::max(hi, axis == 0 ? v.uv.x : v.uv.y);
        }
        std::vector<MeshVertex> rest = poly;
        for (float k = std::floor(lo) + 1; k < hi; k += 1) {
          SplitAt(rest, axis, k, below, above);
          if (below.size() >= 3) next.push_back(std::move(below));
          rest.swap(above);
        }
        if (rest.size() >= 3) next.push_back(std::move(rest));
      }
      pieces.swap(next);
    }
    for (auto& poly : pieces) {
      const int base = static_cast<int>(outPos.size());
      for (auto& v : poly) {
        Vector2 uv = v.uv;
        for (float* c : {&uv.x, &uv.y})
          if (std::fabs(*c - std::round(*c)) < 1e-4f) *c = std::round(*c);
        outPos.push_back(v.p);
        outUv.push_back(uv);
      }
      for (int k = 1; k + 1 < static_cast<int>(poly.size()); ++k) outIdx.insert(outIdx.end(), {base, base + k, base + k + 1});
    }
  }
  pos.swap(outPos);
  uvs.swap(outUv);
  idx.swap(outIdx);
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
  std::vector<int> tris;
  PolygonMath::Triangulate(outline_, tris);
  std::vector<Vector2> uvs(outline_.size());
  const float tile = FillTile > 0 ? FillTile : 1;
  for (size_t i = 0; i < outline_.size(); ++i) uvs[i] = outline_[i] / tile;
  std::vector<Vector2> pos = outline_;
  if (r->texture) SplitAtTiles(pos, uvs, tris);
  r->SetMesh(std::move(pos), std::move(uvs), std::move(tris));
}

void SplineShape::BuildEdge() {
  MeshRenderer* r = EdgeRenderer.get();
  if (!r) return;
  std::vector<Vector2> pos, uvs;
  std::vector<int> idx;
  const size_t n = outline_.size();
  if (n >= 3) {
    // Counter-clockwise, so a segment's outward normal is its right-hand perpendicular.
    std::vector<Vector2> ring = outline_;
    if (PolygonMath::SignedArea2(ring) < 0) std::reverse(ring.begin(), ring.end());
    std::vector<Vector2> normal(n);
    std::vector<bool> surface(n);
    for (size_t i = 0; i < n; ++i) {
      Vector2 d = ring[(i + 1) % n] - ring[i];
      normal[i] = Normalized({d.y, -d.x});
      surface[i] = normal[i].y >= kSurfaceNormalY;
    }
    // Begin after a segment that is not surface, so no run is cut in two at index 0.
    size_t first = 0;
    while (first < n && surface[(first + n - 1) % n]) ++first;
    if (first == n) first = 0;
    const float tile = EdgeTile > 0 ? EdgeTile : 1;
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
        Vector2 nrm = v == 0 ? normal[seg] : v == len ? normal[prev] : Normalized(normal[prev] + normal[seg]);
        if (v > 0) u += (ring[seg] - ring[prev]).Length();
        addVertex(ring[seg], nrm, u);
      }
      for (int q = 0; q < static_cast<int>(len); ++q) {
        const int a = base + 2 * q;
        idx.insert(idx.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
      }
      k += len;
    }
  }
  if (r->texture) SplitAtTiles(pos, uvs, idx);
  r->SetMesh(std::move(pos), std::move(uvs), std::move(idx));
}

}  // namespace hr
