#include "platform/render/DrawBatcher.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace hr {

Color32 ToColor32(const Color& c) {
  auto ch = [](float v) { return static_cast<uint8_t>(Clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

Affine2 LocalToWorld(const Transform& t) {
  Vector3 p = t.position();
  Vector3 s = t.lossyScale();
  return Affine2::Translate(p.xy()) * Affine2::Rotate(t.rotation()) * Affine2::Scale({s.x, s.y});
}

void DrawBatcher::Begin(float viewportWidth, float viewportHeight) {
  width_ = viewportWidth;
  height_ = viewportHeight;
  vertices_.clear();
  indices_.clear();
  runs_.clear();
  view_ = toScreen_ = Affine2();
}

DrawBatcher::Run& DrawBatcher::RunFor(TextureId texture) {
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

void DrawBatcher::Rollback(size_t vertexMark) {
  vertices_.resize(vertexMark);
  Run& r = runs_.back();
  indices_.resize(static_cast<size_t>(r.firstIndex + r.indexCount));
  if (r.vertexCount == 0) runs_.pop_back();
}

void DrawBatcher::Add(TextureId texture, std::span<const Vector2> positions, std::span<const Vector2> uvs,
                      Color32 color, std::span<const int> indices) {
  if (positions.empty() || indices.empty()) return;
  Run& run = RunFor(texture);
  const size_t mark = vertices_.size();
  const int base = static_cast<int>(mark) - run.firstVertex;
  for (size_t i = 0; i < positions.size(); ++i) {
    vertices_.push_back({toScreen_.Apply(positions[i]), color, i < uvs.size() ? uvs[i] : Vector2()});
  }
  if (!Visible(mark)) {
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
  run.indexCount = static_cast<int>(indices_.size()) - run.firstIndex;
}

void DrawBatcher::AddQuad(TextureId texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color32 color) {
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  Add(texture, corners, uvs, color, kQuad);
}

void DrawBatcher::Submit(Graphics& g) const {
  for (const Run& r : runs_) {
    if (r.indexCount == 0) continue;
    g.DrawTriangles(r.texture,
                    std::span<const ScreenVertex>(vertices_.data() + r.firstVertex, static_cast<size_t>(r.vertexCount)),
                    std::span<const int>(indices_.data() + r.firstIndex, static_cast<size_t>(r.indexCount)));
  }
}

}  // namespace hr
