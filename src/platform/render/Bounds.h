#pragma once
#include "platform/core/Math.h"

namespace hr {

// Axis-aligned box in world units, by centre and half size.
struct Bounds {
  Vector2 center, extents;
  Vector2 min() const { return center - extents; }
  Vector2 max() const { return center + extents; }
  Vector2 size() const { return extents * 2.0f; }
  bool Contains(Vector2 p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
           p.y <= center.y + extents.y;
  }
};

}  // namespace hr
