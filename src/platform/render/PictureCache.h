#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

namespace hr {

// What a baked raster says about its picture: enough to make the sprite without parsing the
// picture file.
struct BakedPicture {
  int width = 0, height = 0;  // raster pixels
  Vector2 canvas{1, 1};       // picture units
  float pixelsPerUnit = 100;
  Vector2 pivot{0.5f, 0.5f};
  SpriteBorder border;
};

// Rasters of picture files baked at build time (tools/bake_pictures.cpp writes them into the
// build's pictures/ folder), so start-up neither parses nor rasterises the vector art. A raster
// is found by a hash of the picture file's text and the rasteriser's version (the text decides
// the raster size); anything not found, stale or damaged is parsed and rasterised at load.
// A raster is stored raw (read straight into the pixel buffer: the native build) or deflated
// (about a fiftieth of the bytes: the web package, which the page holds in memory whole); the
// reader takes either, told apart by the file's magic.
class PictureCache {
 public:
  enum class Form { Raw, Deflated };

  // Bump when the rasteriser's output, the raster size rule or the file layout changes.
  static constexpr uint32_t kRasterVersion = 2;

  static std::string Key(std::string_view fileText);
  // The header of a sound baked raster (its size matches the header), without the pixels.
  static std::optional<BakedPicture> ReadInfo(const std::string& dir, const std::string& key);
  // RGBA pixels (rows top first) when the raster still has the header `info` describes and its
  // pixels read back whole (a deflated one also inflates to exactly them, checksum included);
  // none otherwise, and the caller rasterises.
  static std::optional<std::vector<uint8_t>> ReadPixels(const std::string& dir, const std::string& key,
                                                        const BakedPicture& info);
  static bool Write(const std::string& dir, const std::string& key, const BakedPicture& info,
                    const std::vector<uint8_t>& rgba, Form form = Form::Raw);
};

}  // namespace hr
