// Baked picture rasters: a baked raster stands in for its file (no parse at load), anything
// stale or damaged is parsed and rasterised again, and pixels are only made on first use.
#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/render/PictureCache.h"
#include "platform/render/SpriteFile.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

const std::string kDisc = R"({"size": [8, 6], "pixelsPerUnit": 8, "pivot": [0.25, 0], "border": [1, 2, 3, 1],
 "layers": [{"type": "circle", "center": [4, 3], "radius": 3, "fill": "#ff8000"}]})";

void ExpectSameSettings(const Sprite& a, const Sprite& b) {
  EXPECT_EQ(a.pixelSize(), b.pixelSize());
  EXPECT_EQ(a.rasterWidth(), b.rasterWidth());
  EXPECT_EQ(a.rasterHeight(), b.rasterHeight());
  EXPECT_EQ(a.pixelsPerUnit, b.pixelsPerUnit);
  EXPECT_EQ(a.pivot, b.pivot);
  EXPECT_EQ(a.border.left, b.border.left);
  EXPECT_EQ(a.border.bottom, b.border.bottom);
  EXPECT_EQ(a.border.right, b.border.right);
  EXPECT_EQ(a.border.top, b.border.top);
}

// A baked raster stands in for the file: settings from its header, pixels as baked. Anything
// stale or damaged is parsed and rasterised as without a bake.
TEST(PictureCacheTest, BakedRasterStandsInForTheFileAndDamagedOnesAreRasterisedAgain) {
  test::TempDir dir;
  auto parsed = SpriteFile::Load(kDisc, "disc.json");
  const std::vector<uint8_t> truth = parsed->pixels();
  ASSERT_EQ(truth.size(), 16u * 12u * 4u);  // density 2
  ASSERT_TRUE(SpriteFile::Bake(kDisc, "disc.json", dir.path()));
  const std::string key = PictureCache::Key(kDisc);
  auto baked = SpriteFile::Load(kDisc, "disc.json", dir.path());
  ExpectSameSettings(*baked, *parsed);
  EXPECT_EQ(baked->pixels(), truth);

  // A baked raster that differs from the rasteriser's shows that the bake is what is read.
  BakedPicture info = *PictureCache::ReadInfo(dir.path(), key);
  std::vector<uint8_t> marked(truth.size(), 7);
  ASSERT_TRUE(PictureCache::Write(dir.path(), key, info, marked));
  EXPECT_EQ(SpriteFile::Load(kDisc, "disc.json", dir.path())->pixels(), marked);

  // Another text (a changed picture) has another key: the old bake is not taken for it.
  EXPECT_EQ(SpriteFile::Load(kDisc + " ", "disc.json", dir.path())->pixels(), truth);

  // Gone between load and first use: rasterised from the text after all.
  auto early = SpriteFile::Load(kDisc, "disc.json", dir.path());
  std::filesystem::remove(dir / (key + ".rgba"));
  EXPECT_EQ(early->pixels(), truth);

  // Truncated, with a trailing byte, or of another raster version: rasterised again.
  const std::string path = dir / (key + ".rgba");
  auto damage = [&](auto&& how) {
    ASSERT_TRUE(PictureCache::Write(dir.path(), key, info, marked));
    how();
    auto s = SpriteFile::Load(kDisc, "disc.json", dir.path());
    ExpectSameSettings(*s, *parsed);
    EXPECT_EQ(s->pixels(), truth);
  };
  damage([&] { std::filesystem::resize_file(path, 100); });
  damage([&] { std::ofstream(path, std::ios::app) << 'x'; });
  damage([&] {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4);
    f.put(static_cast<char>(PictureCache::kRasterVersion + 1));
  });
}

std::string FileText(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The deflated form reads back as the raw one does, beside raw rasters in the same folder, and is
// the smaller file.
TEST(PictureCacheTest, DeflatedRastersReadAsRawOnesAndBothFormsShareAFolder) {
  test::TempDir dir;
  const std::string square = R"({"size": [10, 10], "layers": [{"type": "rect", "rect": [2, 2, 6, 6], "fill": "#2040c0"}]})";
  auto parsedDisc = SpriteFile::Load(kDisc, "disc.json");
  auto parsedSquare = SpriteFile::Load(square, "square.json");
  ASSERT_TRUE(SpriteFile::Bake(kDisc, "disc.json", dir.path(), PictureCache::Form::Deflated));
  ASSERT_TRUE(SpriteFile::Bake(square, "square.json", dir.path(), PictureCache::Form::Raw));
  for (auto* parsed : {&parsedDisc, &parsedSquare}) {
    const std::string& text = parsed == &parsedDisc ? kDisc : square;
    auto baked = SpriteFile::Load(text, "x.json", dir.path());
    ExpectSameSettings(*baked, **parsed);
    EXPECT_EQ(baked->pixels(), (*parsed)->pixels());
  }

  // The same marked pixels written in either form read back alike.
  const std::string key = PictureCache::Key(kDisc);
  const BakedPicture info = *PictureCache::ReadInfo(dir.path(), key);
  std::vector<uint8_t> marked(parsedDisc->pixels().size());
  for (size_t i = 0; i < marked.size(); ++i) marked[i] = static_cast<uint8_t>(i * 7 % 251);
  for (PictureCache::Form form : {PictureCache::Form::Raw, PictureCache::Form::Deflated}) {
    ASSERT_TRUE(PictureCache::Write(dir.path(), key, info, marked, form));
    EXPECT_EQ(PictureCache::ReadPixels(dir.path(), key, info), marked);
  }
  ASSERT_TRUE(PictureCache::Write(dir.path(), key, info, parsedDisc->pixels(), PictureCache::Form::Deflated));
  EXPECT_LT(std::filesystem::file_size(dir / (key + ".rgba")), marked.size() / 4);
}

// A damaged deflated raster gives no pixels at all (the caller rasterises the file), never a
// part of the picture or bytes of another: cut short, a byte changed, a count that lies, or a
// whole stream of too few or too many pixels or with bytes after it.
TEST(PictureCacheTest, DamagedDeflatedRasterIsRasterisedAgain) {
  test::TempDir dir;
  auto parsed = SpriteFile::Load(kDisc, "disc.json");
  const std::vector<uint8_t> truth = parsed->pixels();
  const std::string key = PictureCache::Key(kDisc), path = dir / (key + ".rgba");
  ASSERT_TRUE(SpriteFile::Bake(kDisc, "disc.json", dir.path(), PictureCache::Form::Deflated));
  const BakedPicture info = *PictureCache::ReadInfo(dir.path(), key);
  const std::string good = FileText(path);
  const size_t header = 56;  // magic, 12 fields and the stream's byte count
  auto stream = [&](size_t pixelBytes, const std::string& junk = "") {
    std::vector<uint8_t> rgba(pixelBytes, 90);
    uLongf n = compressBound(static_cast<uLong>(rgba.size()));
    std::string out(n, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &n, rgba.data(), static_cast<uLong>(rgba.size()));
    out.resize(n);
    out += junk;
    n = static_cast<uLongf>(out.size());
    std::string file = good.substr(0, header - 4);
    for (int i = 0; i < 4; ++i) file += static_cast<char>(n >> (8 * i));
    return file + out;
  };
  std::string flipped = good, lying = good;
  flipped[header + (good.size() - header) / 2] ^= 0x10;
  lying[header - 4] = static_cast<char>(lying[header - 4] - 1);
  const struct {
    const char* what;
    std::string file;
  } cases[] = {{"cut short", good.substr(0, good.size() - 1)}, {"a byte changed", flipped},
               {"count too small", lying}, {"trailing byte", good + "x"},
               {"too few pixels", stream(truth.size() - 4)}, {"too many pixels", stream(truth.size() + 4)},
               {"bytes after the stream", stream(truth.size(), "xy")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(PictureCache::Write(dir.path(), key, info, truth, PictureCache::Form::Deflated));
    auto early = SpriteFile::Load(kDisc, "disc.json", dir.path());  // read the header of the good one
    dir.Write(key + ".rgba", c.file);
    EXPECT_FALSE(PictureCache::ReadPixels(dir.path(), key, info));
    EXPECT_EQ(early->pixels(), truth);
    auto late = SpriteFile::Load(kDisc, "disc.json", dir.path());
    ExpectSameSettings(*late, *parsed);
    EXPECT_EQ(late->pixels(), truth);
  }
}

// With the file no longer parsed at load, a broken picture must still stop the build: baking
// it fails with the file and layer named, and so does loading it where nothing is baked.
TEST(PictureCacheTest, BrokenPictureFailsTheBakeAndTheLoad) {
  test::TempDir dir;
  const std::string broken = R"({"size": [8, 8], "layers": [{"type": "circle", "fill": "#ffffff"}]})";
  for (auto&& attempt : {std::function<void()>([&] { SpriteFile::Bake(broken, "bad.json", dir.path()); }),
                         std::function<void()>([&] { SpriteFile::Load(broken, "bad.json", dir.path()); }),
                         std::function<void()>([&] { SpriteFile::Check(broken, "bad.json"); })}) {
    try {
      attempt();
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("bad.json: layer 0 (circle): missing \"radius\""), std::string::npos)
          << e.what();
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir / (PictureCache::Key(broken) + ".rgba")));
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
