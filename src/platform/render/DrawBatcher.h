#pragma once
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Graphics.h"
#include "platform/core/Affine2.h"

namespace hr {

class Transform;

// Collects the screen-space triangles of one pass into runs that share a texture, so
// consecutive pieces with the same picture reach the drawing service as one DrawTriangles call.
// Pieces wholly outside the viewport are dropped.
class DrawBatcher {
 public:
  struct Run {
    TextureId texture;
    int firstVertex, vertexCount, firstIndex, indexCount;  // indices are relative to firstVertex
  };

  // Empties the batch and sets the viewport (pixels) used for culling.
  void Begin(float viewportWidth, float viewportHeight);
  // World units to screen pixels (the camera's view); call after Begin.
  void SetView(const Affine2& worldToScreen);
  // Local units of the coming pieces to world units.
  void SetModel(const Affine2& localToWorld) { toScreen_ = view_ * localToWorld; }
  const Affine2& view() const { return view_; }

  // Adds triangles. `uvs` are texture coordinates (0..1, v = 0 at the texture's top row) and may
  // be empty (all 0); `indices` index `positions`.
  void Add(TextureId texture, std::span<const Vector2> positions, std::span<const Vector2> uvs, Color32 color,
           std::span<const int> indices);
  // As Add, for geometry already found in view (InView on its bounds): no per-vertex culling.
  void AddInView(TextureId texture, std::span<const Vector2> positions, std::span<const Vector2> uvs, Color32 color,
                 std::span<const int> indices);
  // Whether the box (local units of the coming pieces) may show in the viewport: only its
  // centre and half size are mapped.
  bool InView(Vector2 localMin, Vector2 localMax) const;
  // The same for a box under its own local-to-world map, before SetModel: tested against the
  // view's bounds in world units (a rotated view's are larger), so nothing is mapped to pixels.
  bool InView(const Affine2& localToWorld, Vector2 localMin, Vector2 localMax) const;
  // A quad: corners in order lower-left, lower-right, upper-right, upper-left.
  void AddQuad(TextureId texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color32 color);

  // One DrawTriangles call per run.
  void Submit(Graphics& g) const;

  const std::vector<Run>& runs() const { return runs_; }
  size_t vertexCount() const { return vertices_.size(); }

 private:
  // Starts a new run unless the last one has the same texture; returns the run's first vertex.
  Run& RunFor(TextureId texture);
  bool Visible(size_t firstVertex) const;
  void Append(TextureId texture, std::span<const Vector2> positions, std::span<const Vector2> uvs, Color32 color,
              std::span<const int> indices, bool cull);
  void Rollback(size_t vertexMark);

  Affine2 view_, toScreen_;
  Vector2 worldViewMin_, worldViewMax_;  // bounds of the viewport in world units
  float width_ = 0, height_ = 0;
  std::vector<ScreenVertex> vertices_;
  std::vector<int> indices_;
  std::vector<Run> runs_;
};

// The map from an object's local units to world units (position, rotation, lossy scale).
Affine2 LocalToWorld(const Transform& t);

// Converts a float colour (0..1 channels) to 8-bit channels, rounding and clamping.
Color32 ToColor32(const Color& c);

}  // namespace hr
