/*
 * Places a sprite at its object and hands its triangles to the batcher. LocalRect works out the
 * rectangle from pivot, flips and draw mode; bounds and Draw both start from it, so the box
 * matches what is drawn.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/render/DrawBatcher.h"
#include "platform/render/Graphics.h"

namespace hr {

HR_REGISTER_COMPONENT(SpriteRenderer, Renderer) {
  t.Field("sprite", &SpriteRenderer::sprite);
  t.Field("color", &SpriteRenderer::color);
  t.Field("flipX", &SpriteRenderer::flipX);
  t.Field("flipY", &SpriteRenderer::flipY);
  t.Field("drawMode", &SpriteRenderer::drawMode);
  t.Field("size", &SpriteRenderer::size);
}

// Pivot (0.25, 0) on a 4 by 2 picture puts the origin at (-1, 0), spanning x from -1 to 3. With
// flipX the pivot becomes 0.75 and the span -3 to 1, mirrored about the object.
void SpriteRenderer::LocalRect(Vector2& origin, Vector2& drawSize) const {
  if (!sprite) {
    origin = drawSize = {};
    return;
  }
  drawSize = drawMode == SpriteDrawMode::Simple ? sprite->size() : size;
  Vector2 pivot = sprite->pivot;
  if (flipX) pivot.x = 1 - pivot.x;
  if (flipY) pivot.y = 1 - pivot.y;
  origin = {-pivot.x * drawSize.x, -pivot.y * drawSize.y};
}

Bounds SpriteRenderer::bounds() const {
  Vector2 origin, drawSize;
  LocalRect(origin, drawSize);
  const Transform& t = transform();
  // All four corners are needed because a rotated rectangle's extremes can fall on any of them.
  Vector2 corners[4] = {origin, origin + Vector2(drawSize.x, 0), origin + drawSize, origin + Vector2(0, drawSize.y)};
  Vector2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  for (Vector2 c : corners) {
    Vector2 w = t.TransformPoint(c).xy();
    mn = {std::min(mn.x, w.x), std::min(mn.y, w.y)};
    mx = {std::max(mx.x, w.x), std::max(mx.y, w.y)};
  }
  return {(mn + mx) * 0.5f, (mx - mn) * 0.5f};
}

void SpriteRenderer::Draw(DrawBatcher& out) {
  if (!sprite || color.a <= 0) return;
  Vector2 origin, drawSize;
  LocalRect(origin, drawSize);
  geometry_.Clear();
  // Guards the division below against a zero or negative setting.
  float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 1;
  sprite->BuildGeometry(drawMode, origin, drawSize, 1.0f / ppu, flipX, flipY, geometry_);
  const Affine2 model = LocalToWorld(transform());
  out.SetModel(model);
  // Drawn at its own size: how many raster texels fall on a screen pixel, so a picture drawn
  // small takes a smaller texture (sliced and tiled ones repeat or stretch parts: whole raster).
  float texelsPerPixel = 0;
  if (drawMode == SpriteDrawMode::Simple) {
    const Affine2 toScreen = out.view() * model;
    // ApplyVector measures the sides without translation. A 256 by 256 raster shown 64 by 128
    // gives ratios 4 and 2; the smaller wins, so the less shrunken side keeps its detail.
    const float wide = toScreen.ApplyVector({drawSize.x, 0}).Length(), high = toScreen.ApplyVector({0, drawSize.y}).Length();
    if (wide > 0 && high > 0)
      texelsPerPixel = std::min(static_cast<float>(sprite->rasterWidth()) / wide,
                                static_cast<float>(sprite->rasterHeight()) / high);
  }
  out.Add(sprite->texture(texelsPerPixel), geometry_.positions, geometry_.uvs, ToColor32(color), geometry_.indices);
}

}  // namespace hr
