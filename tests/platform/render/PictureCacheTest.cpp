// Baked picture rasters: a baked raster is used as is, anything stale or damaged is rasterised
// again, and pixels are only made when a picture is first used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/PictureCache.h"
#include "platform/render/SpriteFile.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

const std::string kDisc = R"({"size": [8, 8], "pixelsPerUnit": 8,
 "layers": [{"type": "circle", "center": [4, 4], "radius": 3, "fill": "#ff8000"}]})";

TEST(PictureCacheTest, BakedRasterIsUsedAndDamagedOnesAreRasterisedAgain) {
  test::TempDir dir;
  const std::vector<uint8_t> truth = SpriteFile::Load(kDisc, "disc.json")->pixels();
  ASSERT_EQ(truth.size(), 16u * 16u * 4u);  // density 2
  const std::string key = PictureCache::Key(kDisc, 16, 16);

  // A baked raster that differs from the rasteriser's shows that the bake is what is read.
  std::vector<uint8_t> marked(truth.size(), 7);
  ASSERT_TRUE(PictureCache::Write(dir.path(), key, 16, 16, marked));
  EXPECT_EQ(SpriteFile::Load(kDisc, "disc.json", dir.path())->pixels(), marked);

  // Another text (a changed picture) has another key: the old bake is not taken for it.
  EXPECT_EQ(SpriteFile::Load(kDisc + " ", "disc.json", dir.path())->pixels(), truth);

  // Truncated, or with a trailing byte: rasterised again.
  const std::string path = dir / (key + ".rgba");
  std::filesystem::resize_file(path, 100);
  EXPECT_EQ(SpriteFile::Load(kDisc, "disc.json", dir.path())->pixels(), truth);
  ASSERT_TRUE(PictureCache::Write(dir.path(), key, 16, 16, marked));
  std::ofstream(path, std::ios::app) << 'x';
  EXPECT_EQ(SpriteFile::Load(kDisc, "disc.json", dir.path())->pixels(), truth);
}

TEST(PictureCacheTest, PixelsAreMadeOnFirstUseAndFileFaultsAreReportedAtLoad) {
  int made = 0;
  Sprite lazy({8, 8}, 2, 2, [&made] {
    ++made;
    return std::vector<uint8_t>(16, 255);
  });
  EXPECT_EQ(made, 0);
  EXPECT_EQ(lazy.pixels().size(), 16u);
  EXPECT_EQ(lazy.pixels().size(), 16u);
  EXPECT_EQ(made, 1);

  // A source that makes the wrong amount of pixels leaves an empty picture, not a bad texture.
  Sprite wrong({8, 8}, 2, 2, [] { return std::vector<uint8_t>(3, 0); });
  EXPECT_TRUE(wrong.pixels().empty());

  EXPECT_THROW(SpriteFile::Load(R"({"size": [8, 8], "layers": [{"type": "blob"}]})", "bad.json"),
               std::runtime_error);
}

}  // namespace
}  // namespace hr
