#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Reflect.h"

namespace hr {

// How a point's tangents shape the curves on either side of it.
enum class TangentMode : int32_t {
  Linear = 0,      // tangents ignored: straight to the neighbours
  Continuous = 1,  // smooth: setting one tangent mirrors it into the other
  Broken = 2,      // left and right independent
};

struct SplinePoint {
  HR_RECORD(SplinePoint)
  Vector3 Position;
  TangentMode Mode = TangentMode::Linear;
  Vector3 LeftTangent;   // towards the previous point, relative to Position
  Vector3 RightTangent;  // towards the next point, relative to Position
};

// A closed spline of control points in its object's local space; between two points runs a
// cubic Bézier curve through Position + RightTangent of the first and Position + LeftTangent of
// the second. Every edit bumps revision(), which the shape compares to rebuild itself.
// Out-of-range indices are ignored (an insert at the count appends).
struct Spline {
  HR_RECORD(Spline)
  std::vector<SplinePoint> Points;

  int GetPointCount() const { return static_cast<int>(Points.size()); }
  void InsertPointAt(int index, Vector3 position);
  void RemovePointAt(int index);
  void Clear();
  Vector3 GetPosition(int index) const;
  void SetPosition(int index, Vector3 position);
  TangentMode GetTangentMode(int index) const;
  void SetTangentMode(int index, TangentMode mode);
  Vector3 GetLeftTangent(int index) const;
  void SetLeftTangent(int index, Vector3 tangent);
  Vector3 GetRightTangent(int index) const;
  void SetRightTangent(int index, Vector3 tangent);
  uint64_t revision() const { return revision_; }

 private:
  bool Valid(int index) const { return index >= 0 && index < GetPointCount(); }
  uint64_t revision_ = 1;
};

}  // namespace hr
