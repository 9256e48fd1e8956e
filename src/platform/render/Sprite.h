#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Asset.h"

namespace hr {

// Widths of a stretchable picture's fixed edges, picture units.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

// How a picture fills a drawn rectangle: at its own size, stretched with fixed borders (nine
// slices), or repeated.
enum class SpriteDrawMode : int32_t { Simple = 0, Sliced = 1, Tiled = 2 };

// A picture: vector art from assets/sprites/NAME.json rasterised once into RGBA pixels, turned
// into a texture on first use. Its canvas is pixelSize() picture units; pixelsPerUnit of them
// make one world unit.
class Sprite : public Asset {
 public:
  static constexpr const char* kAssetKind = "Sprite";

  Sprite() = default;
  // A picture from ready pixels (rows top first, bytes R, G, B, A, straight alpha) covering a
  // canvas of `pixelSize` picture units; the raster may be denser than the canvas.
  Sprite(Vector2 pixelSize, int rasterWidth, int rasterHeight, std::vector<uint8_t> rgba);
  // A picture whose pixels are made on first use (first texture or pixels() call), so pictures
  // that are never drawn (hidden panels, headless runs) cost nothing at load; once the texture
  // is made its pixels are let go (memory on small phones).
  using PixelSource = std::function<std::vector<uint8_t>()>;
  Sprite(Vector2 pixelSize, int rasterWidth, int rasterHeight, PixelSource source);
  ~Sprite() override;

  // The texture of the current engine's drawing service (0 when it cannot be made), for the
  // picture drawn at `texelsPerPixel` raster texels to a screen pixel (0: not known). Drawn at
  // half its raster or smaller, a raster of half the size shows the same in a quarter of the
  // memory (a quarter at a quarter size); a draw that needs more detail makes it again.
  TextureId texture(float texelsPerPixel = 0);
  // World units at pixelsPerUnit.
  Vector2 size() const;
  // Canvas size, picture units.
  Vector2 pixelSize() const { return pixelSize_; }
  int rasterWidth() const { return rasterWidth_; }
  int rasterHeight() const { return rasterHeight_; }
  const std::vector<uint8_t>& pixels() const;

  SpriteBorder border;
  float pixelsPerUnit = 100;
  // Point of the canvas at the object's position, 0..1 from the lower-left corner.
  Vector2 pivot{0.5f, 0.5f};

  // Geometry of the picture drawn into the rectangle [origin, origin + drawSize] (any units,
  // y up). `unitsPerPictureUnit` scales borders and tiles. uvs are texture coordinates (v = 0 at
  // the top row); flips mirror the picture inside the rectangle.
  struct Geometry {
    std::vector<Vector2> positions, uvs;
    std::vector<int> indices;
    void Clear() { positions.clear(); uvs.clear(); indices.clear(); }
  };
  void BuildGeometry(SpriteDrawMode mode, Vector2 origin, Vector2 drawSize, float unitsPerPictureUnit, bool flipX,
                     bool flipY, Geometry& out) const;

  // The engine's sprite by name; none when missing or broken (a broken file is logged).
  static Sprite* Find(std::string_view name);

 private:
  void AddQuad(Geometry& out, Vector2 p0, Vector2 p1, Vector2 t0, Vector2 t1, Vector2 origin, Vector2 drawSize,
               bool flipX, bool flipY) const;

  Vector2 pixelSize_{1, 1};
  int rasterWidth_ = 0, rasterHeight_ = 0;
  mutable std::vector<uint8_t> pixels_;
  mutable PixelSource source_;  // makes the pixels (again after the texture took them)
  TextureId texture_ = 0;
  int textureHalvings_ = 0;  // of the raster, in texture_
  TextureId replaced_ = 0;   // texture_ before a more detailed one, destroyed in a later frame
  uint64_t replacedFrame_ = 0;
  uint64_t textureOwner_ = 0;  // Graphics::instanceId() that made texture_
};

}  // namespace hr
