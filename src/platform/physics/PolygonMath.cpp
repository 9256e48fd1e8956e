/*
 * Measures, cleans and triangulates outlines, mostly with the sign of a cross product. Triangulate
 * takes the winding from SignedArea2, then cuts ears off a linked ring of slots until three
 * corners are left. The functions keep no state between calls.
 */
#include "platform/physics/PolygonMath.h"

#include <cmath>

namespace hr {
namespace {
// Positive when o, a, b turn counter-clockwise: (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Needs a, b, c counter-clockwise; a point on the border counts as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

float PolygonMath::SignedArea2(std::span<const Vector2> p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const Vector2 u = p[i], v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return a;
}

bool PolygonMath::IsConvex(std::span<const Vector2> p) {
  const size_t n = p.size();
  if (n < 3) return false;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    float c = Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
    // A nearly straight corner has no say in the sign, so an outline of only such corners is not
    // convex.
    if (std::fabs(c) < 1e-9f) continue;
    int s = c > 0 ? 1 : -1;
    if (sign && s != sign) return false;
    sign = s;
  }
  return sign != 0;
}

void PolygonMath::DropClosePoints(std::vector<Vector2>& p, float gap, bool closed) {
  if (p.empty()) return;
  const float g2 = gap * gap;
  auto far = [g2](Vector2 a, Vector2 b) {
    Vector2 d = a - b;
    return d.x * d.x + d.y * d.y > g2;
  };
  size_t w = 1;
  // Distance is measured from the last kept point, not the previous one: with gap 1, x = 0, 0.6,
  // 1.2 keeps 0 and 1.2.
  for (size_t r = 1; r < p.size(); ++r)
    if (far(p[r], p[w - 1])) p[w++] = p[r];
  p.resize(w);
  while (closed && p.size() > 1 && !far(p.back(), p.front())) p.pop_back();
}

bool PolygonMath::Triangulate(std::span<const Vector2> pts, std::vector<int>& out) {
  out.clear();
  const int n = static_cast<int>(pts.size());
  if (n < 3) return false;
  // Work on a counter-clockwise ring of indices.
  std::vector<int> ring(n);
  const bool ccw = SignedArea2(pts) > 0;
  // Clockwise input is read backwards (3, 2, 1, 0 for four points), so one sign test serves both
  // windings.
  for (int i = 0; i < n; ++i) ring[i] = ccw ? i : n - 1 - i;
  std::vector<int> prev(n), next(n);
  for (int i = 0; i < n; ++i) {
    prev[i] = (i + n - 1) % n;
    next[i] = (i + 1) % n;
  }
  auto P = [&](int slot) { return pts[ring[slot]]; };
  auto isEar = [&](int s) {
    const int a = prev[s], c = next[s];
    if (Cross(P(a), P(s), P(c)) <= 0) return false;  // reflex or flat
    // Starts after c and stops at a, so the ear's own corners are not tested against it.
    for (int t = next[c]; t != a; t = next[t]) {
      // Only reflex corners can lie inside an ear.
      if (Cross(P(prev[t]), P(t), P(next[t])) > 0) continue;
      if (InTriangle(P(t), P(a), P(s), P(c))) return false;
    }
    return true;
  };
  int left = n, s = 0, misses = 0;
  while (left > 3) {
    if (isEar(s)) {
      const int a = prev[s], c = next[s];
      out.insert(out.end(), {ring[a], ring[s], ring[c]});
      next[a] = c;
      prev[c] = a;
      --left;
      misses = 0;
      s = a;  // the neighbours may have become ears
      continue;
    }
    s = next[s];
    // More misses than corners left means a whole lap found no ear.
    if (++misses > left) {
      // No ear found: drop a flat corner if there is one, else the outline crosses itself.
      int t = s;
      bool dropped = false;
      for (int k = 0; k < left; ++k, t = next[t]) {
        if (std::fabs(Cross(P(prev[t]), P(t), P(next[t]))) < 1e-7f) {
          // A flat corner is unlinked without a triangle, so its index may be absent from the
          // output.
          next[prev[t]] = next[t];
          prev[next[t]] = prev[t];
          s = prev[t];
          --left;
          dropped = true;
          break;
        }
      }
      if (!dropped) return false;
      misses = 0;
    }
  }
  const int a = prev[s], c = next[s];
  if (Cross(P(a), P(s), P(c)) > 0) out.insert(out.end(), {ring[a], ring[s], ring[c]});
  return true;
}

}  // namespace hr
