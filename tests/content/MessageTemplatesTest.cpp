// The message templates as the game ships them: each draws over the scene's screens and keeps
// touches from reaching them, the close cross removes the whole instance, and every tip closes
// after as many taps as it has pages.
#include <gtest/gtest.h>

#include "frontend/ShutPanel.h"
#include "messages/Tip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"
#include "support/Touch.h"

namespace hr {
namespace {

class MessageTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::FreshEngine(data.path());
    // A scene screen behind the message: a touch reaching it anywhere hides its panel.
    GameObject* canvas = GameObject::Create("Behind");
    canvas->AddComponent<Canvas>();
    GameObject* close = FullScreen("Close", FullScreen("Panel", canvas));
    close->AddComponent<ShutPanel>();
  }

  static GameObject* FullScreen(const std::string& name, GameObject* parent) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    o->AddComponent<Image>();
    return o;
  }

  static void Show(const std::string& name) {
    auto* t = Engine::Get().resources().Load<Template>(name);
    ASSERT_NE(t, nullptr) << name;
    t->Instantiate(nullptr);
    test::RunFrames(2);
  }

  static bool Shown(const std::string& name) { return GameObject::FindPath("/" + name) != nullptr; }
  static bool ScreenBehindTouched() { return !GameObject::FindPath("/Behind/Panel")->activeSelf(); }

  test::TempDir data;
};

TEST_F(MessageTemplatesTest, TheNoticeAndTheGiftCoverTheScreenAndTheirCrossRemovesTheWholeInstance) {
  for (const char* name : {"Notice", "Gift"}) {
    SCOPED_TRACE(name);
    Show(name);
    // Corners and edges, away from the panel: the shade takes them.
    for (Vector2 at : {Vector2{5, 5}, Vector2{1275, 715}, Vector2{640, 5}}) {
      test::Touch(PointerSample::Phase::Down, at);
      test::Touch(PointerSample::Phase::Up, at);
    }
    EXPECT_FALSE(ScreenBehindTouched());
    EXPECT_TRUE(Shown(name));
    test::Tap("/" + std::string(name) + "/Close");
    test::RunFrames(1);
    EXPECT_FALSE(Shown(name));
    EXPECT_FALSE(ScreenBehindTouched());
  }
  EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(MessageTemplatesTest, EveryTipClosesOnTheTapAfterItsLastPage) {
  for (int n = 0; n < 5; ++n) {
    const std::string name = "Tip_" + std::to_string(n);
    SCOPED_TRACE(name);
    Show(name);
    ASSERT_TRUE(Shown(name));
    const size_t pages = GameObject::FindPath("/" + name + "/Tip")->GetComponent<Tip>()->CharList.size();
    EXPECT_GE(pages, 1u);
    for (size_t tap = 1; tap <= pages; ++tap) {
      EXPECT_TRUE(Shown(name)) << "before tap " << tap;
      test::Tap("/" + name + "/Tip");
    }
    EXPECT_FALSE(Shown(name));
    EXPECT_FALSE(ScreenBehindTouched());
  }
  EXPECT_TRUE(Log::Errors().empty());
}

}  // namespace
}  // namespace hr
