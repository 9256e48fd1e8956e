// What screens put on the screen: pixels of a headless frame with groups, fills, clipping,
// several canvases and a label.
#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "platform/render/Graphics.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "UiTestSupport.h"

namespace hr::test {
namespace {

// A PNG's pixels, (x, y) with y from the bottom row like screen positions.
class Shot {
 public:
  explicit Shot(const std::string& path) {
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(s);
    }
  }
  ~Shot() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool ok() const { return surface_ != nullptr; }
  int Red(int x, int y) const {
    const uint8_t* row = static_cast<const uint8_t*>(surface_->pixels) + (surface_->h - 1 - y) * surface_->pitch;
    return row[x * 4];
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

class DrawTest : public UiTest {};

TEST_F(DrawTest, GroupsFillsClipsAndCanvasOrderShowInThePixels) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* back = MakeElement(canvas, "Back", {0, 0}, {0, 0}, {0, 0});
  back->GetComponent<RectTransform>()->anchorMax = {1, 1};
  back->GetComponent<Image>()->color = Color(0, 0, 0, 1);
  // Two nested groups at 0.5 each: white drawn at a quarter over black.
  GameObject* panel = MakeElement(canvas, "Panel", {-400, 200}, {200, 200});
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  panel->GetComponent<Image>()->color = Color(1, 1, 1, 0);
  GameObject* dim = MakeElement(panel, "Dim", {0, 0}, {100, 100});
  dim->AddComponent<CanvasGroup>()->alpha = 0.5f;
  // A bar filled from the left to 0.25: x 540..740 of which 540..590 is drawn.
  GameObject* bar = MakeElement(canvas, "Bar", {0, 200}, {200, 40});
  auto* img = bar->GetComponent<Image>();
  img->imageType = ImageType::Filled;
  img->fillAmount = 0.25f;
  // A viewport x 840..1040, y 160..260 clipping a wide child.
  GameObject* view = MakeElement(canvas, "View", {300, -150}, {200, 100});
  view->GetComponent<Image>()->color = Color(0, 0, 0, 1);
  MakeElement(view, "Wide", {0, 0}, {600, 50});
  view->AddComponent<ScrollView>();
  // A second canvas under the first: hidden wherever the first draws.
  GameObject* under = MakeCanvas("Under", -1);
  MakeElement(under, "Hidden", {0, 0}, {300, 300});

  TempDir out;
  RunFrames(1);
  ASSERT_TRUE(Graphics::Get()->SaveScreenshot(out / "ui.png"));
  Shot s(out / "ui.png");
  ASSERT_TRUE(s.ok());
  EXPECT_NEAR(s.Red(240, 560), 64, 3) << "alpha 0.5 x 0.5";
  EXPECT_NEAR(s.Red(560, 560), 255, 1) << "filled part";
  EXPECT_NEAR(s.Red(700, 560), 0, 1) << "beyond the fill";
  EXPECT_NEAR(s.Red(900, 210), 255, 1) << "inside the viewport";
  EXPECT_NEAR(s.Red(800, 210), 0, 1) << "clipped off left of the viewport";
  EXPECT_NEAR(s.Red(1100, 210), 0, 1) << "clipped off right of the viewport";
  EXPECT_NEAR(s.Red(640, 360), 0, 1) << "the lower canvas is covered";
}

// Canvases whose sort orders end equal after changes at run time: the one drawn on top must be
// the one a touch reaches first. Equal orders go by when the canvases went live, later on top.
TEST_F(DrawTest, CanvasDrawnOnTopIsTheOneTouchesReach) {
  struct Case {
    const char* name;
    std::vector<int> firstOrders;  // the first canvas's sort order, frame by frame
    bool toggleFirst;              // disabled and enabled again before the last frame
    const char* top;
  };
  const Case cases[] = {
      {"never changed", {1}, false, "Green"},
      {"raised above, then back to equal", {2, 1}, false, "Green"},
      {"lowered below, then back to equal", {-3, 1}, false, "Green"},
      {"raised, lowered, equal", {5, -5, 1}, false, "Green"},
      {"went live again", {1}, true, "Red"},
      {"raised, then went live again at equal", {4, 1}, true, "Red"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    GameObject* red = MakeCanvas("Red", 1);
    MakeElement(red, "Fill", {0, 0}, {400, 400})->GetComponent<Image>()->color = Color(1, 0, 0, 1);
    GameObject* green = MakeCanvas("Green", 1);
    MakeElement(green, "Fill", {0, 0}, {400, 400})->GetComponent<Image>()->color = Color(0, 1, 0, 1);
    for (int order : c.firstOrders) {
      red->GetComponent<Canvas>()->sortOrder = order;
      RunFrames(1);
    }
    if (c.toggleFirst) {
      red->SetActive(false);
      red->SetActive(true);
    }
    RunFrames(1);
    TempDir out;
    ASSERT_TRUE(Graphics::Get()->SaveScreenshot(out / "order.png"));
    Shot s(out / "order.png");
    ASSERT_TRUE(s.ok());
    const char* drawnOnTop = s.Red(640, 360) > 128 ? "Red" : "Green";
    PointerRouter::Hit hit = PointerRouter::Raycast({640, 360});
    ASSERT_NE(hit.canvas, nullptr);
    EXPECT_EQ(hit.canvas->gameObject().name(), drawnOnTop);
    EXPECT_STREQ(drawnOnTop, c.top);
  }
}

TEST_F(DrawTest, LabelInkSitsWhereItsAlignmentSaysInItsColour) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* o = GameObject::Create("Label", canvas);
  auto* rt = o->AddComponent<RectTransform>();
  rt->sizeDelta = {600, 200};  // x 340..940, y 260..460
  auto* t = o->AddComponent<Text>();
  t->text = "ЖЖЖ";
  t->fontSize = 60;
  t->color = Color(1, 0, 0, 1);
  t->alignment = TextAnchor::UpperLeft;
  TempDir out;
  RunFrames(1);
  ASSERT_TRUE(Graphics::Get()->SaveScreenshot(out / "label.png"));
  Shot s(out / "label.png");
  ASSERT_TRUE(s.ok());
  auto inkIn = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += s.Red(x, y) > 128;
    return n;
  };
  EXPECT_GT(inkIn(340, 380, 480, 460), 300) << "upper left";
  EXPECT_EQ(inkIn(700, 260, 940, 460), 0) << "nothing on the right";
  EXPECT_EQ(inkIn(340, 260, 940, 360), 0) << "nothing in the lower half";
}

}  // namespace
}  // namespace hr::test
