// Tip pages: the first page on start, the next on every tap, and the tap after the last page
// closes the whole panel; an empty tip closes at once.
#include <gtest/gtest.h>

#include "messages/Tip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GamePlay.h"
#include "support/TestEngine.h"
#include "support/Touch.h"

namespace hr {
namespace {

// Builds a one-panel scene from JSON in a temporary asset folder and drives the tip component
// through it with simulated taps. SetUp writes the assets before the engine starts on them, loads
// the scene and keeps a pointer to its component. A test then fills the page lists through Open,
// which also runs frames so that the first page comes up. Results are read from the scene's text
// and image objects, so the checks cover what a player would see.
class TipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write("settings.json", R"({"scenes": ["Room"]})");
    for (const char* s : {"face_a", "face_b", "face_c"})
      assets.Write(std::string("sprites/") + s + ".json",
                   R"({"size": [8, 8], "layers": [{"type": "rect", "rect": [0, 0, 8, 8], "fill": "#ffffff"}]})");
    assets.Write("scenes/Room.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "children": [
        {"name": "Tip", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [{"type": "Image"},
                        {"type": "Tip", "CharText": "Name:Text", "TipText": "Line:Text", "CharImage": "Portrait:Image"}],
         "children": [
          {"name": "Name", "rect": {}, "components": [{"type": "Text"}]},
          {"name": "Line", "rect": {}, "components": [{"type": "Text"}]},
          {"name": "Portrait", "rect": {}, "components": [{"type": "Image", "raycastTarget": false}]}]}]}]}]})");
    test::FreshEngine(data.path(), assets.path());
    GamePlay::TextContent = {{"chr_0", "Ann"}, {"chr_1", "Bo"}, {"chr_2", "Cy"},
                             {"tip_3", "three"}, {"tip_4", "four"}, {"tip_5", "five"}};
    ASSERT_TRUE(Engine::Get().scenes().LoadNow("Room"));
    tip = GameObject::FindPath("/Canvas/Panel/Tip")->GetComponent<Tip>();
  }

  // Starts the tip with these pages.
  void Open(std::vector<int32_t> chars, std::vector<int32_t> texts, std::vector<std::string> sprites) {
    tip->CharList = std::move(chars);
    tip->TipList = std::move(texts);
    // Pictures are appended while the two lists above are replaced, so Open expects a component
    // fresh from SetUp.
    for (const std::string& s : sprites) tip->CharSprite.push_back(Engine::Get().resources().Load<Sprite>(s));
    test::RunFrames(2);
  }

  static void Tap() { test::Tap("/Canvas/Panel/Tip"); }

  // The lookup gives null once the panel is destroyed, which is how closing is detected.
  static bool PanelOpen() { return GameObject::FindPath("/Canvas/Panel") != nullptr; }

  // What the open page shows: "name / line / picture".
  static std::string Page() {
    auto text = [](const char* p) { return GameObject::FindPath(std::string("/Canvas/Panel/Tip/") + p)->GetComponent<Text>()->text; };
    Sprite* s = GameObject::FindPath("/Canvas/Panel/Tip/Portrait")->GetComponent<Image>()->sprite;
    return text("Name") + " / " + text("Line") + " / " + (s ? s->name() : "none");
  }

  test::TempDir assets, data;
  // Owned by the loaded scene and gone with the panel: don't use it after the closing tap until
  // SetUp has fetched a new one.
  Tip* tip = nullptr;
};

TEST_F(TipTest, PagesAdvanceOnEachTapAndTheTapAfterTheLastClosesThePanel) {
  // The numbers pick text keys: 2 reads chr_2 and 5 reads tip_5, so page one is "Cy / five". Each
  // list has its own order, so mixing up list position and value would show.
  Open({2, 0, 1}, {5, 3, 4}, {"face_c", "face_a", "face_b"});
  EXPECT_EQ(Page(), "Cy / five / face_c");
  // The index is already one ahead of the page on display.
  EXPECT_EQ(tip->ListIndex, 1);
  Tap();
  EXPECT_EQ(Page(), "Ann / three / face_a");
  Tap();
  EXPECT_EQ(Page(), "Bo / four / face_b");
  EXPECT_TRUE(PanelOpen());
  Tap();  // the third tap of three pages closes it
  EXPECT_FALSE(PanelOpen());
  EXPECT_NE(GameObject::FindPath("/Canvas"), nullptr) << "only the tip's parent goes";
  EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(TipTest, OnePageClosesOnTheFirstTapAndNoPagesCloseAtOnce) {
  Open({1}, {4}, {"face_b"});
  EXPECT_EQ(Page(), "Bo / four / face_b");
  Tap();
  EXPECT_FALSE(PanelOpen());

  // The first half destroyed the panel, so the scene is built again and tip points to the new
  // component.
  SetUp();
  Open({}, {}, {});
  EXPECT_FALSE(PanelOpen());
}

TEST_F(TipTest, ListsOfUnequalLengthAreReportedAndThePagesStillRun) {
  Open({0, 1}, {3}, {});
  ASSERT_EQ(Log::Errors().size(), 1u);
  EXPECT_NE(Log::Errors()[0].find("/Canvas/Panel/Tip: Tip has 2 characters, 1 texts and 0 pictures"), std::string::npos)
      << Log::Errors()[0];
  // The longest list sets the page count: two characters give two pages, although there is one
  // text and no picture.
  EXPECT_EQ(Page(), "Ann / three / none");
  Tap();
  EXPECT_EQ(Page(), "Bo / three / none") << "the page without a text keeps the last one";
  Tap();
  EXPECT_FALSE(PanelOpen());
}

}  // namespace
}  // namespace hr
