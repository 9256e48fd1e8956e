#include "platform/physics/SplineFill.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PolygonMath.h"

namespace hr {

namespace {

// One tile column of the strips: its x range, the height its outline pieces start from, and its
// top points (outline corners and the column's ends) within the block's point list.
struct Column {
  float x0, x1, base;
  size_t first, count;
};

void AddVertex(SplineFill::Mesh& m, Vector2 p, float tile) {
  m.positions.push_back(p);
  m.uvs.push_back(p / tile);
}

void AddQuad(SplineFill::Mesh& m, float x0, float x1, float y0, float y1, float tile) {
  const int b = static_cast<int>(m.positions.size());
  for (Vector2 p : {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1}, Vector2{x0, y1}}) AddVertex(m, p, tile);
  m.indices.insert(m.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
}

// The column's outline pieces, each a quad from the column's base up to the top. Over whole-tile
// quads the band reaches a little below its base: the software renderer copies those quads and
// fills the band's triangles by different edge rules, which left a one-pixel seam along the base.
// The overlap draws the same texels again (uvs follow positions), so it cannot be seen.
void AddBand(SplineFill::Mesh& m, const Column& c, const std::vector<Vector2>& points, float tile, float bottom) {
  const float foot = c.base > bottom ? c.base - SplineFill::kBandOverlap * tile : c.base;
  const int b = static_cast<int>(m.positions.size());
  for (size_t k = 0; k < c.count; ++k) {
    const Vector2 p = points[c.first + k];
    AddVertex(m, {p.x, foot}, tile);
    AddVertex(m, p, tile);
  }
  for (int k = 0; k + 1 < static_cast<int>(c.count); ++k) {
    const int lo = b + 2 * k, hi = lo + 1, nextLo = lo + 2, nextHi = lo + 3;
    // A corner standing on the base leaves one of the two triangles empty.
    if (points[c.first + k + 1].y > c.base) m.indices.insert(m.indices.end(), {lo, nextLo, nextHi});
    if (points[c.first + k].y > c.base) m.indices.insert(m.indices.end(), {lo, nextHi, hi});
  }
}

}  // namespace

bool SplineFill::TopProfile(std::span<const Vector2> o, std::vector<Vector2>& top, float& bottom) {
  top.clear();
  const int n = static_cast<int>(o.size());
  if (n < 3) return false;
  const float area = PolygonMath::SignedArea2(o);
  if (!(area > 0 || area < 0)) return false;
  const bool ccw = area > 0;
  // Corners counter-clockwise, any index.
  auto at = [&](int k) {
    k = ((k % n) + n) % n;
    return o[static_cast<size_t>(ccw ? k : n - 1 - k)];
  };
  float minY = o[0].y, minX = o[0].x, maxX = o[0].x;
  for (Vector2 p : o) {
    minY = std::min(minY, p.y);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  if (!(maxX > minX)) return false;
  // The bottom: the one run of corners at the lowest height, left to right, end to end.
  int start = -1, runs = 0;
  for (int k = 0; k < n; ++k) {
    if (at(k).y == minY && at(k - 1).y != minY) {
      start = k;
      ++runs;
    }
  }
  if (runs != 1) return false;
  int end = start;
  while (at(end + 1).y == minY) {
    if (!(at(end + 1).x > at(end).x)) return false;
    ++end;
  }
  if (end == start || at(start).x != minX || at(end).x != maxX) return false;
  // The rest, from the bottom's right end back to its left end: a wall up at maxX, the top
  // running left, a wall down at minX.
  const int m = start + n - end;
  auto c = [&](int i) { return at(end + i); };
  int i = 1;
  for (; i < m && c(i).x == maxX; ++i)
    if (!(c(i).y > c(i - 1).y)) return false;
  const int rightTop = i - 1;
  int j = m - 1;
  for (; j > rightTop && c(j).x == minX; --j)
    if (!(c(j).y > c(j + 1).y)) return false;
  const int leftTop = j + 1;
  for (int k = rightTop; k < leftTop; ++k)
    if (!(c(k + 1).x < c(k).x)) return false;
  for (int k = leftTop; k >= rightTop; --k) top.push_back(c(k));
  bottom = minY;
  return true;
}

void SplineFill::BuildStrips(std::span<const Vector2> top, float bottom, float tile, float blockWidth, Mesh& out) {
  const float minX = top.front().x, maxX = top.back().x;
  const int firstColumn = static_cast<int>(std::floor(minX / tile));
  const int lastColumn = std::max(firstColumn, static_cast<int>(std::ceil(maxX / tile)) - 1);
  const int perBlock = std::max(1, static_cast<int>(std::floor(blockWidth / tile + 1e-4f)));
  // Room for the strips: two corners per top point and column end, four per whole-tile quad.
  float highest = bottom;
  for (Vector2 p : top) highest = std::max(highest, p.y);
  const size_t columnCount = static_cast<size_t>(lastColumn - firstColumn + 1);
  const size_t quads = columnCount * static_cast<size_t>(std::ceil((highest - bottom) / tile) + 1);
  out.positions.reserve(2 * (top.size() + 2 * columnCount) + 4 * quads);
  out.uvs.reserve(out.positions.capacity());
  out.indices.reserve(3 * (top.size() + 2 * columnCount) + 6 * quads);
  size_t seg = 0;  // the top piece under the x looked at; x only grows
  auto heightAt = [&](float x) {
    while (seg + 2 < top.size() && top[seg + 1].x <= x) ++seg;
    const Vector2 a = top[seg], b = top[seg + 1];
    return a.y + (b.y - a.y) * Clamp((x - a.x) / (b.x - a.x), 0.0f, 1.0f);
  };
  std::vector<Column> columns;
  std::vector<Vector2> points;
  size_t next = 0;  // first top corner not yet taken
  for (int block = firstColumn; block <= lastColumn; block += perBlock) {
    columns.clear();
    points.clear();
    float highestBase = bottom;
    for (int col = block; col < block + perBlock && col <= lastColumn; ++col) {
      const float x0 = std::max(minX, static_cast<float>(col) * tile);
      const float x1 = std::min(maxX, static_cast<float>(col + 1) * tile);
      if (!(x1 > x0)) continue;
      Column c{x0, x1, bottom, points.size(), 0};
      points.push_back({x0, heightAt(x0)});
      while (next < top.size() && top[next].x <= x0) ++next;
      for (; next < top.size() && top[next].x < x1; ++next) points.push_back(top[next]);
      points.push_back({x1, heightAt(x1)});
      c.count = points.size() - c.first;
      float lowest = points[c.first].y;
      for (size_t k = c.first; k < points.size(); ++k) lowest = std::min(lowest, points[k].y);
      c.base = std::max(bottom, std::floor(lowest / tile) * tile);
      highestBase = std::max(highestBase, c.base);
      columns.push_back(c);
    }
    // Whole rows under the columns' bases, row by row across the block.
    for (int row = static_cast<int>(std::floor(bottom / tile)); static_cast<float>(row) * tile < highestBase; ++row) {
      const float y0 = std::max(bottom, static_cast<float>(row) * tile);
      for (const Column& c : columns) {
        const float y1 = std::min(static_cast<float>(row + 1) * tile, c.base);
        if (y1 > y0) AddQuad(out, c.x0, c.x1, y0, y1, tile);
      }
    }
    for (const Column& c : columns) AddBand(out, c, points, tile, bottom);
  }
}

void SplineFill::Build(std::span<const Vector2> outline, float tile, float blockWidth, Mesh& out) {
  out.positions.clear();
  out.uvs.clear();
  out.indices.clear();
  if (!(tile > 0)) tile = 1;
  std::vector<Vector2> top;
  top.reserve(outline.size());
  float bottom = 0;
  if (TopProfile(outline, top, bottom)) {
    BuildStrips(top, bottom, tile, blockWidth, out);
    return;
  }
  PolygonMath::Triangulate(outline, out.indices);
  out.positions.assign(outline.begin(), outline.end());
  for (Vector2 p : outline) out.uvs.push_back(p / tile);
}

}  // namespace hr
