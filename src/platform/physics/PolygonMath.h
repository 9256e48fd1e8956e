#pragma once
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace hr {

// Plane geometry shared by the colliders and the spline ground.
class PolygonMath {
 public:
  // Twice the signed area: positive for counter-clockwise points.
  static float SignedArea2(std::span<const Vector2> points);
  static bool IsConvex(std::span<const Vector2> points);
  // Drops points closer than `minGap` to the last kept one (and, for a closed outline, the last
  // points that close up on the first).
  static void DropClosePoints(std::vector<Vector2>& points, float minGap, bool closed);
  // Ear-clipping triangulation of a simple polygon of either winding: index triples into
  // `points`, counter-clockwise. False (with what it managed) when the outline crosses itself.
  static bool Triangulate(std::span<const Vector2> points, std::vector<int>& triangles);
};

}  // namespace hr
