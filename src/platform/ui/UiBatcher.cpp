/*
 * Buffers triangles in vertices_ and indices_ until the texture or clip changes, or the pass ends,
 * and then draws them in one call. Quad feeds Add, and both Add and SetClip flush before changing
 * state, because buffered triangles must be drawn with the texture and clip they were added under.
 */
#include "platform/ui/UiBatcher.h"

#include <cmath>

namespace hr {

Color32 ToColor32(const Color& c, float alpha) {
  // Clamping comes first because a value outside 0 to 1 would wrap in eight bits.
  auto b = [](float v) { return static_cast<uint8_t>(std::lround(Clamp(v, 0, 1) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a * alpha)};
}

void UiBatcher::Begin(Graphics* g) {
  // Runs while g_ still names the previous target, so leftover triangles and the clip end there,
  // uncounted in the new pass.
  Finish();
  g_ = g;
  drawCalls_ = 0;
  texture_ = 0;
}

void UiBatcher::SetClip(const std::optional<Rect>& clip) {
  if (clip == clip_) return;
  Flush();
  clip_ = clip;
  if (!g_) return;
  if (clip_) {
    g_->SetClip(clip_->x, clip_->y, clip_->width, clip_->height);
    clipSet_ = true;
  } else if (clipSet_) {
    g_->ClearClip();
    clipSet_ = false;
  }
}

void UiBatcher::Add(TextureId texture, std::span<const ScreenVertex> vertices, std::span<const int> indices) {
  if (texture != texture_) {
    Flush();
    texture_ = texture;
  }
  int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  // Indices are shifted past earlier vertices: with 4 buffered, index 2 becomes 6.
  for (int i : indices) indices_.push_back(base + i);
}

void UiBatcher::Quad(TextureId texture, const Affine2& m, const Rect& r, const Rect& uv, Color32 color) {
  // uv.y is the top row (v grows downwards), so the rect's top edge takes uv.y.
  ScreenVertex v[4] = {
      {m.Apply({r.x, r.y}), color, {uv.x, uv.y + uv.height}},
      {m.Apply({r.x + r.width, r.y}), color, {uv.x + uv.width, uv.y + uv.height}},
      {m.Apply({r.x + r.width, r.y + r.height}), color, {uv.x + uv.width, uv.y}},
      {m.Apply({r.x, r.y + r.height}), color, {uv.x, uv.y}},
  };
  static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
  Add(texture, v, kIdx);
}

void UiBatcher::Flush() {
  if (indices_.empty()) return;
  if (g_) g_->DrawTriangles(texture_, vertices_, indices_);
  ++drawCalls_;
  vertices_.clear();
  indices_.clear();
}

void UiBatcher::Finish() {
  Flush();
  SetClip(std::nullopt);
}

}  // namespace hr
