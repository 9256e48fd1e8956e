#pragma once
#include <vector>

namespace hr {

// A value over time: a constant, or breakpoints (seconds, value) joined by straight lines and held
// flat before the first and after the last.
class Curve {
 public:
  struct Point {
    float time;
    float value;
  };

  Curve() = default;
  explicit Curve(float constant) : constant_(constant) {}
  explicit Curve(std::vector<Point> points);

  bool IsConstant() const { return points_.empty(); }
  float At(float seconds) const;
  // The time of the last breakpoint (0 for a constant).
  float EndTime() const { return points_.empty() ? 0.0f : points_.back().time; }
  const std::vector<Point>& points() const { return points_; }

 private:
  float constant_ = 0;
  std::vector<Point> points_;  // times ascending
};

}  // namespace hr
