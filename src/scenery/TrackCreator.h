#pragma once
#include "platform/physics/SplineShape.h"
#include "platform/scene/Reflect.h"

namespace hr {

// Writes a fresh road profile into its section's ground spline when the section starts: an
// optional nearly flat station stretch up to x = 28, rolling hills within ±1.2 of the base line
// up to x = 98, and a straight run-out to height 0 at x = 118 where the next section meets it.
// Generated points go between the template's point 1 (left road end) and point 2 (right end).
class TrackCreator : public Component {
  HR_COMPONENT(TrackCreator)

 public:
  bool IsStation = false;
  float LengthDelta = 1;   // longest step between road points (the shortest is 0.9)
  float HeightDelta = 0.05f;  // ripple between neighbouring points; flips sign every point
  float GrowthDelta = 0.05f;  // ramp per point of the hills; flips at the band edges
  Ref<SplineShape> m_Controller;

  static constexpr float kStartX = 2;
  static constexpr float kStationEndX = 28;
  static constexpr float kHillsEndX = 98;
  static constexpr float kRunOutEndX = 118;
  static constexpr float kBand = 1.2f;
  static constexpr float kShortStep = 0.9f;

  void Start() override;
  // Fills the spline (once per section).
  void Generate();
  // One hill point from the last height y: flips the ripple, then climbs by the ramp or turns
  // back at the band edge. Updates both deltas as the section keeps them.
  static float HillHeight(float y, float& heightDelta, float& growthDelta);

 private:
  bool generated_ = false;
};

}  // namespace hr
