#pragma once
#include <memory>
#include <string>

#include "platform/render/PictureCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/VectorArt.h"

namespace hr {

// The picture file format of assets/sprites (see docs/content.md, "Pictures").
class SpriteFile {
 public:
  // Largest raster side, pixels.
  static constexpr int kMaxRaster = 2048;
  // Raster pixels per picture unit unless the file says otherwise.
  static constexpr float kDefaultDensity = 2;

  // The sprite of a file's text. With a raster baked from this very text in `bakedDir` (see
  // PictureCache) the sprite comes from its header and the file is not parsed; otherwise the
  // text is parsed now, throwing std::runtime_error naming `file` (and the layer when a layer is
  // wrong), and rasterised on first use.
  static std::unique_ptr<Sprite> Load(const std::string& text, const std::string& file,
                                      const std::string& bakedDir = "");
  // Parses the text only; throws as Load does (content checks).
  static void Check(const std::string& text, const std::string& file);
  // Rasterises a picture file into `bakedDir` under the key Load looks for, stored in `form`.
  // Throws as Load does; false when the raster cannot be written.
  static bool Bake(const std::string& text, const std::string& file, const std::string& bakedDir,
                   PictureCache::Form form = PictureCache::Form::Raw);

 private:
  static std::unique_ptr<Sprite> FromBake(const BakedPicture& info, const std::string& key,
                                          const std::string& text, const std::string& file,
                                          const std::string& bakedDir);
  // Raster size of a parsed picture at its density, within the raster cap.
  static void RasterSize(const VectorPicture& picture, float density, int& width, int& height);
  // The picture alone (for tools and tests); `sprite` receives the settings when given.
  static VectorPicture Parse(const std::string& text, const std::string& file, Sprite* sprite = nullptr,
                             float* density = nullptr);
};

}  // namespace hr
