#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

// Rasters of picture files baked at build time (tools/bake_pictures.cpp writes them into the
// build's pictures/ folder), so start-up does not rasterise the vector art. A raster is found by
// a hash of the picture file's text, its raster size and the rasteriser's version; anything not
// found, stale or damaged is rasterised at load as before.
class PictureCache {
 public:
  // Bump when the rasteriser's output changes for the same file and size.
  static constexpr uint32_t kRasterVersion = 1;

  static std::string Key(std::string_view fileText, int width, int height);
  // RGBA pixels (rows top first) when `dir` holds a sound raster of exactly that size.
  static std::optional<std::vector<uint8_t>> Read(const std::string& dir, const std::string& key, int width,
                                                  int height);
  static bool Write(const std::string& dir, const std::string& key, int width, int height,
                    const std::vector<uint8_t>& rgba);
};

}  // namespace hr
