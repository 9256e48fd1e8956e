#pragma once
#include <vector>

#include "platform/physics/Spline.h"
#include "platform/scene/Reflect.h"

namespace hr {

class ChainCollider2D;
class MeshRenderer;

// Ground made from a closed spline: the spline is tessellated into an outline (every curve into
// kSegmentsPerCurve straight pieces, a straight curve into one; points closer than 0.01 are
// dropped), drawn as a filled shape (SplineFill) with a strip along its upward-facing edges,
// and given to the ChainCollider2D on the same object as a loop (solid inside). Edits to the spline are picked
// up before the next physics step and before drawing.
class SplineShape : public Component {
  HR_COMPONENT(SplineShape)

 public:
  static constexpr int kSegmentsPerCurve = 4;
  // Outline segments whose outward normal points up at least this much get the edge strip.
  static constexpr float kSurfaceNormalY = 0.3f;

  Spline spline;
  Ref<MeshRenderer> FillRenderer;  // filled outline
  Ref<MeshRenderer> EdgeRenderer;  // strip along the surface
  float FillTile = 4;     // world units per repeat of the fill picture
  float EdgeTile = 3;     // units along the surface per repeat of the edge picture
  float EdgeHeight = 0.6f;  // strip thickness
  float EdgeRise = 0.2f;    // how much of it stands above the outline

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // Rebuilds outline, collider and meshes now; RefreshIfChanged only when the spline changed.
  void Refresh();
  void RefreshIfChanged();
  const std::vector<Vector2>& outline() const { return outline_; }

  // The closed outline of a spline, counter-clockwise or as the points run.
  static void Tessellate(const Spline& spline, std::vector<Vector2>& outline);

 private:
  void BuildFill();
  void BuildEdge();
  std::vector<Vector2> outline_;
  uint64_t builtRevision_ = 0;
};

}  // namespace hr
