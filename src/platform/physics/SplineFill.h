#pragma once
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace hr {

// The filled inside of a closed ground outline as a textured mesh (uv = local units / tile).
// The road's outline is a height field: a flat bottom, and over it a top that runs over x once
// (walls at the ends allowed). Such an outline is filled with tile-aligned vertical strips:
// whole-tile quads below the lowest point of each tile column, then one quad per outline piece
// from there up to the top; columns go in blocks about `blockWidth` wide, so consecutive
// triangles stay close together. Any other outline is filled by ear clipping.
class SplineFill {
 public:
  // Share of a tile a strip's band reaches below its base over whole-tile quads (hides the seam
  // between copied quads and filled triangles on the software renderer).
  static constexpr float kBandOverlap = 1.0f / 32;

  struct Mesh {
    std::vector<Vector2> positions, uvs;
    std::vector<int> indices;  // counter-clockwise triangles
  };

  static void Build(std::span<const Vector2> outline, float tile, float blockWidth, Mesh& out);

  // The top of a height-field outline (either winding) from left to right, and the bottom's
  // height. False for any other outline.
  static bool TopProfile(std::span<const Vector2> outline, std::vector<Vector2>& top, float& bottom);

 private:
  static void BuildStrips(std::span<const Vector2> top, float bottom, float tile, float blockWidth, Mesh& out);
};

}  // namespace hr
