/*
 * Maps pieces of geometry to screen pixels and gathers them into shared vertex and index arrays,
 * split into runs by texture. A pass goes Begin, SetView, then SetModel and an add call per piece,
 * and finally Submit. Culling happens either on bounds through InView before adding, or on the
 * mapped vertices inside Add.
 */
#include "platform/render/DrawBatcher.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace hr {

Color32 ToColor32(const Color& c) {
  // Adding 0.5 before truncation rounds to nearest: 0.5 becomes 128, and 1 stays 255.
  auto ch = [](float v) { return static_cast<uint8_t>(Clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

Affine2 LocalToWorld(const Transform& t) {
  // While no level of the chain is rotated the pose is a scale and a shift, composed leaf to
  // root in one walk (position(), rotation() and lossyScale() walk the chain once per level
  // each, with trigonometry).
  Affine2 m;
  for (const Transform* x = &t; x;) {
    // One rotated level discards the partial result, and the world pose of t itself is used
    // instead.
    if (x->localRotation() != 0) {
      const Vector3 p = t.position(), s = t.lossyScale();
      return Affine2::Translate(p.xy()) * Affine2::Rotate(t.rotation()) * Affine2::Scale({s.x, s.y});
    }
    const Vector3 p = x->localPosition(), s = x->localScale();
    // Applies this level after those below it. A child at x = 3 with scale 2, under a parent at x
    // = 1 with scale 10, gives scale 20 and shift 10 * 3 + 1 = 31.
    m = {s.x * m.a, 0, 0, s.y * m.d, s.x * m.tx + p.x, s.y * m.ty + p.y};
    const GameObject* up = x->gameObject().parent();
    x = up ? &up->transform() : nullptr;
  }
  return m;
}

namespace {
// The bounds of a box under a map: each axis spans the mapped centre ± the mapped half size.
void MappedBox(const Affine2& m, Vector2 lo, Vector2 hi, Vector2& outMin, Vector2& outMax) {
  if (m.b == 0 && m.c == 0) {  // unrotated: the corners map straight
    const float x0 = m.a * lo.x + m.tx, x1 = m.a * hi.x + m.tx, y0 = m.d * lo.y + m.ty, y1 = m.d * hi.y + m.ty;
    // A negative scale swaps the corners, so they are sorted again.
    outMin = {std::min(x0, x1), std::min(y0, y1)};
    outMax = {std::max(x0, x1), std::max(y0, y1)};
    return;
  }
  const Vector2 c = m.Apply((lo + hi) * 0.5f), e = (hi - lo) * 0.5f;
  // Absolute values keep the terms from cancelling: a half size of 0.5 by 0.5 turned by 45 degrees
  // becomes about 0.71 on both axes.
  const Vector2 r{std::fabs(m.a) * e.x + std::fabs(m.c) * e.y, std::fabs(m.b) * e.x + std::fabs(m.d) * e.y};
  outMin = c - r;
  outMax = c + r;
}
}  // namespace

void DrawBatcher::SetView(const Affine2& worldToScreen) {
  // Resets the model map too, so pieces added before the next SetModel are taken as world units.
  // The bounds below need the viewport size, hence Begin comes first.
  view_ = toScreen_ = worldToScreen;
  MappedBox(worldToScreen.Inverse(), {0, 0}, {width_, height_}, worldViewMin_, worldViewMax_);
}

bool DrawBatcher::InView(Vector2 lo, Vector2 hi) const {
  Vector2 a, b;
  MappedBox(toScreen_, lo, hi, a, b);
  // Touching the border counts as in view. A rotated box is judged by its enclosing bounds, so it
  // may pass while lying just outside.
  return b.x >= 0 && b.y >= 0 && a.x <= width_ && a.y <= height_;
}

bool DrawBatcher::InView(const Affine2& localToWorld, Vector2 lo, Vector2 hi) const {
  Vector2 a, b;
  MappedBox(localToWorld, lo, hi, a, b);
  return b.x >= worldViewMin_.x && b.y >= worldViewMin_.y && a.x <= worldViewMax_.x && a.y <= worldViewMax_.y;
}

void DrawBatcher::Begin(float viewportWidth, float viewportHeight) {
  width_ = viewportWidth;
  height_ = viewportHeight;
  vertices_.clear();
  indices_.clear();
  runs_.clear();
  SetView(Affine2());
}

DrawBatcher::Run& DrawBatcher::RunFor(TextureId texture) {
  // Only the last run is considered, which preserves draw order: textures A, B, A make three runs.
  if (runs_.empty() || runs_.back().texture != texture) {
    runs_.push_back({texture, static_cast<int>(vertices_.size()), 0, static_cast<int>(indices_.size()), 0});
  }
  return runs_.back();
}

bool DrawBatcher::Visible(size_t first) const {
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (size_t i = first; i < vertices_.size(); ++i) {
    const Vector2& p = vertices_[i].position;
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return maxX >= 0 && maxY >= 0 && minX <= width_ && minY <= height_;
}

// Undoes a piece whose vertices were added but whose indices and run counts were not. A run with
// no vertices counted was opened for this piece, so it goes too.
void DrawBatcher::Rollback(size_t vertexMark) {
  vertices_.resize(vertexMark);
  Run& r = runs_.back();
  indices_.resize(static_cast<size_t>(r.firstIndex + r.indexCount));
  if (r.vertexCount == 0) runs_.pop_back();
}

void DrawBatcher::Add(TextureId texture, std::span<const Vector2> positions, std::span<const Vector2> uvs,
                      Color32 color, std::span<const int> indices) {
  Append(texture, positions, uvs, color, indices, true);
}

void DrawBatcher::AddInView(TextureId texture, std::span<const Vector2> positions, std::span<const Vector2> uvs,
                            Color32 color, std::span<const int> indices) {
  Append(texture, positions, uvs, color, indices, false);
}

void DrawBatcher::Append(TextureId texture, std::span<const Vector2> positions, std::span<const Vector2> uvs,
                         Color32 color, std::span<const int> indices, bool cull) {
  if (positions.empty() || indices.empty()) return;
  Run& run = RunFor(texture);
  const size_t mark = vertices_.size();
  // Indices count from the run's first vertex: if the run starts at 100 and this piece at 104, its
  // index 2 is stored as 6. RunFor must come before the resize, since a new run starts at the
  // current vertex count.
  const int base = static_cast<int>(mark) - run.firstVertex;
  vertices_.resize(mark + positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    vertices_[mark + i] = {toScreen_.Apply(positions[i]), color, i < uvs.size() ? uvs[i] : Vector2()};
  }
  if (cull && !Visible(mark)) {
    Rollback(mark);
    return;
  }
  const int n = static_cast<int>(positions.size());
  // Whole triangles only; one with a corner out of range is dropped, never read outside.
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    int a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    indices_.push_back(base + a);
    indices_.push_back(base + b);
    indices_.push_back(base + c);
  }
  run.vertexCount += n;
  // Taken from the array's size, because dropped triangles make it smaller than the input.
  run.indexCount = static_cast<int>(indices_.size()) - run.firstIndex;
}

void DrawBatcher::AddQuad(TextureId texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color32 color) {
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  Add(texture, corners, uvs, color, kQuad);
}

void DrawBatcher::Submit(Graphics& g) const {
  for (const Run& r : runs_) {
    // A run can hold vertices but no indices when its triangles were all dropped.
    if (r.indexCount == 0) continue;
    g.DrawTriangles(r.texture,
                    std::span<const ScreenVertex>(vertices_.data() + r.firstVertex, static_cast<size_t>(r.vertexCount)),
                    std::span<const int>(indices_.data() + r.firstIndex, static_cast<size_t>(r.indexCount)));
  }
}

}  // namespace hr
