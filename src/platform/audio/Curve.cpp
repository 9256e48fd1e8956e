/*
 * Evaluates breakpoints by binary search and linear interpolation, which relies on ascending
 * times.
 */
#include "platform/audio/Curve.h"

#include <algorithm>

namespace hr {

Curve::Curve(std::vector<Point> points) : points_(std::move(points)) {
  if (!points_.empty()) constant_ = points_.front().value;
}

float Curve::At(float seconds) const {
  if (points_.empty()) return constant_;
  if (seconds <= points_.front().time) return points_.front().value;
  if (seconds >= points_.back().time) return points_.back().value;
  auto it = std::upper_bound(points_.begin(), points_.end(), seconds,
                             [](float t, const Point& p) { return t < p.time; });
  // The early returns keep `it` off both ends, so `it - 1` exists. Points (0, 0) and (2, 10) at
  // 0.5 s give 2.5.
  const Point& b = *it;
  const Point& a = *(it - 1);
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  return a.value + (b.value - a.value) * (seconds - a.time) / span;
}

}  // namespace hr
