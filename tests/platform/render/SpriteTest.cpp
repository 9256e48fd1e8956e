// Picture rasterising, the picture file format and its errors, slicing and layout references.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <numbers>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/PictureCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFile.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VectorArt.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

double AlphaSum(const std::vector<uint8_t>& px) {
  double s = 0;
  for (size_t i = 3; i < px.size(); i += 4) s += px[i] / 255.0;
  return s;
}

uint8_t AlphaAt(const std::vector<uint8_t>& px, int w, int x, int row) { return px[(row * w + x) * 4 + 3]; }

PictureLayer Filled(Shape s, Color c = Color::White()) {
  PictureLayer l;
  l.shape = std::move(s);
  l.fill.color = c;
  return l;
}

TEST(VectorArtTest, RoundShapesCoverTheirAreaWithSoftEdges) {
  // Thin ellipses too: whole blocks of pixels are decided from one distance, which must not
  // claim a block inside a shape that only grazes it.
  for (Vector2 radii : {Vector2(12.3f, 12.3f), Vector2(60, 3), Vector2(3, 40), Vector2(25.5f, 9)}) {
    VectorPicture pic;
    pic.size = {128, 96};
    Shape e;
    e.kind = Shape::Kind::Ellipse;
    e.center = {64.3f, 48.2f};
    e.radii = radii;
    pic.layers.push_back(Filled(e));
    auto px = RasterizePicture(pic, 128, 96);
    double area = std::numbers::pi * radii.x * radii.y;
    EXPECT_NEAR(AlphaSum(px), area, 0.01 * area + 2.0) << radii.x << " x " << radii.y;
    EXPECT_EQ(AlphaAt(px, 128, 64, 48), 255);
    EXPECT_EQ(AlphaAt(px, 128, 1, 1), 0);
    int partial = 0;
    for (size_t i = 3; i < px.size(); i += 4) partial += px[i] > 10 && px[i] < 245;
    EXPECT_GT(partial, 20);
  }
}

TEST(VectorArtTest, RectEdgeBetweenPixelsIsHalfCovered) {
  VectorPicture pic;
  pic.size = {20, 10};
  Shape r;
  r.min = {0, 0};
  r.max = {10.5f, 10};  // the edge runs through the middle of column 10
  pic.layers.push_back(Filled(r, {1, 0, 0, 1}));
  auto px = RasterizePicture(pic, 20, 10);
  EXPECT_EQ(AlphaAt(px, 20, 9, 5), 255);
  EXPECT_NEAR(AlphaAt(px, 20, 10, 5), 128, 2);
  EXPECT_EQ(AlphaAt(px, 20, 11, 5), 0);
  // Transparent neighbours take the edge's colour, so filtering does not darken it.
  EXPECT_EQ(px[(5 * 20 + 11) * 4 + 0], 255);
}

TEST(VectorArtTest, LayersCompositeAndGradientsRunBetweenTheirEnds) {
  VectorPicture pic;
  pic.size = {10, 10};
  Shape full;
  full.min = {0, 0};
  full.max = {10, 10};
  PictureLayer grad = Filled(full);
  grad.fill.kind = Paint::Kind::Linear;
  grad.fill.from = {0, 0};
  grad.fill.to = {10, 0};
  grad.fill.stops = {{0, {0, 0, 0, 1}}, {1, {1, 1, 1, 1}}};
  pic.layers.push_back(grad);
  PictureLayer half = Filled(full, {0, 0, 1, 1});
  half.opacity = 0.5f;
  half.shape.max = {10, 5};  // lower half of the canvas = bottom rows
  pic.layers.push_back(half);
  auto px = RasterizePicture(pic, 10, 10);
  auto red = [&](int x, int row) { return px[(row * 10 + x) * 4]; };
  auto blue = [&](int x, int row) { return px[(row * 10 + x) * 4 + 2]; };
  EXPECT_LT(red(0, 0), red(9, 0));
  EXPECT_NEAR(red(5, 0), 140, 3);  // t = 0.55 at the centre of column 5
  EXPECT_NEAR(blue(0, 9), (13 + 255) / 2, 2);  // half blue over the grey of t = 0.05
  EXPECT_EQ(blue(0, 0), red(0, 0));            // the top half stays grey
}

TEST(VectorArtTest, TileablePictureWrapsAcrossItsEdges) {
  VectorPicture pic;
  pic.size = {16, 16};
  pic.wrap = true;
  Shape c;
  c.kind = Shape::Kind::Ellipse;
  c.center = {0, 8};  // half outside the left edge
  c.radii = {4, 4};
  pic.layers.push_back(Filled(c));
  auto px = RasterizePicture(pic, 16, 16);
  EXPECT_EQ(AlphaAt(px, 16, 0, 8), 255);
  EXPECT_EQ(AlphaAt(px, 16, 15, 8), 255);
  EXPECT_NEAR(AlphaSum(px), std::numbers::pi * 16, 1.5);
}

TEST(SpriteFileTest, LoadsSettingsAndRastersAtDensity) {
  auto s = SpriteFile::Load(R"({"size": [40, 20], "pixelsPerUnit": 20, "border": [4, 5, 6, 7], "pivot": [0.5, 0],
    "layers": [{"type": "rect", "rect": [0, 0, 40, 20], "radius": 6, "fill": "#ff8000", "outline": "#000000", "outlineWidth": 2},
               {"type": "polyline", "points": [[2, 2], [38, 18]], "width": 3, "stroke": [0, 1, 0, 0.5]},
               {"type": "scatter", "count": 5, "seed": 3, "size": [1, 2], "fills": ["#ffffff", "#eeeeee"]}]})",
                            "sprites/test.json");
  EXPECT_EQ(s->rasterWidth(), 80);
  EXPECT_EQ(s->rasterHeight(), 40);
  EXPECT_EQ(s->pixelSize(), Vector2(40, 20));
  EXPECT_EQ(s->size(), Vector2(2, 1));
  EXPECT_FLOAT_EQ(s->border.top, 7);
  EXPECT_EQ(s->pivot, Vector2(0.5f, 0));
}

TEST(SpriteFileTest, ErrorsNameTheFileAndTheLayer) {
  struct Case {
    const char* text;
    const char* expect;
  };
  const Case cases[] = {
      {"{", "sprites/bad.json: not valid JSON"},
      {R"({"layers": []})", "missing \"size\""},
      {R"({"size": [0, 4], "layers": []})", "\"size\" must be positive"},
      {R"({"size": [4, 4], "layers": [], "colour": 1})", "unknown key \"colour\""},
      {R"({"size": [4, 4], "border": [3, 0, 3, 0], "layers": []})", "\"border\" must be non-negative and fit"},
      {R"({"size": [4, 4], "layers": [{"type": "rect", "rect": [0, 0, 4, 4], "fill": "#12"}]})",
       "layer 0 (rect): fill: expected a colour"},
      {R"({"size": [4, 4], "layers": [{"type": "rect", "fill": "#ffffff"}, {"type": "blob"}]})",
       "layer 0 (rect): missing \"rect\""},
      {R"({"size": [4, 4], "layers": [{"type": "circle", "radius": 1, "fill": "#ffffff"}, {"type": "blob"}]})",
       "layer 1 (blob): unknown type"},
      {R"({"size": [4, 4], "layers": [{"type": "polygon", "points": [[0, 0], [1, 1]], "fill": "#ffffff"}]})",
       "layer 0 (polygon): points: expected a list of at least 3 [x, y]"},
      {R"({"size": [4, 4], "layers": [{"type": "polyline", "points": [[0, 0], [1, 1]]}]})",
       "layer 0 (polyline): missing \"stroke\""},
      {R"({"size": [4, 4], "layers": [{"type": "rect", "rect": [0, 0, 1, 1], "fill": {"linear": {"stops": [[1, "#000000"], [0, "#ffffff"]]}}}]})",
       "ascending offset order"},
  };
  for (const Case& c : cases) {
    try {
      SpriteFile::Load(c.text, "sprites/bad.json");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::runtime_error& e) {
      std::string msg = e.what();
      EXPECT_EQ(msg.rfind("sprites/bad.json", 0), 0u) << msg;
      EXPECT_NE(msg.find(c.expect), std::string::npos) << msg;
    }
  }
}

// Halving weighs colour by coverage: colour bled into transparent pixels must not tint covered
// ones, and a wholly transparent block keeps the bled colour for filtering.
TEST(VectorArtTest, HalvedRasterWeighsColourByCoverage) {
  const std::vector<uint8_t> px = {
      255, 0, 0, 255, 0, 255, 0, 0,  0, 0, 255, 0,   0, 0, 255, 0,    // row 0
      0, 255, 0, 0,   0, 255, 0, 0,  0, 0, 255, 0,   0, 0, 255, 0,    // row 1
      9, 9, 9, 255,   0, 0, 0, 0,    0, 0, 0, 0,     0, 0, 0, 0};     // row 2 (odd height)
  int w = 4, h = 3;
  const std::vector<uint8_t> half = HalveRaster(px, w, h);
  ASSERT_EQ(w, 2);
  ASSERT_EQ(h, 2);
  const std::vector<uint8_t> want = {255, 0, 0, 64,  0, 0, 255, 0,  // red at a quarter; blue kept
                                     9, 9, 9, 128,  0, 0, 0, 0};     // half a block, half covered
  EXPECT_EQ(half, want);
}

TEST(SpriteGeometryTest, SlicedKeepsBordersAndTiledCutsTheLastTile) {
  Sprite s({20, 10}, 2, 2, std::vector<uint8_t>(16, 255));
  s.border = {5, 2, 5, 2};
  Sprite::Geometry g;
  s.BuildGeometry(SpriteDrawMode::Sliced, {0, 0}, {100, 50}, 1, false, false, g);
  ASSERT_EQ(g.positions.size(), 36u);
  // Middle quad spans from the left border to the right one, uvs at the border fractions.
  EXPECT_EQ(g.positions[16], Vector2(5, 2));
  EXPECT_EQ(g.positions[18], Vector2(95, 48));
  EXPECT_FLOAT_EQ(g.uvs[16].x, 0.25f);
  EXPECT_FLOAT_EQ(g.uvs[16].y, 0.8f);
  // Smaller than its borders: they shrink together, no quad turns inside out.
  g.Clear();
  s.BuildGeometry(SpriteDrawMode::Sliced, {0, 0}, {5, 50}, 1, false, false, g);
  for (size_t q = 0; q < g.positions.size(); q += 4) EXPECT_LE(g.positions[q].x, g.positions[q + 1].x);
  g.Clear();
  s.BuildGeometry(SpriteDrawMode::Tiled, {0, 0}, {50, 10}, 1, false, false, g);
  ASSERT_EQ(g.positions.size(), 12u);  // 2.5 tiles
  EXPECT_EQ(g.positions[9], Vector2(50, 0));
  EXPECT_FLOAT_EQ(g.uvs[9].x, 0.5f);
}

TEST(SpriteAssetTest, LayoutFieldsResolveSpritesByFileName) {
  test::TempDir data, assets;
  assets.Write("sprites/dot.json", R"({"size": [8, 8], "layers": [{"type": "circle", "center": [4, 4], "radius": 3, "fill": "#ffffff"}]})");
  assets.Write("sprites/broken.json", R"({"size": [8, 8], "layers": [{"type": "circle"}]})");
  test::FreshEngine(data.path(), assets.path());
  Sprite* dot = Sprite::Find("dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_NE(dot->texture(), 0u);
  EXPECT_EQ(Sprite::Find("missing"), nullptr);
  EXPECT_EQ(Sprite::Find("broken"), nullptr);
  bool logged = false;
  for (auto& l : Log::Lines()) logged |= l.find("broken.json: layer 0 (circle)") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST(SpriteAssetTest, LayoutsNameSpritesAndABrokenOneFailsTheLoad) {
  test::TempDir data, assets;
  assets.Write("settings.json", R"({"scenes": ["Good", "Bad"]})");
  assets.Write("sprites/dot.json", R"({"size": [8, 8], "layers": [{"type": "circle", "center": [4, 4], "radius": 3, "fill": "#ffffff"}]})");
  assets.Write("sprites/broken.json", R"({"size": [8, 8], "layers": [{"type": "circle"}]})");
  assets.Write("scenes/Good.json", R"({"objects": [{"name": "D", "components": [{"type": "SpriteRenderer", "sprite": "dot", "drawMode": 1}]}]})");
  assets.Write("scenes/Bad.json", R"({"objects": [{"name": "D", "components": [{"type": "SpriteRenderer", "sprite": "broken"}]}]})");
  test::FreshEngine(data.path(), assets.path());
  ASSERT_TRUE(Engine::Get().scenes().LoadNow("Good"));
  auto* r = GameObject::FindPath("/D")->GetComponent<SpriteRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->sprite, Sprite::Find("dot"));
  EXPECT_EQ(r->drawMode, SpriteDrawMode::Sliced);
  Log::ClearLines();
  EXPECT_FALSE(Engine::Get().scenes().LoadNow("Bad"));
  bool named = false;
  for (auto& l : Log::Lines()) named |= l.find("broken.json: layer 0 (circle): missing \"radius\"") != std::string::npos;
  EXPECT_TRUE(named);
}

// Content check: every shipped picture parses, has a baked raster (so start-up need not parse
// it) and loads, and the core ones have the shape screens expect.
TEST(SpriteAssetTest, EveryShippedPictureParsesIsBakedAndLoads) {
  test::TempDir data;
  test::FreshEngine(data.path());
  Resources& res = Engine::Get().resources();
  const EngineConfig& config = Engine::Get().config();
  std::vector<std::string> names = res.List(Sprite::kAssetKind);
  EXPECT_FALSE(names.empty());
  for (const std::string& n : names) {
    const std::string file = config.assetDir + "/sprites/" + n + ".json";
    std::string text;
    ASSERT_TRUE(ReadTextFile(file, text)) << file;
    try {
      SpriteFile::Check(text, file);
      Asset* a = res.LoadOrThrow(Sprite::kAssetKind, n);
      EXPECT_NE(a, nullptr) << n;
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    EXPECT_TRUE(PictureCache::ReadInfo(config.pictureDir, PictureCache::Key(text))) << n << " has no baked raster";
  }
  for (const char* sliced : {"rounded_panel", "button"}) {
    Sprite* s = Sprite::Find(sliced);
    ASSERT_NE(s, nullptr) << sliced;
    EXPECT_FALSE(s->border.IsZero()) << sliced;
  }
  for (const char* ground : {"grass", "asphalt", "gravel", "mud"}) {
    ASSERT_NE(Sprite::Find(ground), nullptr) << ground;
    ASSERT_NE(Sprite::Find(std::string(ground) + "_edge"), nullptr) << ground;
  }
  ASSERT_NE(Sprite::Find("white"), nullptr);
  EXPECT_EQ(Sprite::Find("white")->size(), Vector2(1, 1));
  ASSERT_NE(Sprite::Find("circle"), nullptr);
}

// A picture drawn small takes a texture of half its raster; drawn large in the same frame, it
// makes a full one, and the small draw already batched must still show the picture, not white.
TEST(SpriteRenderTest, SmallDrawsTakeASmallerTextureAndEverySizeDrawsInOneFrame) {
  test::TempDir data;
  test::FreshEngine(data.path());
  GameObject::Create("Camera")->AddComponent<Camera>()->orthographicSize = 5;  // 72 px a unit
  Sprite pic({64, 64}, 64, 64, [] {
    std::vector<uint8_t> px;
    for (int i = 0; i < 64 * 64; ++i) px.insert(px.end(), {200, 40, 40, 255});  // not white: a missing texture is
    return px;
  });
  pic.pixelsPerUnit = 64;
  auto place = [&](const char* name, float x, float scale) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition({x, 0, 0});
    o->transform().SetLocalScale({scale, scale, 1});
    o->AddComponent<SpriteRenderer>()->sprite = &pic;
  };
  auto shade = [&](int x, int y) {
    EXPECT_TRUE(Graphics::Get()->SaveScreenshot(data / "sizes.png"));
    SDL_Surface* s = IMG_Load((data / "sizes.png").c_str());
    EXPECT_NE(s, nullptr);
    if (!s) return -1;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + (719 - y) * rgba->pitch + x * 4;
    const int v = p[1] == 40 ? p[0] : -p[1];  // red where the picture shows
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    return v;
  };
  place("Small", -2, 0.25f);  // 18 px for 64 texels
  test::RunFrames(1);
  EXPECT_EQ(Graphics::Get()->TextureSize(pic.texture(4)), Vector2(32, 32));
  EXPECT_NEAR(shade(640 - 144, 360), 200, 3);
  place("Large", 2, 1);  // 72 px: the whole raster, drawn after the small one
  test::RunFrames(1);
  EXPECT_EQ(Graphics::Get()->TextureSize(pic.texture()), Vector2(64, 64));
  EXPECT_NEAR(shade(640 - 144, 360), 200, 3);
  EXPECT_NEAR(shade(640 + 144, 360), 200, 3);
  test::RunFrames(2);  // the replaced texture goes; both still draw
  EXPECT_NEAR(shade(640 - 144, 360), 200, 3);
  for (const char* n : {"/Small", "/Large"}) GameObject::Destroy(GameObject::FindPath(n));
  test::RunFrames(1);
}

}  // namespace
}  // namespace hr
