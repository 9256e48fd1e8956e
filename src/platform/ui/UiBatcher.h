#pragma once
#include <optional>
#include <span>
#include <vector>

#include "platform/render/Graphics.h"
#include "platform/core/Affine2.h"
#include "platform/ui/Rect.h"

namespace hr {

// Collects a canvas's triangles and hands them to the drawing service in as few calls as
// possible: one call per run of the same texture and clip rectangle.
class UiBatcher {
 public:
  explicit UiBatcher(Graphics* g) : g_(g) {}
  ~UiBatcher() { Finish(); }
  // Starts a new pass on `g` (keeping the buffers' memory).
  void Begin(Graphics* g);

  // Screen-pixel clip for what follows (none = the whole screen).
  void SetClip(const std::optional<Rect>& clip);
  // Adds triangles; indices refer to `vertices`.
  void Add(TextureId texture, std::span<const ScreenVertex> vertices, std::span<const int> indices);
  // A quad: `local` rect through `m` to the screen, with texture coordinates `uv` (v down).
  void Quad(TextureId texture, const Affine2& m, const Rect& local, const Rect& uv, Color32 color);
  void Flush();
  // Flushes and clears any clip.
  void Finish();
  int drawCalls() const { return drawCalls_; }

  // Reusable buffers for elements building their geometry (kept to avoid allocating per frame).
  std::vector<Vector2> scratchPositions, scratchUvs;
  std::vector<int> scratchIndices;
  std::vector<ScreenVertex> scratchVertices;

 private:
  Graphics* g_;
  TextureId texture_ = 0;
  std::vector<ScreenVertex> vertices_;
  std::vector<int> indices_;
  std::optional<Rect> clip_;
  bool clipSet_ = false;
  int drawCalls_ = 0;
};

// Colour with group alpha applied, as 8-bit channels.
Color32 ToColor32(const Color& c, float alpha);

}  // namespace hr
