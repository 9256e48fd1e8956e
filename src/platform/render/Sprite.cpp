/*
 * Turns a raster into a texture on demand and lays the picture out as quads. Pixels come
 * ready-made or from a callback run when they are first needed, and texture() keeps one texture
 * per sprite, tied to the Graphics instance that made it and remade when that instance changes or
 * more detail is asked for. BuildGeometry works apart from this: it touches no pixels or textures
 * and appends positions, uvs and indices through AddQuad.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/VectorArt.h"
#include "platform/scene/Resources.h"

namespace hr {

Sprite::Sprite(Vector2 pixelSize, int rasterWidth, int rasterHeight, std::vector<uint8_t> rgba)
    : pixelSize_(pixelSize), rasterWidth_(rasterWidth), rasterHeight_(rasterHeight), pixels_(std::move(rgba)) {
  // A byte count that does not match leaves an empty picture: with rasterWidth_ at 0, texture()
  // returns 0.
  if (pixels_.size() != static_cast<size_t>(rasterWidth_) * static_cast<size_t>(rasterHeight_) * 4) {
    rasterWidth_ = rasterHeight_ = 0;
    pixels_.clear();
  }
}

Sprite::Sprite(Vector2 pixelSize, int rasterWidth, int rasterHeight, PixelSource source)
    : pixelSize_(pixelSize), rasterWidth_(rasterWidth), rasterHeight_(rasterHeight), source_(std::move(source)) {}

// The reference is to pixels_ itself, so for a picture with a source_ it becomes empty once
// texture() has made a texture.
const std::vector<uint8_t>& Sprite::pixels() const {
  if (source_ && pixels_.empty()) {
    pixels_ = source_();
    // A result of the wrong size is dropped, and the next call runs source_ again.
    if (pixels_.size() != static_cast<size_t>(rasterWidth_) * static_cast<size_t>(rasterHeight_) * 4) pixels_.clear();
  }
  return pixels_;
}

Sprite::~Sprite() {
  Graphics* g = Graphics::Current();
  // Ids count only within the instance that gave them out; in another one the same number could be
  // a different picture's texture.
  if (!g || g->instanceId() != textureOwner_) return;
  if (texture_) g->DestroyTexture(texture_);
  if (replaced_) g->DestroyTexture(replaced_);
}

TextureId Sprite::texture(float texelsPerPixel) {
  Graphics* g = Graphics::Get();
  if (!g || rasterWidth_ <= 0) return 0;
  // 3.9 texels per pixel gives one halving, 4 gives two, and the unknown 0 keeps the full raster.
  const int halvings = texelsPerPixel >= 4 ? 2 : texelsPerPixel >= 2 ? 1 : 0;
  const bool current = texture_ && textureOwner_ == g->instanceId();
  const uint64_t frame = Engine::Get().frameCount();
  // A texture replaced by a more detailed one may still be in this frame's batches.
  if (replaced_ && (replacedFrame_ != frame || !current)) {
    if (current) g->DestroyTexture(replaced_);
    replaced_ = 0;
  }
  // A texture more detailed than needed is kept; only one halved more than this draw allows is
  // remade.
  if (current && textureHalvings_ <= halvings) return texture_;
  // Without pixels to remake from, the coarser texture is better than none.
  if (pixels().empty()) return current ? texture_ : 0;
  if (current) {
    if (replaced_) g->DestroyTexture(replaced_);
    replaced_ = texture_;
    replacedFrame_ = frame;
  }
  int w = rasterWidth_, h = rasterHeight_;
  std::vector<uint8_t> smaller;
  textureHalvings_ = 0;
  // Stops early on a side under 2, so textureHalvings_ holds the halvings really made.
  for (; textureHalvings_ < halvings && w >= 2 && h >= 2; ++textureHalvings_)
    smaller = HalveRaster(textureHalvings_ == 0 ? pixels_ : smaller, w, h);
  texture_ = g->CreateTexture(w, h, textureHalvings_ ? smaller.data() : pixels_.data());
  textureOwner_ = g->instanceId();
  // The texture holds its own copy; a made-on-use picture can make its pixels again when asked.
  if (source_) std::vector<uint8_t>().swap(pixels_);
  return texture_;
}

Vector2 Sprite::size() const {
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
  return pixelSize_ / ppu;
}

Sprite* Sprite::Find(std::string_view name) { return Engine::Get().resources().Load<Sprite>(name); }

void Sprite::AddQuad(Geometry& out, Vector2 p0, Vector2 p1, Vector2 t0, Vector2 t1, Vector2 origin, Vector2 drawSize,
                     bool flipX, bool flipY) const {
  // Drops empty cells, such as those of a zero-width border.
  if (p1.x <= p0.x || p1.y <= p0.y) return;
  // p in rectangle-local units from the lower-left corner; t in canvas fractions, y up.
  auto place = [&](Vector2 p) {
    // Only positions are mirrored, uvs stay: in a width of 100, x = 30 lands at 70.
    if (flipX) p.x = drawSize.x - p.x;
    if (flipY) p.y = drawSize.y - p.y;
    return origin + p;
  };
  // Indices start after what `out` already holds; nothing here clears it, so the caller does so
  // between pictures.
  int base = static_cast<int>(out.positions.size());
  out.positions.push_back(place({p0.x, p0.y}));
  out.positions.push_back(place({p1.x, p0.y}));
  out.positions.push_back(place({p1.x, p1.y}));
  out.positions.push_back(place({p0.x, p1.y}));
  out.uvs.push_back({t0.x, 1 - t0.y});
  out.uvs.push_back({t1.x, 1 - t0.y});
  out.uvs.push_back({t1.x, 1 - t1.y});
  out.uvs.push_back({t0.x, 1 - t1.y});
  // A flip in one axis mirrors the winding; the renderer draws both windings alike.
  for (int i : {0, 1, 2, 0, 2, 3}) out.indices.push_back(base + i);
}

void Sprite::BuildGeometry(SpriteDrawMode mode, Vector2 origin, Vector2 drawSize, float upp, bool flipX, bool flipY,
                           Geometry& out) const {
  // The floor keeps the border uvs below from dividing by zero.
  const Vector2 canvas{std::max(pixelSize_.x, 1e-6f), std::max(pixelSize_.y, 1e-6f)};
  if (drawSize.x <= 0 || drawSize.y <= 0) return;
  if (mode == SpriteDrawMode::Sliced && !border.IsZero()) {
    // Fixed edges at their picture size, squeezed alike when the rectangle is smaller than both.
    float l = border.left * upp, r = border.right * upp, b = border.bottom * upp, t = border.top * upp;
    // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each, leaving an empty middle
    // column.
    float sx = l + r > drawSize.x ? drawSize.x / (l + r) : 1.0f;
    float sy = b + t > drawSize.y ? drawSize.y / (b + t) : 1.0f;
    l *= sx, r *= sx, b *= sy, t *= sy;
    const float xs[4] = {0, l, drawSize.x - r, drawSize.x};
    const float ys[4] = {0, b, drawSize.y - t, drawSize.y};
    // The uvs use the unsqueezed borders, so a squeezed edge still shows its whole strip.
    const float us[4] = {0, border.left / canvas.x, 1 - border.right / canvas.x, 1};
    const float vs[4] = {0, border.bottom / canvas.y, 1 - border.top / canvas.y, 1};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        AddQuad(out, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, origin, drawSize,
                flipX, flipY);
    return;
  }
  if (mode == SpriteDrawMode::Tiled) {
    const Vector2 tile{canvas.x * upp, canvas.y * upp};
    if (tile.x <= 0 || tile.y <= 0) return;
    // Whole tiles from the lower-left corner; the last row and column are cut, not squeezed.
    // Capped so a tiny tile in a huge rectangle cannot make millions of quads.
    const float maxTiles = 4096;
    float nx = std::ceil(drawSize.x / tile.x), ny = std::ceil(drawSize.y / tile.y);
    // 64 by 64 tiles are still repeated; 65 by 65 (4225) become one stretched picture.
    if (nx * ny > maxTiles) {
      AddQuad(out, {0, 0}, drawSize, {0, 0}, {1, 1}, origin, drawSize, flipX, flipY);
      return;
    }
    // The small margin keeps rounding in the running sum from adding a sliver row.
    for (float y = 0; y < drawSize.y - 1e-6f; y += tile.y) {
      float y1 = std::min(y + tile.y, drawSize.y);
      for (float x = 0; x < drawSize.x - 1e-6f; x += tile.x) {
        float x1 = std::min(x + tile.x, drawSize.x);
        // Tiles of 40 across 100 start at 0, 40 and 80; the last is 20 wide and ends at u = 0.5.
        AddQuad(out, {x, y}, {x1, y1}, {0, 0}, {(x1 - x) / tile.x, (y1 - y) / tile.y}, origin, drawSize, flipX, flipY);
      }
    }
    return;
  }
  // Sliced with no border also ends here, as one stretched quad.
  AddQuad(out, {0, 0}, drawSize, {0, 0}, {1, 1}, origin, drawSize, flipX, flipY);
}

}  // namespace hr
