#include "platform/render/TiledMesh.h"

#include <algorithm>
#include <cmath>

namespace hr {

namespace {

using Corner = TiledMesh::Corner;

constexpr float kTileEps = 1e-4f;  // uv noise at a tile line must not open a sliver tile
// A triangle clipped by four lines has at most 7 corners; the rest is headroom for rounding.
constexpr int kMaxCorners = 16;
// Chunks may reach this far past kChunkSize, so pieces built exactly that wide stay together.
constexpr float kChunkSlack = 1e-3f;

float& Coord(Corner& c, int axis) { return axis == 0 ? c.uv.x : c.uv.y; }
float Coord(const Corner& c, int axis) { return axis == 0 ? c.uv.x : c.uv.y; }

// The tiles a uv range touches, first and last; a range ending within kTileEps past a tile line
// stays out of the next tile.
void TileRange(float lo, float hi, int& first, int& last) {
  first = static_cast<int>(std::floor(lo + kTileEps));
  last = std::max(first, static_cast<int>(std::ceil(hi - kTileEps)) - 1);
}

// Keeps the part of the convex polygon `in` where the axis value * sign >= limit * sign
// (Sutherland-Hodgman); cut corners lie exactly on the line. Returns the corner count.
int ClipAxis(const Corner* in, int n, Corner* out, int axis, float limit, float sign) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const Corner& a = in[i];
    const Corner& b = in[(i + 1) % n];
    const float da = (Coord(a, axis) - limit) * sign, db = (Coord(b, axis) - limit) * sign;
    if (da >= 0 && m < kMaxCorners) out[m++] = a;
    if (((da > 0 && db < 0) || (da < 0 && db > 0)) && m < kMaxCorners) {
      const float t = da / (da - db);
      Corner c{a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t};
      Coord(c, axis) = limit;
      out[m++] = c;
    }
  }
  return m;
}

// Clips `poly` (n corners) to tile `cell` of one axis, leaving the outer sides of the range
// [first, last] uncut (corners there lie within kTileEps of the line).
int ClipToTile(Corner* poly, int n, Corner* scratch, int axis, int cell, int first, int last) {
  if (cell > first) {
    n = ClipAxis(poly, n, scratch, axis, static_cast<float>(cell), 1);
    std::copy(scratch, scratch + n, poly);
  }
  if (n >= 3 && cell < last) {
    n = ClipAxis(poly, n, scratch, axis, static_cast<float>(cell + 1), -1);
    std::copy(scratch, scratch + n, poly);
  }
  return n;
}

}  // namespace

void TiledMesh::Clear() {
  positions.clear();
  uvs.clear();
  indices.clear();
  chunks.clear();
  min = max = Vector2();
}

void TiledMesh::StartChunk() {
  Chunk c;
  c.firstVertex = static_cast<int>(positions.size());
  c.firstIndex = static_cast<int>(indices.size());
  chunks.push_back(c);
}

void TiledMesh::EndChunk() {
  Chunk& c = chunks.back();
  c.vertexCount = static_cast<int>(positions.size()) - c.firstVertex;
  c.indexCount = static_cast<int>(indices.size()) - c.firstIndex;
  if (c.indexCount == 0) {
    positions.resize(static_cast<size_t>(c.firstVertex));
    uvs.resize(static_cast<size_t>(c.firstVertex));
    chunks.pop_back();
    return;
  }
  c.min = c.max = positions[static_cast<size_t>(c.firstVertex)];
  for (size_t i = static_cast<size_t>(c.firstVertex); i < positions.size(); ++i) {
    c.min = {std::min(c.min.x, positions[i].x), std::min(c.min.y, positions[i].y)};
    c.max = {std::max(c.max.x, positions[i].x), std::max(c.max.y, positions[i].y)};
  }
  if (chunks.size() == 1) {
    min = c.min;
    max = c.max;
  } else {
    min = {std::min(min.x, c.min.x), std::min(min.y, c.min.y)};
    max = {std::max(max.x, c.max.x), std::max(max.y, c.max.y)};
  }
}

void TiledMesh::EmitShared(int source, Vector2 p, Vector2 uv, int cellU, int cellV) {
  const int first = chunks.back().firstVertex;
  Shared& s = shared_[static_cast<size_t>(source)];
  if (s.at < first || s.cellU != cellU || s.cellV != cellV) {
    s = {static_cast<int>(positions.size()), cellU, cellV};
    positions.push_back(p);
    uvs.push_back({Clamp(uv.x - static_cast<float>(cellU), 0.0f, 1.0f),
                   1 - Clamp(uv.y - static_cast<float>(cellV), 0.0f, 1.0f)});
  }
  indices.push_back(s.at - first);
}

void TiledMesh::EmitPiece(const Corner* poly, int count, int cellU, int cellV) {
  const int base = static_cast<int>(positions.size()) - chunks.back().firstVertex;
  for (int k = 0; k < count; ++k) {
    positions.push_back(poly[k].p);
    uvs.push_back({Clamp(poly[k].uv.x - static_cast<float>(cellU), 0.0f, 1.0f),
                   1 - Clamp(poly[k].uv.y - static_cast<float>(cellV), 0.0f, 1.0f)});
  }
  for (int k = 1; k + 1 < count; ++k) indices.insert(indices.end(), {base, base + k, base + k + 1});
}

void TiledMesh::CutIntoTiles(const Corner (&tri)[3]) {
  int u0, u1;
  TileRange(std::min({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x}), std::max({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x}), u0,
            u1);
  Corner strip[kMaxCorners], piece[kMaxCorners], scratch[kMaxCorners];
  for (int i = u0; i <= u1; ++i) {
    std::copy(tri, tri + 3, strip);
    const int n = ClipToTile(strip, 3, scratch, 0, i, u0, u1);
    if (n < 3) continue;
    float lo = strip[0].uv.y, hi = lo;
    for (int k = 1; k < n; ++k) {
      lo = std::min(lo, strip[k].uv.y);
      hi = std::max(hi, strip[k].uv.y);
    }
    int v0, v1;
    TileRange(lo, hi, v0, v1);
    for (int j = v0; j <= v1; ++j) {
      std::copy(strip, strip + n, piece);
      const int m = ClipToTile(piece, n, scratch, 1, j, v0, v1);
      if (m >= 3) EmitPiece(piece, m, i, j);
    }
  }
}

void TiledMesh::Build(std::span<const Vector2> pos, std::span<const Vector2> uv, std::span<const int> idx,
                      bool textured) {
  Clear();
  // Most triangles stay whole; the few cut ones add some corners.
  positions.reserve(pos.size() + pos.size() / 4);
  uvs.reserve(positions.capacity());
  indices.reserve(idx.size() + idx.size() / 2);
  const int n = static_cast<int>(pos.size());
  shared_.assign(pos.size(), Shared{});
  auto uvOf = [&](int i) { return static_cast<size_t>(i) < uv.size() ? uv[static_cast<size_t>(i)] : Vector2(); };
  Vector2 runMin, runMax;
  bool open = false;
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const int corner[3] = {idx[t], idx[t + 1], idx[t + 2]};
    if (std::any_of(corner, corner + 3, [n](int i) { return i < 0 || i >= n; })) continue;
    const Corner tri[3] = {{pos[corner[0]], uvOf(corner[0])}, {pos[corner[1]], uvOf(corner[1])},
                           {pos[corner[2]], uvOf(corner[2])}};
    const Vector2 lo{std::min({tri[0].p.x, tri[1].p.x, tri[2].p.x}), std::min({tri[0].p.y, tri[1].p.y, tri[2].p.y})};
    const Vector2 hi{std::max({tri[0].p.x, tri[1].p.x, tri[2].p.x}), std::max({tri[0].p.y, tri[1].p.y, tri[2].p.y})};
    if (open) {
      const Vector2 grownMin{std::min(runMin.x, lo.x), std::min(runMin.y, lo.y)};
      const Vector2 grownMax{std::max(runMax.x, hi.x), std::max(runMax.y, hi.y)};
      const float limit = kChunkSize + kChunkSlack;
      if (grownMax.x - grownMin.x > limit || grownMax.y - grownMin.y > limit) {
        EndChunk();
        open = false;
      } else {
        runMin = grownMin;
        runMax = grownMax;
      }
    }
    if (!open) {
      StartChunk();
      runMin = lo;
      runMax = hi;
      open = true;
    }
    int u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    if (textured) {
      TileRange(std::min({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x}), std::max({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x}),
                u0, u1);
      TileRange(std::min({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y}), std::max({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y}),
                v0, v1);
    }
    if (u0 == u1 && v0 == v1) {
      // Within one tile (or untextured, where nothing reads the uvs): corners stay shared.
      for (int k = 0; k < 3; ++k) EmitShared(corner[k], tri[k].p, textured ? tri[k].uv : Vector2(), u0, v0);
    } else {
      CutIntoTiles(tri);
    }
  }
  if (open) EndChunk();
  shared_.clear();
  shared_.shrink_to_fit();
}

}  // namespace hr
