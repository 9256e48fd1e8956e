// Anchors, pivots and the canvas scale at several window aspects; transform and rect in step.
#include <cmath>

#include "platform/scene/LayoutLoader.h"
#include "platform/scene/SceneManager.h"
#include "UiTestSupport.h"

namespace hr::test {
namespace {

class LayoutTest : public UiTest {};

void ExpectRect(const Rect& got, const Rect& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

TEST_F(LayoutTest, AnchorsAndPivotsFollowTheWindowWithoutStretching) {
  GameObject* canvas = MakeCanvas("Canvas");
  // Top-right corner, 10 units in; a bottom bar 10 units from each side; a centred box.
  GameObject* corner = MakeElement(canvas, "Corner", {-10, -10}, {100, 50}, {1, 1}, {1, 1});
  GameObject* bar = MakeElement(canvas, "Bar", {0, 5}, {-20, 40}, {0, 0}, {0.5f, 0});
  bar->GetComponent<RectTransform>()->anchorMax = {1, 0};
  GameObject* box = MakeElement(canvas, "Box", {0, 0}, {200, 200});

  struct Case { int w, h; };
  for (Case c : {Case{1280, 720}, Case{1024, 768}, Case{2520, 1080}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    UiSystem::Get().OverrideScreenSize(c.w, c.h);
    // Scale blends width and height evenly (log space): sqrt(w/1280 * h/720).
    float k = std::sqrt(c.w / 1280.0f * c.h / 720.0f);
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), k, 1e-4f);
    ExpectRect(corner->GetComponent<RectTransform>()->ScreenBounds(),
               {c.w - 110 * k, c.h - 60 * k, 100 * k, 50 * k}, "corner");
    ExpectRect(bar->GetComponent<RectTransform>()->ScreenBounds(), {10 * k, 5 * k, c.w - 20 * k, 40 * k}, "bar");
    Rect b = box->GetComponent<RectTransform>()->ScreenBounds();
    EXPECT_NEAR(b.width, b.height, 0.01f) << "a square stays square";
    EXPECT_NEAR(b.center().x, c.w / 2.0f, 0.01f);
    EXPECT_NEAR(b.center().y, c.h / 2.0f, 0.01f);
  }
}

TEST_F(LayoutTest, NestedRotationScaleAndLocalPositionStayInStep) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* panel = MakeElement(canvas, "Panel", {100, 0}, {400, 200});
  GameObject* child = MakeElement(panel, "Child", {0, 0}, {40, 20}, {1, 0.5f}, {1, 0.5f});
  RunFrames(1);  // the transform takes the rect's position at each layout
  // Pivot of the child sits on the panel's right edge: 200 units right of the panel's pivot.
  EXPECT_NEAR(child->transform().localPosition().x, 200, 1e-3f);
  EXPECT_NEAR(Centre(child).x, 640 + 100 + 200 - 20, 1e-3f);

  panel->transform().SetLocalRotation(90);
  panel->transform().SetLocalScale({0.5f, 0.5f, 1});
  // Now the right edge points up, at half size: the child's centre is 90 units above the panel's.
  Vector2 c = Centre(child);
  EXPECT_NEAR(c.x, 740, 1e-3f);
  EXPECT_NEAR(c.y, 360 + 90, 1e-3f);

  // Moving by the transform moves the rect (the anchored position follows).
  child->transform().SetLocalPosition({150, 10, 0});
  EXPECT_NEAR(child->GetComponent<RectTransform>()->anchoredPosition.x, -50, 1e-3f);
  EXPECT_NEAR(child->GetComponent<RectTransform>()->anchoredPosition.y, 10, 1e-3f);
  panel->transform().SetLocalRotation(0);
  panel->transform().SetLocalScale({1, 1, 1});
  EXPECT_NEAR(Centre(child).x, 640 + 100 + 150 - 20, 1e-3f);
  EXPECT_NEAR(Centre(child).y, 370, 1e-3f);
}

TEST_F(LayoutTest, RectFromTheLayoutKey) {
  auto roots = LayoutLoader::LoadScene("ui.json", R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}], "children": [
      {"name": "Button", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [20, 30], "sizeDelta": [100, 40]},
       "components": [{"type": "Image", "color": [1, 0, 0, 1]}]}]}]})");
  ASSERT_EQ(roots.size(), 1u);
  GameObject* canvas = roots[0].get();
  Engine::Get().AttachRoot(std::move(roots[0]));
  ExpectRect(canvas->Find("Button")->GetComponent<RectTransform>()->ScreenBounds(), {20, 30, 100, 40}, "button");
}

}  // namespace
}  // namespace hr::test
