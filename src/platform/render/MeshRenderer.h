#pragma once
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/scene/Reflect.h"

namespace hr {

class Sprite;

// Custom geometry in the object's local units (the spline ground, drawn shapes), drawn in the
// same sorted world pass as sprites. uvs run across the texture with v up (0 = the picture's
// bottom edge) and repeat beyond 0..1. SDL 2's geometry drawing has no wrap mode (its software
// renderer refuses uvs outside 0..1), so triangles are split along whole-tile lines once per
// mesh change and each piece is drawn within one tile.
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
  // Local-space bounds of the mesh (min, max); zero when empty.
  Vector2 localMin() const { return localMin_; }
  Vector2 localMax() const { return localMax_; }
  // What is drawn after splitting along tile lines: local positions, texture uvs within one
  // tile (v down), triangle indices.
  struct DrawnMesh {
    std::vector<Vector2> positions, uvs;
    std::vector<int> indices;
  };
  const DrawnMesh& drawnMesh();

  void Draw(DrawBatcher& out) override;

 private:
  void Rebuild();

  std::vector<Vector2> positions_, uvs_;
  std::vector<int> indices_;
  Vector2 localMin_, localMax_;
  // Split geometry: uvs in texture space within one tile.
  DrawnMesh drawn_;
  bool dirty_ = true;
  bool builtTextured_ = false;
};

}  // namespace hr
