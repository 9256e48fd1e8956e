// Headless drawing: screen layers, world pass through the main camera, clipping, screenshots.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/automation/ScriptRunner.h"
#include "platform/physics/SplineFill.h"
#include "platform/physics/SplineShape.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SdlGraphics.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/Rect.h"
#include "support/TestEngine.h"
#include "DummyWindow.h"

namespace hr {
namespace {

// Reads a PNG's pixel at (x, y) with y counted from the bottom row, like screen vertices.
struct Png {
  explicit Png(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return;
    surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
  }
  ~Png() {
    if (surface) SDL_FreeSurface(surface);
  }
  Color32 At(int x, int y) const {
    int row = surface->h - 1 - y;
    const uint8_t* p = static_cast<const uint8_t*>(surface->pixels) + row * surface->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  SDL_Surface* surface = nullptr;
};

void ExpectNear(Color32 got, Color32 want, int tol = 2) {
  EXPECT_NEAR(got.r, want.r, tol);
  EXPECT_NEAR(got.g, want.g, tol);
  EXPECT_NEAR(got.b, want.b, tol);
}

// Draws one quad in screen pixels, optionally clipped.
class QuadLayer : public ScreenLayer {
 public:
  QuadLayer(int order, Rect r, Color32 c) : order_(order), r_(r), c_(c) {}
  int SortOrder() const override { return order_; }
  void DrawScreen(Graphics& g) override {
    if (clip) g.SetClip(clipRect.x, clipRect.y, clipRect.width, clipRect.height);
    ScreenVertex v[4] = {{r_.min(), c_, {}}, {{r_.x + r_.width, r_.y}, c_, {}}, {r_.max(), c_, {}},
                         {{r_.x, r_.y + r_.height}, c_, {}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    g.DrawTriangles(0, v, idx);
    if (clip) g.ClearClip();
  }
  bool clip = false;
  Rect clipRect;

 private:
  int order_;
  Rect r_;
  Color32 c_;
};

// Draws one picture over a rectangle in screen pixels, as one quad of two triangles or as a fan
// of four around the centre (which no renderer can take for a plain rectangle copy).
class PictureLayer : public ScreenLayer {
 public:
  PictureLayer(TextureId texture, Rect r, bool fan = false) : texture_(texture), r_(r), fan_(fan) {}
  int SortOrder() const override { return 0; }
  void DrawScreen(Graphics& g) override {
    const Color32 w{255, 255, 255, 255};
    ScreenVertex v[5] = {{r_.min(), w, {0, 1}}, {{r_.x + r_.width, r_.y}, w, {1, 1}}, {r_.max(), w, {1, 0}},
                         {{r_.x, r_.y + r_.height}, w, {0, 0}}, {r_.center(), w, {0.5f, 0.5f}}};
    const int quad[6] = {0, 1, 2, 0, 2, 3}, fan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
    if (fan_) g.DrawTriangles(texture_, v, fan);
    else g.DrawTriangles(texture_, std::span(v, 4), quad);
  }

 private:
  TextureId texture_;
  Rect r_;
  bool fan_;
};

// A picture whose texel (x, y) says where it is: red grows along x, green along y (rows top
// first), so a texel taken from the wrong place shows in one channel or the other.
struct GradientPicture {
  GradientPicture(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
        p[1] = static_cast<uint8_t>(y * 255 / (h - 1));
        p[2] = 0;
        p[3] = 255;
      }
  }
  // The texel a screen pixel centre (lower-left origin) of `r` shows.
  Color32 Expected(Rect r, int px, int py) const {
    float u = (px + 0.5f - r.x) / r.width, v = 1 - (py + 0.5f - r.y) / r.height;
    int x = std::min(width - 1, static_cast<int>(u * width)), y = std::min(height - 1, static_cast<int>(v * height));
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  int width, height;
  std::vector<uint8_t> rgba;
};

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override { test::FreshEngine(data.path()); }
  test::TempDir data;
};

TEST_F(GraphicsTest, ScreenshotHasLayersInSortOrderWithLowerLeftOrigin) {
  Graphics* g = Graphics::Get();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->width(), 1280);
  EXPECT_EQ(g->height(), 720);
  // Added out of order: blue (order 5) must end up over red (order 1) where they overlap.
  QuadLayer blue(5, {150, 100, 100, 100}, {0, 0, 255, 255});
  QuadLayer red(1, {100, 100, 100, 100}, {255, 0, 0, 255});
  g->AddLayer(&blue);
  g->AddLayer(&red);
  test::RunFrames(1);
  std::string shot = data / "shots/frame.png";
  ASSERT_TRUE(g->SaveScreenshot(shot));
  Png png(shot);
  ASSERT_NE(png.surface, nullptr);
  EXPECT_EQ(png.surface->w, 1280);
  ExpectNear(png.At(120, 150), {255, 0, 0, 255});
  ExpectNear(png.At(175, 150), {0, 0, 255, 255});
  // y counts from the bottom: the top of the image is background.
  ExpectNear(png.At(120, 700), {23, 28, 36, 255}, 3);
  g->RemoveLayer(&blue);
  g->RemoveLayer(&red);
}

TEST_F(GraphicsTest, ClipLimitsDrawingToItsRectangle) {
  Graphics* g = Graphics::Get();
  QuadLayer q(0, {0, 0, 400, 400}, {0, 255, 0, 255});
  q.clip = true;
  q.clipRect = {50, 60, 100, 100};
  g->AddLayer(&q);
  test::RunFrames(1);
  ASSERT_TRUE(g->SaveScreenshot(data / "clip.png"));
  Png png(data / "clip.png");
  ExpectNear(png.At(100, 100), {0, 255, 0, 255});
  ExpectNear(png.At(40, 100), {23, 28, 36, 255}, 3);
  ExpectNear(png.At(100, 170), {23, 28, 36, 255}, 3);
  g->RemoveLayer(&q);
}

TEST_F(GraphicsTest, MainCameraClearsWithItsBackgroundAndDrawsMeshes) {
  GameObject* camObj = GameObject::Create("Camera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = 5;
  cam->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
  camObj->transform().SetPosition({10, 0, 0});
  // A unit square at world (10, 0): the centre of the screen, 72 pixels a side at 720/10.
  GameObject* box = GameObject::Create("Box");
  box->transform().SetPosition({10, 0, 0});
  auto* mesh = box->AddComponent<MeshRenderer>();
  mesh->color = {1, 1, 0, 1};
  mesh->SetMesh({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, {}, {0, 1, 2, 0, 2, 3});
  test::RunFrames(1);
  Graphics* g = Graphics::Get();
  EXPECT_EQ(g->drawCallCount(), 1);
  ASSERT_TRUE(g->SaveScreenshot(data / "world.png"));
  Png png(data / "world.png");
  ExpectNear(png.At(640, 360), {255, 255, 0, 255});
  ExpectNear(png.At(640 + 30, 360 - 30), {255, 255, 0, 255});
  ExpectNear(png.At(640 + 45, 360), {51, 102, 153, 255});
  ExpectNear(png.At(10, 10), {51, 102, 153, 255});
}

// Pictures as wide as the screen drew sheared or with holes on the software rasteriser; every
// sample must show the texel under it, whatever the picture's size or the rectangle's, drawn as
// a rectangle (copied whole on the software renderer) or as a fan (cut into smaller triangles).
void ExpectLargePicturesWhole(const test::TempDir& data) {
  struct Case {
    int texW, texH;
    Rect r;
  };
  const Case cases[] = {
      {1024, 512, {0, 0, 1280, 720}},         // a backdrop over the whole screen
      {1024, 512, {0, 0, 640, 720}},          // half the width
      {2048, 2048, {-200, -100, 1700, 900}},  // overflowing the screen on every side
      {4096, 64, {0, 300, 1280, 120}},        // a long strip
  };
  Graphics* g = Graphics::Get();
  ASSERT_EQ(g->width(), 1280);
  ASSERT_EQ(g->height(), 720);
  for (const Case& c : cases)
    for (bool fan : {false, true}) {
      SCOPED_TRACE(std::to_string(c.texW) + "x" + std::to_string(c.texH) + " over " + std::to_string(c.r.width) +
                   (fan ? " as a fan" : " as a quad"));
      GradientPicture pic(c.texW, c.texH);
      TextureId tex = g->CreateTexture(c.texW, c.texH, pic.rgba.data());
      ASSERT_NE(tex, 0u);
      PictureLayer layer(tex, c.r, fan);
      g->AddLayer(&layer);
      test::RunFrames(1);
      ASSERT_TRUE(g->SaveScreenshot(data / "picture.png"));
      Png png(data / "picture.png");
      ASSERT_NE(png.surface, nullptr);
      int wrong = 0;
      for (int py = 3; py < 720; py += 37)
        for (int px = 5; px < 1280; px += 41) {
          if (px < c.r.x || py < c.r.y || px >= c.r.x + c.r.width || py >= c.r.y + c.r.height) continue;
          Color32 got = png.At(px, py), want = pic.Expected(c.r, px, py);
          // The rasteriser may pick the neighbouring texel: red or green a step or two off.
          bool ok = std::abs(got.r - want.r) <= 3 && std::abs(got.g - want.g) <= 6;
          wrong += !ok;
          if (!ok && wrong <= 3) ADD_FAILURE() << "pixel " << px << "," << py << " shows " << int(got.r) << ","
                                               << int(got.g) << " instead of " << int(want.r) << "," << int(want.g);
        }
      EXPECT_EQ(wrong, 0);
      g->RemoveLayer(&layer);
      g->DestroyTexture(tex);
    }
}

TEST_F(GraphicsTest, LargePicturesShowTheTexelUnderEveryPixel) { ExpectLargePicturesWhole(data); }

// Runs `check` on a window whose renderer is SDL's software one (the dummy video driver offers
// no other), which draws at once instead of recording.
void OnSoftwareWindow(void (*check)(const test::TempDir&)) {
  test::TempDir data;
  test::DummyWindowEngine(data.path());
  check(data);
  test::FreshEngine(data.path());  // back to headless for the other tests
}

TEST(WindowGraphicsTest, LargePicturesShowTheTexelUnderEveryPixel) { OnSoftwareWindow(ExpectLargePicturesWhole); }

// A glyph-like picture, 9x7 texels: a white stem with soft edges (columns 2..5, rows 1..5) and
// an orange bar to the right edge (row 3), so a column or row shown twice or dropped changes
// what a pixel shows.
struct StemPicture {
  static constexpr int kW = 9, kH = 7;
  StemPicture() : rgba(kW * kH * 4) {
    const uint8_t stem[kW] = {0, 0, 70, 255, 255, 150, 0, 0, 0};
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        Color32 c{255, 255, 255, y >= 1 && y <= 5 ? stem[x] : uint8_t{0}};
        if (y == 3 && x >= 5) c = {255, 150, 40, 255};
        std::copy_n(&c.r, 4, &rgba[(y * kW + x) * 4]);
      }
  }
  Color32 Texel(int x, int y) const {
    const uint8_t* p = &rgba[(y * kW + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  std::vector<uint8_t> rgba;
};

// Pictures drawn texel for pixel show every texel once, blended over what lies under them: the
// software triangle filler spread a picture over one texel less than its width and height, so
// one column and one row showed twice (a bright line down a glyph stem) and the last ones went.
void ExpectPixelAlignedPicturesExact(const test::TempDir& data) {
  struct Case {
    const char* name;
    int u0, u1, v0, v1;  // texel edges shown at the left, right, top and bottom
    Color32 tint;
    std::array<int, 6> order;
  };
  const Case cases[] = {
      {"whole", 0, 9, 0, 7, {255, 255, 255, 255}, {0, 1, 2, 0, 2, 3}},
      {"other diagonal order", 0, 9, 0, 7, {255, 255, 255, 255}, {1, 2, 3, 3, 0, 1}},
      {"tinted, half transparent", 0, 9, 0, 7, {120, 255, 60, 128}, {0, 1, 2, 0, 2, 3}},
      {"mirrored both ways", 9, 0, 7, 0, {255, 255, 255, 255}, {0, 1, 2, 0, 2, 3}},
      {"part of the picture", 2, 7, 1, 5, {255, 255, 255, 255}, {0, 1, 2, 0, 2, 3}},
  };
  const Color32 bg{23, 28, 36, 255};  // the clear colour with no camera
  Graphics* g = Graphics::Get();
  StemPicture pic;
  TextureId tex = g->CreateTexture(StemPicture::kW, StemPicture::kH, pic.rgba.data());
  ASSERT_NE(tex, 0u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int w = std::abs(c.u1 - c.u0), h = std::abs(c.v1 - c.v0), x0 = 101, y0 = 57;
    struct Layer : ScreenLayer {
      int SortOrder() const override { return 0; }
      void DrawScreen(Graphics& gr) override { gr.DrawTriangles(texture, v, order); }
      TextureId texture;
      ScreenVertex v[4];
      std::array<int, 6> order;
    } layer;
    const float su = 1.0f / StemPicture::kW, sv = 1.0f / StemPicture::kH;
    const float x1 = static_cast<float>(x0 + w), y1 = static_cast<float>(y0 + h);
    layer.texture = tex;
    layer.order = c.order;
    layer.v[0] = {{float(x0), float(y0)}, c.tint, {c.u0 * su, c.v1 * sv}};
    layer.v[1] = {{x1, float(y0)}, c.tint, {c.u1 * su, c.v1 * sv}};
    layer.v[2] = {{x1, y1}, c.tint, {c.u1 * su, c.v0 * sv}};
    layer.v[3] = {{float(x0), y1}, c.tint, {c.u0 * su, c.v0 * sv}};
    g->AddLayer(&layer);
    test::RunFrames(1);
    ASSERT_TRUE(g->SaveScreenshot(data / "stem.png"));
    g->RemoveLayer(&layer);
    Png png(data / "stem.png");
    ASSERT_NE(png.surface, nullptr);
    int wrong = 0;
    for (int py = y0 - 1; py <= y0 + h; ++py)
      for (int px = x0 - 1; px <= x0 + w; ++px) {
        Color32 want = bg;
        if (px >= x0 && px < x0 + w && py >= y0 && py < y0 + h) {
          // Rows count down from the top edge; mirrored edges walk the texels backwards.
          const int i = px - x0, j = y0 + h - 1 - py;
          const int tx = c.u0 < c.u1 ? c.u0 + i : c.u0 - 1 - i, ty = c.v0 < c.v1 ? c.v0 + j : c.v0 - 1 - j;
          const Color32 t = pic.Texel(tx, ty);
          const int a = t.a * c.tint.a / 255;
          auto mix = [&](int texel, int tint, int under) { return (texel * tint / 255 * a + under * (255 - a)) / 255; };
          want = {static_cast<uint8_t>(mix(t.r, c.tint.r, bg.r)), static_cast<uint8_t>(mix(t.g, c.tint.g, bg.g)),
                  static_cast<uint8_t>(mix(t.b, c.tint.b, bg.b)), 255};
        }
        const Color32 got = png.At(px, py);
        const bool ok = std::abs(got.r - want.r) <= 2 && std::abs(got.g - want.g) <= 2 && std::abs(got.b - want.b) <= 2;
        wrong += !ok;
        if (!ok && wrong <= 3)
          ADD_FAILURE() << "pixel " << px - x0 << "," << py - y0 << " shows " << int(got.r) << "," << int(got.g) << ","
                        << int(got.b) << " instead of " << int(want.r) << "," << int(want.g) << "," << int(want.b);
      }
    EXPECT_EQ(wrong, 0);
  }
  g->DestroyTexture(tex);
}

TEST_F(GraphicsTest, PixelAlignedPicturesShowEachTexelOnce) { ExpectPixelAlignedPicturesExact(data); }

TEST(WindowGraphicsTest, PixelAlignedPicturesShowEachTexelOnce) { OnSoftwareWindow(ExpectPixelAlignedPicturesExact); }

// Background pixels (magenta) shown well inside a height-field ground outline filled with its
// picture at the world origin, seen through `cam` on the current screen: a pixel counts when its centre lies more
// than 2 pixels above the bottom and below the top anywhere within 2 pixels across.
int GroundCracks(const std::vector<Vector2>& outline, const Camera& cam, const std::string& shot) {
  std::vector<Vector2> top;
  float bottom = 0;
  EXPECT_TRUE(SplineFill::TopProfile(outline, top, bottom));
  if (top.size() < 2) return -1;
  Graphics* g = Graphics::Get();
  if (!g->SaveScreenshot(shot)) return -1;
  Png png(shot);
  if (!png.surface) return -1;
  auto height = [&](float x) {
    auto it = std::upper_bound(top.begin(), top.end(), x, [](float v, Vector2 q) { return v < q.x; });
    if (it == top.begin() || it == top.end()) return bottom;
    const Vector2 a = *(it - 1), b = *it;
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
  };
  const float unit = cam.orthographicSize * 2 / static_cast<float>(g->height());  // world units per pixel
  const Vector3 at = cam.transform().position();
  int cracks = 0;
  for (int px = 0; px < g->width(); ++px) {
    const float x = at.x + (px + 0.5f - g->width() / 2.0f) * unit;
    if (x - 2 * unit < top.front().x || x + 2 * unit > top.back().x) continue;
    float roof = std::min({height(x - 2 * unit), height(x), height(x + 2 * unit)});
    for (Vector2 q : top)
      if (std::abs(q.x - x) <= 2 * unit) roof = std::min(roof, q.y);
    for (int py = 0; py < g->height(); ++py) {
      const float y = at.y + (py + 0.5f - g->height() / 2.0f) * unit;
      if (y < bottom + 2 * unit || y > roof - 2 * unit) continue;
      const Color32 c = png.At(px, py);
      if (c.r < 250 || c.g > 5 || c.b < 250) continue;
      if (++cracks <= 3) ADD_FAILURE() << "background at pixel " << px << "," << py << " (local " << x << ", " << y << ")";
    }
  }
  return cracks;
}

// Ground filled with its picture shows no background inside it: on the software renderer the
// band's triangles beside a copied whole-tile quad left a one-pixel crack down the column
// boundary (the yard's pit and wheel stop at tile 2, the road's steep and station sections).
// Several camera offsets and scales put the boundaries at different fractions of a pixel.
void ExpectGroundFillWithoutCracks(const test::TempDir& data) {
  GameObject* camObj = GameObject::Create("Camera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->backgroundColor = {1, 0, 1, 1};
  struct View {
    float x, y, size;
  };
  // The unloading yard's ground: a pit, then a wheel stop beside it (local units, tile 2).
  const std::vector<Vector2> yard = {{0, -12},      {0, 0},        {38.6f, 0},      {38.8f, -1.5f}, {44.2f, -1.5f},
                                     {44.4f, 0},    {44.7f, 0},    {44.72f, 0.42f}, {45.02f, 0.42f}, {45.04f, 0},
                                     {60, 0.8f},    {66, -0.35f},  {130, 0},        {130, -12}};
  GameObject* ground = GameObject::Create("Ground");
  auto* fill = ground->AddComponent<MeshRenderer>();
  fill->texture = Engine::Get().resources().Load<Sprite>("yard_ground");
  ASSERT_NE(fill->texture, nullptr);
  SplineFill::Mesh m;
  SplineFill::Build(yard, 2, TiledMesh::kChunkSize, m);
  fill->SetMesh(m.positions, m.uvs, m.indices);
  const View views[] = {{45, 0, 8.77f}, {46.013f, -0.37f, 8.77f}, {52.3f, 1.1f, 6.31f}, {40.71f, -0.8f, 11.9f},
                        {58.17f, 0.23f, 4.83f}};
  for (const View& v : views) {
    SCOPED_TRACE("yard, camera at " + std::to_string(v.x) + ", size " + std::to_string(v.size));
    cam->orthographicSize = v.size;
    camObj->transform().SetPosition({v.x, v.y, 0});
    test::RunFrames(1);
    EXPECT_EQ(GroundCracks(yard, *cam, data / "ground.png"), 0);
  }
  GameObject::Destroy(ground);
  // The road's sections as the game builds them, seen along their length.
  for (const char* name : {"Section_Steep", "Section_Station"}) {
    auto* tpl = Engine::Get().resources().Load<Template>(name);
    ASSERT_NE(tpl, nullptr) << name;
    GameObject* section = tpl->Instantiate();
    test::RunFrames(2);  // starts: the profile is generated and the shape rebuilt
    auto* shape = section->GetComponent<SplineShape>();
    ASSERT_NE(shape, nullptr) << name;
    for (float x = 7.3f; x < 120; x += 13.7f) {
      SCOPED_TRACE(std::string(name) + ", camera at " + std::to_string(x));
      std::vector<Vector2> top;
      float bottom = 0;
      ASSERT_TRUE(SplineFill::TopProfile(shape->outline(), top, bottom));
      auto near = std::lower_bound(top.begin(), top.end(), x, [](Vector2 q, float v) { return q.x < v; });
      const float surface = near == top.end() ? top.back().y : near->y;
      cam->orthographicSize = 4.6f + std::fmod(x, 3.0f);
      camObj->transform().SetPosition({x, surface - 1.3f, 0});
      test::RunFrames(1);
      EXPECT_EQ(GroundCracks(shape->outline(), *cam, data / "ground.png"), 0);
    }
    GameObject::Destroy(section);
  }
  GameObject::Destroy(camObj);
  test::RunFrames(1);
}

TEST_F(GraphicsTest, GroundFillShowsNoCracks) { ExpectGroundFillWithoutCracks(data); }

TEST(WindowGraphicsTest, GroundFillShowsNoCracks) { OnSoftwareWindow(ExpectGroundFillWithoutCracks); }

// One call mixing triangles and a rectangle the software renderer copies whole: each stays in
// its place in the draw order (red triangle, blue rectangle over it, red triangle over that).
TEST_F(GraphicsTest, PictureRectanglesKeepTheirPlaceAmongTriangles) {
  Graphics* g = Graphics::Get();
  const uint8_t redBlue[8] = {255, 0, 0, 255, 0, 0, 255, 255};
  TextureId tex = g->CreateTexture(2, 1, redBlue);
  ASSERT_NE(tex, 0u);
  struct Layer : ScreenLayer {
    int SortOrder() const override { return 0; }
    void DrawScreen(Graphics& gr) override {
      const Color32 w{255, 255, 255, 255};
      const Vector2 red{0.25f, 0.5f};
      const ScreenVertex v[10] = {
          {{0, 0}, w, red},       {{40, 0}, w, red},      {{0, 40}, w, red},        // under
          {{10, 10}, w, {0.5f, 1}}, {{30, 10}, w, {1, 1}}, {{30, 20}, w, {1, 0}},
          {{10, 20}, w, {0.5f, 0}},                                                 // blue
          {{12, 12}, w, red},     {{16, 12}, w, red},     {{12, 16}, w, red}};      // over
      const int idx[12] = {0, 1, 2, 3, 4, 5, 3, 5, 6, 7, 8, 9};
      gr.DrawTriangles(texture, v, idx);
    }
    TextureId texture = 0;
  } layer;
  layer.texture = tex;
  g->AddLayer(&layer);
  test::RunFrames(1);
  ASSERT_TRUE(g->SaveScreenshot(data / "order.png"));
  g->RemoveLayer(&layer);
  g->DestroyTexture(tex);
  Png png(data / "order.png");
  ASSERT_NE(png.surface, nullptr);
  ExpectNear(png.At(5, 5), {255, 0, 0, 255});
  ExpectNear(png.At(20, 14), {0, 0, 255, 255});
  ExpectNear(png.At(12, 12), {255, 0, 0, 255});
  ExpectNear(png.At(4, 30), {255, 0, 0, 255});
}

// Textures made from equal pixels share one texture: changing or destroying one of them must
// leave what the others show alone.
TEST_F(GraphicsTest, EqualPicturesShareUntilOneChanges) {
  Graphics* g = Graphics::Get();
  const uint8_t red[16] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
  const uint8_t green[16] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
  TextureId a = g->CreateTexture(2, 2, red), b = g->CreateTexture(2, 2, red);
  ASSERT_NE(a, 0u);
  ASSERT_NE(a, b);
  std::vector<std::unique_ptr<PictureLayer>> layers;
  auto show = [&](TextureId t, float x) {
    layers.push_back(std::make_unique<PictureLayer>(t, Rect{x, 10, 20, 20}));
    g->AddLayer(layers.back().get());
  };
  show(a, 10);
  show(b, 40);
  auto shot = [&] {
    test::RunFrames(1);
    EXPECT_TRUE(g->SaveScreenshot(data / "share.png"));
    return std::make_unique<Png>(data / "share.png");
  };
  g->UpdateTexture(a, green);
  {
    auto png = shot();
    ExpectNear(png->At(20, 20), {0, 255, 0, 255});
    ExpectNear(png->At(50, 20), {255, 0, 0, 255});
  }
  // Back to red, a shares with b again only when made anew; b's going must not take a's.
  g->UpdateTexture(a, red);
  for (auto& l : layers) g->RemoveLayer(l.get());
  layers.clear();
  g->DestroyTexture(b);
  TextureId c = g->CreateTexture(2, 2, red);
  show(a, 10);
  show(c, 40);
  g->DestroyTexture(g->CreateTexture(2, 2, red));  // a third user comes and goes
  {
    auto png = shot();
    ExpectNear(png->At(20, 20), {255, 0, 0, 255});
    ExpectNear(png->At(50, 20), {255, 0, 0, 255});
  }
  for (auto& l : layers) g->RemoveLayer(l.get());
  g->DestroyTexture(a);
  g->DestroyTexture(c);
}

// The largest single block SDL asks for while a test runs (SDL's own allocator underneath).
struct SdlAllocationWatch {
  SdlAllocationWatch() {
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    largest = 0;
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_);
  }
  ~SdlAllocationWatch() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
  static void* Malloc(size_t n) {
    largest = std::max(largest, n);
    return malloc_(n);
  }
  static void* Calloc(size_t k, size_t n) {
    largest = std::max(largest, k * n);
    return calloc_(k, n);
  }
  static void* Realloc(void* p, size_t n) {
    largest = std::max(largest, n);
    return realloc_(p, n);
  }
  static inline SDL_malloc_func malloc_;
  static inline SDL_calloc_func calloc_;
  static inline SDL_realloc_func realloc_;
  static inline SDL_free_func free_;
  static inline size_t largest = 0;
};

// SDL's software copy scaled or mirrored pictures through temporary surfaces as large as their
// whole destination: a stretched sky or a full-screen shade cost a screen's worth of memory
// again every frame. Such pictures must be drawn without one, and still show the right texels.
void ExpectNoScreenSizedTemporaries(const test::TempDir& data) {
  Graphics* g = Graphics::Get();
  GradientPicture sky(32, 512), shade(4, 4), wide(1024, 256);
  const TextureId skyTex = g->CreateTexture(32, 512, sky.rgba.data());
  const TextureId shadeTex = g->CreateTexture(4, 4, shade.rgba.data());
  const TextureId wideTex = g->CreateTexture(1024, 256, wide.rgba.data());
  struct Case {
    const char* name;
    TextureId tex;
    const GradientPicture& pic;
    Rect r;
    bool mirrored;
  };
  const Case cases[] = {
      {"sky stretched past every edge", skyTex, sky, {-40, -30, 1360, 780}, false},
      {"shade over the screen", shadeTex, shade, {0, 0, 1280, 720}, false},
      {"wide picture mirrored", wideTex, wide, {0, 100, 1280, 500}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    struct Layer : ScreenLayer {
      int SortOrder() const override { return 0; }
      void DrawScreen(Graphics& gr) override {
        const Color32 w{255, 255, 255, 255};
        const float u0 = mirrored ? 1.0f : 0.0f, u1 = 1 - u0;
        const ScreenVertex v[4] = {{r.min(), w, {u0, 1}}, {{r.x + r.width, r.y}, w, {u1, 1}}, {r.max(), w, {u1, 0}},
                                   {{r.x, r.y + r.height}, w, {u0, 0}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        gr.DrawTriangles(texture, v, idx);
      }
      TextureId texture;
      Rect r;
      bool mirrored;
    } layer;
    layer.texture = c.tex;
    layer.r = c.r;
    layer.mirrored = c.mirrored;
    g->AddLayer(&layer);
    {
      // A window draws in the frame, off-screen drawing when the screenshot needs the pixels;
      // reading a window's pixels back takes a screen-sized surface of its own.
      auto* sdl = dynamic_cast<SdlGraphics*>(g);
      ASSERT_NE(sdl, nullptr);
      SdlAllocationWatch watch;
      test::RunFrames(1);
      EXPECT_LE(SdlAllocationWatch::largest, 1u << 20);
      SdlAllocationWatch::largest = 0;
      ASSERT_TRUE(g->SaveScreenshot(data / "temp.png"));
      if (sdl->offscreen()) {
        EXPECT_LE(SdlAllocationWatch::largest, 1u << 20);
      }
    }
    g->RemoveLayer(&layer);
    Png png(data / "temp.png");
    ASSERT_NE(png.surface, nullptr);
    for (int py = 13; py < 720; py += 97)
      for (int px = 17; px < 1280; px += 131) {
        if (px < c.r.x || py < c.r.y || px >= c.r.x + c.r.width || py >= c.r.y + c.r.height) continue;
        const int mx = c.mirrored ? static_cast<int>(2 * c.r.x + c.r.width) - 1 - px : px;
        // Filtered or not, a pixel shows a blend of the texels around its place in the picture.
        const Color32 got = png.At(px, py);
        Color32 lo{255, 255, 255, 255}, hi{0, 0, 0, 0};
        for (float du : {-0.5f, 0.5f})
          for (float dv : {-0.5f, 0.5f}) {
            const float fx = c.r.x + (mx + 0.5f - c.r.x + du * c.r.width / c.pic.width) - 0.5f;
            const float fy = c.r.y + (py + 0.5f - c.r.y + dv * c.r.height / c.pic.height) - 0.5f;
            const Color32 t = c.pic.Expected(c.r, static_cast<int>(std::lround(fx)), static_cast<int>(std::lround(fy)));
            lo = {std::min(lo.r, t.r), std::min(lo.g, t.g), 0, 255};
            hi = {std::max(hi.r, t.r), std::max(hi.g, t.g), 0, 255};
          }
        EXPECT_TRUE(got.r + 4 >= lo.r && got.r <= hi.r + 4 && got.g + 4 >= lo.g && got.g <= hi.g + 4)
            << px << "," << py << " shows " << int(got.r) << "," << int(got.g) << " outside " << int(lo.r) << ".."
            << int(hi.r) << ", " << int(lo.g) << ".." << int(hi.g);
      }
  }
  for (TextureId t : {skyTex, shadeTex, wideTex}) g->DestroyTexture(t);
}

TEST_F(GraphicsTest, StretchedAndMirroredPicturesNeedNoScreenSizedTemporaries) {
  ExpectNoScreenSizedTemporaries(data);
}

TEST(WindowGraphicsTest, StretchedAndMirroredPicturesNeedNoScreenSizedTemporaries) {
  OnSoftwareWindow(ExpectNoScreenSizedTemporaries);
}

TEST_F(GraphicsTest, ScreenshotToUnwritablePathFailsAndSaysWhy) {
  test::RunFrames(1);
  data.Write("file", "x");
  EXPECT_FALSE(Graphics::Get()->SaveScreenshot(data / "file/inside.png"));
  bool logged = false;
  for (auto& l : Log::Lines()) logged |= l.find("inside.png") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST(ScreenshotRunTest, EveryNFramesAndTheScriptCommandWritePictures) {
  test::TempDir data, shots;
  EngineConfig c;
  c.headless = true;
  c.dataDir = data.path();
  c.screenshotEvery = 2;
  c.screenshotDir = shots / "every";
  Engine::Reset(c);
  test::RunFrames(5);
  EXPECT_TRUE(std::filesystem::exists(shots / "every/frame_000002.png"));
  EXPECT_TRUE(std::filesystem::exists(shots / "every/frame_000004.png"));
  EXPECT_FALSE(std::filesystem::exists(shots / "every/frame_000003.png"));
  ScriptRunner runner([] { Engine::Get().Frame(1.0f / 60); }, [] {});
  EXPECT_EQ(runner.Run("screenshot " + (shots / "cmd.png") + "\n", "shot.script"), 0);
  Png png(shots / "cmd.png");
  ASSERT_NE(png.surface, nullptr);
  EXPECT_EQ(png.surface->h, 720);
  EXPECT_NE(runner.Run("screenshot " + data.path() + "\n", "bad.script"), 0);  // a folder is not a file
}

TEST(ScreenshotRunTest, RunsThatSkipDrawingStillShootTheCurrentState) {
  test::TempDir data, shots;
  EngineConfig c;
  c.headless = true;
  c.dataDir = data.path();
  c.drawEveryFrame = false;
  c.screenshotEvery = 3;
  c.screenshotDir = shots / "every";
  Engine::Reset(c);
  struct Counting : QuadLayer {
    using QuadLayer::QuadLayer;
    void DrawScreen(Graphics& g) override {
      ++draws;
      QuadLayer::DrawScreen(g);
    }
    int draws = 0;
  } layer(0, {10, 10, 50, 50}, {255, 0, 255, 255});
  Graphics::Get()->AddLayer(&layer);
  test::RunFrames(7);
  EXPECT_EQ(layer.draws, 2);  // frames 3 and 6 only
  EXPECT_TRUE(std::filesystem::exists(shots / "every/frame_000006.png"));
  ASSERT_TRUE(Graphics::Get()->SaveScreenshot(shots / "last.png"));
  EXPECT_EQ(layer.draws, 3);  // frame 7 was skipped: drawn for the picture
  Png png(shots / "last.png");
  ExpectNear(png.At(30, 30), {255, 0, 255, 255});
  Graphics::Get()->RemoveLayer(&layer);
}

}  // namespace
}  // namespace hr
