// The drawn form of a mesh: pieces inside one tile with uvs that map back to the source, area and
// winding kept, corners shared within a tile, chunks that hold their triangles in order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/TiledMesh.h"

namespace hr {
namespace {

double Area2(Vector2 a, Vector2 b, Vector2 c) {
  return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
         (static_cast<double>(c.x) - a.x) * (static_cast<double>(b.y) - a.y);
}

struct TilingCase {
  const char* name;
  std::vector<Vector2> positions;
  std::vector<int> indices;
  Vector2 offset;  // uv = (position + offset) / tile
  float tile;
};

TEST(TiledMeshTest, EveryPieceLiesInOneTileWithUvsThatMapBackToTheSource) {
  const std::vector<TilingCase> cases = {
      {"quad over 3 x 2 tiles", {{0, 0}, {3, 0}, {3, 2}, {0, 2}}, {0, 1, 2, 0, 2, 3}, {0, 0}, 1},
      {"tile of 3 units, offset", {{0, 0}, {20, 1}, {17, 9}, {2, 6}}, {0, 1, 2, 0, 2, 3}, {0.37f, -5.2f}, 3},
      {"long sliver", {{0, 0}, {50, 0.01f}, {50, 0.3f}}, {0, 1, 2}, {0, 0}, 1},
      {"negative uvs", {{-7, -6}, {-1, -6.5f}, {-3, -1}}, {0, 1, 2}, {0, 0}, 0.75f},
      {"clockwise", {{0, 0}, {2.5f, 4}, {5, 0.5f}}, {0, 1, 2}, {0.1f, 0.1f}, 1},
      {"corners on tile lines", {{2, 2}, {4, 2}, {4, 4}, {2, 4}}, {0, 1, 2, 0, 2, 3}, {0, 0}, 2},
  };
  for (const TilingCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vector2> uvs;
    for (Vector2 p : c.positions) uvs.push_back((p + c.offset) / c.tile);
    TiledMesh m;
    m.Build(c.positions, uvs, c.indices, true);
    double sourceArea = 0, drawnArea = 0;
    for (size_t t = 0; t + 2 < c.indices.size(); t += 3)
      sourceArea += Area2(c.positions[c.indices[t]], c.positions[c.indices[t + 1]], c.positions[c.indices[t + 2]]);
    for (const TiledMesh::Chunk& k : m.chunks) {
      for (int t = 0; t + 2 < k.indexCount; t += 3) {
        Vector2 p[3], uv[3];
        for (int j = 0; j < 3; ++j) {
          const int i = m.indices[k.firstIndex + t + j];
          ASSERT_GE(i, 0);
          ASSERT_LT(i, k.vertexCount);
          p[j] = m.positions[k.firstVertex + i];
          uv[j] = m.uvs[k.firstVertex + i];
        }
        const double a = Area2(p[0], p[1], p[2]);
        EXPECT_GE(a * sourceArea, 0) << "a piece turned over";
        drawnArea += a;
        // The tile: from the first corner; all three must agree on it, within rounding.
        const Vector2 src0 = (p[0] + c.offset) / c.tile;
        const float cu = std::round(src0.x - uv[0].x), cv = std::round(src0.y - (1 - uv[0].y));
        for (int j = 0; j < 3; ++j) {
          EXPECT_GE(uv[j].x, 0);
          EXPECT_LE(uv[j].x, 1);
          EXPECT_GE(uv[j].y, 0);
          EXPECT_LE(uv[j].y, 1);
          const Vector2 src = (p[j] + c.offset) / c.tile;
          EXPECT_NEAR(uv[j].x, src.x - cu, 2e-4);
          EXPECT_NEAR(uv[j].y, 1 - (src.y - cv), 2e-4);
        }
      }
    }
    EXPECT_NEAR(drawnArea, sourceArea, 1e-3 * std::fabs(sourceArea));
  }
}

TEST(TiledMeshTest, CornersStaySharedWithinATileAndChunksHoldNearbyTrianglesInOrder) {
  // A strip of 40 unit quads along x, one tile each.
  std::vector<Vector2> pos;
  std::vector<int> idx;
  for (int i = 0; i < 40; ++i) {
    const int b = static_cast<int>(pos.size());
    for (Vector2 p : {Vector2(i, 0), Vector2(i + 1, 0), Vector2(i + 1, 1), Vector2(i, 1)}) pos.push_back(p);
    idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  TiledMesh m;
  m.Build(pos, pos, idx, true);
  EXPECT_EQ(m.positions.size(), pos.size());  // the two triangles of a quad share two corners
  EXPECT_EQ(m.indices.size(), idx.size());
  ASSERT_GE(m.chunks.size(), 40 / static_cast<size_t>(TiledMesh::kChunkSize));
  float lastMaxX = 0;
  for (const TiledMesh::Chunk& k : m.chunks) {
    EXPECT_LE(k.max.x - k.min.x, TiledMesh::kChunkSize + 1e-3f);
    EXPECT_GE(k.min.x, lastMaxX);  // in the source's order, left to right
    lastMaxX = k.max.x;
    for (int v = k.firstVertex; v < k.firstVertex + k.vertexCount; ++v) {
      EXPECT_GE(m.positions[v].x, k.min.x);
      EXPECT_LE(m.positions[v].x, k.max.x);
    }
  }
  EXPECT_EQ(m.min, Vector2(0, 0));
  EXPECT_EQ(m.max, Vector2(40, 1));

  // Untextured: nothing is cut, and a bad index drops only its own triangle.
  idx.insert(idx.end(), {0, 1, 999});
  m.Build(pos, {}, idx, false);
  EXPECT_EQ(m.indices.size(), idx.size() - 3);
  m.Build({}, {}, {}, true);
  EXPECT_TRUE(m.empty());
  EXPECT_TRUE(m.chunks.empty());
}

}  // namespace
}  // namespace hr
