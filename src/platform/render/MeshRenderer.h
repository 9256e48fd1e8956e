#pragma once
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/TiledMesh.h"
#include "platform/scene/Reflect.h"

namespace hr {

class Sprite;

// Custom geometry in the object's local units (the spline ground, drawn shapes), drawn in the
// same sorted world pass as sprites. uvs run across the texture with v up (0 = the picture's
// bottom edge) and repeat beyond 0..1. The drawn form (TiledMesh: cut along whole-tile lines,
// in chunks with bounds) is made once per mesh or texture change; each frame the whole mesh and
// then each chunk is tested against the view by its bounds before any vertex is mapped.
class MeshRenderer : public Renderer {
  HR_COMPONENT(MeshRenderer)

 public:
  // Replaces the mesh; `uvs` may be empty (no texture) or one per position; triangles with an
  // index outside the positions are dropped.
  void SetMesh(std::vector<Vector2> localPositions, std::vector<Vector2> uvs, std::vector<int> indices);

  Sprite* texture = nullptr;  // optional; none fills with colour alone
  Color color = Color::White();

  const std::vector<Vector2>& positions() const { return positions_; }
  const std::vector<int>& indices() const { return indices_; }
  // What is drawn: local positions, uvs within one tile (v down), chunk-relative indices.
  const TiledMesh& drawnMesh();

  void Draw(DrawBatcher& out) override;

 private:
  std::vector<Vector2> positions_, uvs_;
  std::vector<int> indices_;
  TiledMesh drawn_;
  bool dirty_ = true;
  bool builtTextured_ = false;
};

}  // namespace hr
