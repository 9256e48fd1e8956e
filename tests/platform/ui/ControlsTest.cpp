// Slider, scroll view and image fills, driven through real pointer samples.
#include <cmath>

#include "platform/render/Sprite.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/PointerCalls.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "UiTestSupport.h"

namespace hr {

// Receives a slider's changes.
class ValueProbe : public Component {
  HR_COMPONENT(ValueProbe)

 public:
  std::vector<float> values;
  int presses = 0;
  void Changed(float v) { values.push_back(v); }
  void Press() { ++presses; }
};
HR_REGISTER_COMPONENT(ValueProbe, Component) {
  t.Op("Changed", &ValueProbe::Changed);
  t.Op("Press", &ValueProbe::Press);
}

namespace test {
namespace {

using Phase = PointerSample::Phase;

class ControlsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas_ = MakeCanvas("Canvas");
  }
  GameObject* canvas_ = nullptr;
};

TEST_F(ControlsTest, SliderTapAndDragSetWholeValuesAndNotifyOnChange) {
  // Track 600 wide, centred: x from 340 to 940.
  GameObject* o = MakeElement(canvas_, "Selector", {0, 0}, {600, 40});
  GameObject* handle = MakeElement(o, "Handle", {0, 0}, {40, 60}, {0, 0.5f});
  auto* s = o->AddComponent<Slider>();
  s->maxValue = 3;
  s->wholeNumbers = true;
  s->handleRect = handle->GetComponent<RectTransform>();
  auto* probe = o->AddComponent<ValueProbe>();
  s->OnValueChanged.Add(probe, "Changed");

  Send(1, Phase::Down, {340 + 600 * 0.7f, 360});  // 2.1 → 2
  Send(1, Phase::Up, {340 + 600 * 0.7f, 360});
  EXPECT_FLOAT_EQ(s->value, 2);
  EXPECT_FLOAT_EQ(handle->GetComponent<RectTransform>()->anchorMin.x, 2.0f / 3);

  // Drag from the handle past the right end: clamped to the top value, one notice per change.
  Vector2 h = Centre(handle);
  Send(1, Phase::Down, h);
  Send(1, Phase::Move, h + Vector2{30, 0});   // still 2
  Send(1, Phase::Move, h + Vector2{400, 0});  // beyond the end
  Send(1, Phase::Move, {100, 360});           // back past the start
  Send(1, Phase::Up, {100, 360});
  EXPECT_FLOAT_EQ(s->value, 0);
  EXPECT_EQ(probe->values, (std::vector<float>{2, 3, 0}));

  // Bottom-to-top: the value follows y.
  s->direction = SliderDirection::BottomToTop;
  s->wholeNumbers = false;
  s->maxValue = 1;
  o->GetComponent<RectTransform>()->sizeDelta = {40, 400};  // y from 160 to 560
  Send(1, Phase::Down, {640, 160 + 100});
  Send(1, Phase::Up, {640, 160 + 100});
  EXPECT_NEAR(s->value, 0.25f, 1e-4f);
  EXPECT_NEAR(s->ScreenPointFor(0.25f).y, 260, 1e-3f);
}

class ScrollViewTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // Viewport 400 x 300 at the screen centre: x 440..840, y 210..510. Content 1000 x 800.
    view_ = MakeElement(canvas_, "View", {0, 0}, {400, 300});
    content_ = MakeElement(view_, "Content", {0, 0}, {1000, 800});
    scroll_ = view_->AddComponent<ScrollView>();
    scroll_->content = content_->GetComponent<RectTransform>();
  }
  void Drag(Vector2 from, Vector2 by) {
    Send(1, Phase::Down, from);
    Send(1, Phase::Move, from + by * 0.5f);
    Send(1, Phase::Move, from + by);
    Send(1, Phase::Up, from + by);
  }
  Vector2 Offset() const { return content_->GetComponent<RectTransform>()->anchoredPosition; }
  GameObject *view_ = nullptr, *content_ = nullptr;
  ScrollView* scroll_ = nullptr;
};

TEST_F(ScrollViewTest, DragPansAndStopsAtTheContentsEdges) {
  Drag({640, 360}, {100, -40});
  EXPECT_NEAR(Offset().x, 100, 1e-3f);
  EXPECT_NEAR(Offset().y, -40, 1e-3f);
  // Far to the right and up: the content's left and bottom edges meet the viewport's.
  Drag({640, 360}, {2000, 2000});
  EXPECT_NEAR(Offset().x, 300, 1e-3f);
  EXPECT_NEAR(Offset().y, 250, 1e-3f);
  Drag({640, 360}, {-5000, -5000});
  EXPECT_NEAR(Offset().x, -300, 1e-3f);
  EXPECT_NEAR(Offset().y, -250, 1e-3f);

  // Horizontal only; content narrower than the view stays inside it.
  scroll_->vertical = false;
  content_->GetComponent<RectTransform>()->sizeDelta = {200, 800};
  Drag({640, 360}, {500, 300});
  EXPECT_NEAR(Offset().x, 100, 1e-3f);
  EXPECT_NEAR(Offset().y, -250, 1e-3f);
}

TEST_F(ScrollViewTest, ContentOutsideTheViewportTakesNoTouchAndDraggingCancelsPresses) {
  GameObject* inside = MakeElement(content_, "Inside", {0, 0}, {80, 80});
  GameObject* outside = MakeElement(content_, "Outside", {400, 0}, {80, 80});  // x 1000..1080: clipped
  auto* probe = inside->AddComponent<ValueProbe>();
  inside->AddComponent<PointerCalls>()->OnClick.Add(probe, "Press");
  EXPECT_EQ(PointerRouter::Raycast(Centre(inside)).object, inside);
  EXPECT_EQ(PointerRouter::Raycast(Centre(outside)).blocker, nullptr) << "clipped away with the content around it";

  // A tap on the button presses it; a drag that starts on it pans instead.
  Send(1, Phase::Down, Centre(inside));
  Send(1, Phase::Up, Centre(inside));
  EXPECT_EQ(probe->presses, 1);
  Drag(Centre(inside), {60, 0});
  EXPECT_EQ(probe->presses, 1);
  EXPECT_NEAR(Offset().x, 60, 1e-3f);
}

float Area(const std::vector<Vector2>& p, const std::vector<int>& idx) {
  float a = 0;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    Vector2 u = p[idx[i + 1]] - p[idx[i]], v = p[idx[i + 2]] - p[idx[i]];
    a += std::fabs(u.x * v.y - u.y * v.x) * 0.5f;
  }
  return a;
}

TEST(ImageFillTest, FilledPartsCoverTheirShareOfTheRect) {
  struct Case { FillMethod method; int origin; float amount; float area; Rect bounds; };
  const Rect r(-50, -50, 100, 100);
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.35f, 0.35f, Rect(-50, -50, 35, 100)},
      {FillMethod::Horizontal, 1, 0.35f, 0.35f, Rect(15, -50, 35, 100)},
      {FillMethod::Vertical, 1, 0.5f, 0.5f, Rect(-50, 0, 100, 50)},
      {FillMethod::Radial360, 0, 0.25f, 0.25f, Rect(-50, -50, 50, 50)},  // bottom, clockwise: lower left
      {FillMethod::Radial360, 2, 0.625f, 0.625f, r},  // top, clockwise, round to the lower-left corner
      {FillMethod::Radial360, 0, 0, 0, Rect()},
      {FillMethod::Radial360, 0, 1.5f, 1, r},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + "/" + std::to_string(c.origin) + "/" + std::to_string(c.amount));
    Image img;
    img.imageType = ImageType::Filled;
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillAmount = c.amount;
    std::vector<Vector2> pos, uv;
    std::vector<int> idx;
    img.BuildMesh(r, pos, uv, idx);
    EXPECT_NEAR(Area(pos, idx), c.area * 10000, 1.0f);
    if (idx.empty()) continue;
    Vector2 mn = pos[idx[0]], mx = mn;
    for (int i : idx) {
      mn = {std::min(mn.x, pos[i].x), std::min(mn.y, pos[i].y)};
      mx = {std::max(mx.x, pos[i].x), std::max(mx.y, pos[i].y)};
      // Texture coordinates follow the position (v down).
      EXPECT_NEAR(uv[i].x, (pos[i].x + 50) / 100, 1e-4f);
      EXPECT_NEAR(uv[i].y, 1 - (pos[i].y + 50) / 100, 1e-4f);
    }
    EXPECT_NEAR(mn.x, c.bounds.x, 1e-3f);
    EXPECT_NEAR(mn.y, c.bounds.y, 1e-3f);
    EXPECT_NEAR(mx.x, c.bounds.x + c.bounds.width, 1e-3f);
    EXPECT_NEAR(mx.y, c.bounds.y + c.bounds.height, 1e-3f);
  }
}

TEST(ImageFillTest, SlicedKeepsItsBordersAndPreserveAspectFitsThePicture) {
  // A 40 x 20 picture with 8-unit borders left and right, 4 at the bottom and top.
  Sprite picture({40, 20}, 40, 20, std::vector<uint8_t>(40 * 20 * 4, 255));
  picture.border = {8, 4, 8, 4};
  Image img;
  img.sprite = &picture;
  img.imageType = ImageType::Sliced;
  std::vector<Vector2> pos, uv;
  std::vector<int> idx;
  const Rect r(0, 0, 200, 60);
  img.BuildMesh(r, pos, uv, idx);
  EXPECT_NEAR(Area(pos, idx), 200 * 60, 1.0f);
  // The left border column stays 8 units wide, drawn from the picture's first 8 of 40 columns.
  bool sawBorderEdge = false;
  for (size_t i = 0; i < pos.size(); ++i)
    if (std::fabs(pos[i].x - 8) < 1e-3f) {
      sawBorderEdge = true;
      EXPECT_NEAR(uv[i].x, 8.0f / 40, 1e-4f);
    }
  EXPECT_TRUE(sawBorderEdge);

  // Simple with preserveAspect: a 2:1 picture in a square is letterboxed, centred.
  img.imageType = ImageType::Simple;
  img.preserveAspect = true;
  pos.clear();
  uv.clear();
  idx.clear();
  img.BuildMesh(Rect(-50, -50, 100, 100), pos, uv, idx);
  EXPECT_NEAR(Area(pos, idx), 100 * 50, 1.0f);
  for (Vector2 p : pos) EXPECT_NEAR(std::fabs(p.y), 25, 1e-3f);
}

}  // namespace
}  // namespace test
}  // namespace hr
