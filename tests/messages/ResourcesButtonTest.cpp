// The template button: dims while pressed, and every press creates another instance.
#include <gtest/gtest.h>

#include "messages/ResourcesButton.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "support/TestEngine.h"
#include "support/Touch.h"

namespace hr {
namespace {

// Scripted touches drive a button in a generated scene, and the tests read the result from the
// button's opacity and from the number of root objects named Panel. Open builds the scene and must
// precede the helpers, which look the button up by its path. Down, Move and Up are sent separately
// so that the state between them can be checked.
class ResourcesButtonTest : public ::testing::Test {
 protected:
  void Open(const std::string& resourceName) {
    assets.Write("settings.json", R"({"scenes": ["Room"]})");
    assets.Write("templates/Panel.json", R"({"name": "Panel"})");
    assets.Write("scenes/Room.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Open", "rect": {"sizeDelta": [200, 80]},
       "components": [{"type": "Image"}, {"type": "ResourcesButton", "ResourceName": ")" + resourceName + R"("}]}]}]})");
    test::FreshEngine(data.path(), assets.path());
    ASSERT_TRUE(Engine::Get().scenes().LoadNow("Room"));
    test::RunFrames(2);
  }

  static Vector2 Centre() { return test::CentreOf("/Canvas/Open"); }
  static void Send(PointerSample::Phase phase, Vector2 at) { test::Touch(phase, at); }
  // The button's scene data has no CanvasGroup, so a missing one is read as fully opaque.
  static float Alpha() {
    auto* g = GameObject::FindPath("/Canvas/Open")->GetComponent<CanvasGroup>();
    return g ? g->alpha : 1.0f;
  }
  static int Instances() {
    int n = 0;
    // Only roots are searched, so an instance placed under another object would not be counted;
    // roots already marked destroyed are left out.
    for (const auto& r : Engine::Get().roots()) n += !r->IsDestroyed() && r->name() == "Panel";
    return n;
  }

  test::TempDir assets, data;
};

TEST_F(ResourcesButtonTest, EveryPressCreatesAnotherInstanceAndTheButtonDimsOnlyWhilePressed) {
  Open("Panel");
  // Nothing closes the earlier panels, so the count equals the number of presses so far: 1, 2,
  // then 3.
  for (int press = 1; press <= 3; ++press) {
    Send(PointerSample::Phase::Down, Centre());
    EXPECT_FLOAT_EQ(Alpha(), 0.8f);
    Send(PointerSample::Phase::Up, Centre());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(Instances(), press);
  }
  EXPECT_NE(GameObject::FindPath("/Canvas/Open")->GetComponent<ResourcesButton>()->ResourceTransform, nullptr)
      << "the template is kept once loaded";
}

TEST_F(ResourcesButtonTest, SlidingOffRestoresTheButtonAndOpensNothing) {
  Open("Panel");
  Send(PointerSample::Phase::Down, Centre());
  // The button is 80 high, so its edge is 40 from the centre and a point 200 away lies clearly
  // outside.
  Send(PointerSample::Phase::Move, Centre() + Vector2{0, -200});
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  // The finger lifts at the same outside point, so this release must not count as a press.
  Send(PointerSample::Phase::Up, Centre() + Vector2{0, -200});
  EXPECT_EQ(Instances(), 0);
}

TEST_F(ResourcesButtonTest, AMissingTemplateCreatesNothing) {
  Open("NoSuchPanel");
  Send(PointerSample::Phase::Down, Centre());
  Send(PointerSample::Phase::Up, Centre());
  // The half second gives a late instance time to appear before the count is taken.
  test::RunSeconds(0.5);
  EXPECT_EQ(Instances(), 0);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

}  // namespace
}  // namespace hr
