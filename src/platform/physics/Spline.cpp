/*
 * Edits a list of control points and counts the edits in a revision number. Setters that accept
 * their index bump the revision even if the value is unchanged, while a refused index leaves it
 * alone; direct writes to Points bypass it.
 */
#include "platform/physics/Spline.h"

namespace hr {

HR_REGISTER_RECORD(SplinePoint) {
  t.Field("Position", &SplinePoint::Position);
  t.Field("Mode", &SplinePoint::Mode);
  t.Field("LeftTangent", &SplinePoint::LeftTangent);
  t.Field("RightTangent", &SplinePoint::RightTangent);
}

HR_REGISTER_RECORD(Spline) { t.Field("Points", &Spline::Points); }

void Spline::InsertPointAt(int index, Vector3 position) {
  // The count itself is allowed here, which Valid would refuse.
  if (index < 0 || index > GetPointCount()) return;
  SplinePoint p;
  p.Position = position;
  Points.insert(Points.begin() + index, p);
  ++revision_;
}

void Spline::RemovePointAt(int index) {
  if (!Valid(index)) return;
  Points.erase(Points.begin() + index);
  ++revision_;
}

void Spline::Clear() {
  Points.clear();
  ++revision_;
}

Vector3 Spline::GetPosition(int i) const { return Valid(i) ? Points[i].Position : Vector3{}; }
void Spline::SetPosition(int i, Vector3 p) {
  if (!Valid(i)) return;
  Points[i].Position = p;
  ++revision_;
}

TangentMode Spline::GetTangentMode(int i) const { return Valid(i) ? Points[i].Mode : TangentMode::Linear; }
void Spline::SetTangentMode(int i, TangentMode m) {
  if (!Valid(i)) return;
  // Stored tangents stay as they are: a switch to Continuous mirrors nothing until a tangent is
  // next set.
  Points[i].Mode = m;
  ++revision_;
}

Vector3 Spline::GetLeftTangent(int i) const { return Valid(i) ? Points[i].LeftTangent : Vector3{}; }
void Spline::SetLeftTangent(int i, Vector3 t) {
  if (!Valid(i)) return;
  Points[i].LeftTangent = t;
  // Keeps the two handles opposite and equally long: left (1, 2, 0) makes right (-1, -2, 0).
  if (Points[i].Mode == TangentMode::Continuous) Points[i].RightTangent = t * -1.f;
  ++revision_;
}

Vector3 Spline::GetRightTangent(int i) const { return Valid(i) ? Points[i].RightTangent : Vector3{}; }
void Spline::SetRightTangent(int i, Vector3 t) {
  if (!Valid(i)) return;
  Points[i].RightTangent = t;
  if (Points[i].Mode == TangentMode::Continuous) Points[i].LeftTangent = t * -1.f;
  ++revision_;
}

}  // namespace hr
