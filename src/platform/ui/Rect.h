/*
 * Gives the UI code a rectangle value type stored as lower-left corner plus size, with conversions
 * to and from corner points.
 */
#pragma once
#include <algorithm>

#include "platform/core/Math.h"

namespace hr {

// Axis-aligned rectangle: origin at its lower-left corner, y up.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  // The corners are not sorted: swapped ones give a negative size, for which Contains is false.
  static constexpr Rect FromMinMax(Vector2 mn, Vector2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // All four edges count as inside, so two rects that touch both contain a point on their shared
  // edge.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  // Point at normalised coordinates (0,0 lower-left, 1,1 upper-right).
  constexpr Vector2 At(Vector2 n) const { return {x + width * n.x, y + height * n.y}; }
  Rect Intersect(const Rect& o) const {
    Vector2 mn{std::max(x, o.x), std::max(y, o.y)};
    Vector2 mx{std::min(x + width, o.x + o.width), std::min(y + height, o.y + o.height)};
    // Raising the upper corner to at least mn keeps the size from going negative: spans 0..10 and
    // 20..30 give x 20, width 0.
    return FromMinMax(mn, {std::max(mn.x, mx.x), std::max(mn.y, mx.y)});
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace hr
