#pragma once
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace hr {

// The drawn form of a mesh. SDL 2's geometry drawing has no wrap mode (its software renderer
// refuses uvs outside 0..1), so a textured mesh's triangles are cut along whole-tile uv lines and
// every piece gets uvs within its one tile (v down). The triangles are kept in their order and
// grouped into chunks, runs of consecutive triangles spanning at most kChunkSize local units each
// way, each with its local bounds: drawing drops whole chunks off screen by a box test before it
// touches a vertex.
class TiledMesh {
 public:
  // Local units; about half the lab camera's view across.
  static constexpr float kChunkSize = 8;

  struct Chunk {
    int firstVertex = 0, vertexCount = 0;
    int firstIndex = 0, indexCount = 0;  // indices are relative to firstVertex
    Vector2 min, max;                    // local bounds of its vertices
  };

  // `uvs` repeat beyond 0..1 with v up and hold one per position (missing ones read 0);
  // triangles with an index outside `positions` are dropped. Untextured meshes are not cut.
  void Build(std::span<const Vector2> positions, std::span<const Vector2> uvs, std::span<const int> indices,
             bool textured);

  std::vector<Vector2> positions, uvs;
  std::vector<int> indices;
  std::vector<Chunk> chunks;
  Vector2 min, max;  // bounds of the whole mesh; zero when empty

  bool empty() const { return indices.empty(); }

  // A corner while cutting: local position and uv (v up, not yet within a tile).
  struct Corner {
    Vector2 p, uv;
  };

 private:
  struct Shared {
    int at = -1, cellU = 0, cellV = 0;
  };
  void Clear();
  void StartChunk();
  void EndChunk();
  // A source vertex, shared with the chunk's earlier triangles in the same tile.
  void EmitShared(int source, Vector2 p, Vector2 uv, int cellU, int cellV);
  // A piece inside tile (cellU, cellV), drawn as a fan.
  void EmitPiece(const Corner* poly, int count, int cellU, int cellV);
  void CutIntoTiles(const Corner (&tri)[3]);

  // Per source vertex while building: where it was last emitted and for which tile.
  std::vector<Shared> shared_;
};

}  // namespace hr
