// Accepting the gift: the store page opens once, 5000 is added to the cash, the panel closes.
#include <gtest/gtest.h>

#include "messages/Gift.h"
#include "platform/core/GameObject.h"
#include "platform/device/DeviceInfo.h"
#include "platform/scene/SceneManager.h"
#include "state/GameData.h"
#include "support/TestEngine.h"
#include "support/Touch.h"

namespace hr {
namespace {

// Each test writes a one-scene project to a temporary folder, starts a fresh engine on it and
// accepts the gift, by a tap on the button or by calling the component directly. Open has to run
// first, because it loads the scene and sets the cash that the totals build on.
class GiftTest : public ::testing::Test {
 protected:
  void Open(const std::string& strings) {
    assets.Write("settings.json", R"({"scenes": ["Room"], "strings": )" + strings + "}");
    // The button reaches Gift through its event data, so a tap tests this wiring as well as
    // Proceed itself.
    assets.Write("scenes/Room.json", R"({"objects": [
      {"name": "Gift", "components": [{"type": "Canvas"}, {"type": "Gift"}], "children": [
        {"name": "Accept", "rect": {"sizeDelta": [200, 80]},
         "components": [{"type": "Image"}, {"type": "EventButton", "Event": [{"target": "..:Gift", "op": "Proceed"}]}]}]}]})");
    test::FreshEngine(data.path(), assets.path());
    ASSERT_TRUE(Engine::Get().scenes().LoadNow("Room"));
    test::RunFrames(2);
    // From 1200, one payment of 5000 gives 6200; a second would give 11200.
    GameData::SetCash(1200);
  }

  test::TempDir assets, data;
};

TEST_F(GiftTest, AcceptingOpensTheStorePagePaysAndCloses) {
  Open(R"({"StoreUrl": "https://store.example/haulroad"})");
  test::Tap("/Gift/Accept");
  EXPECT_EQ(GameData::GetCash(), 6200);
  EXPECT_EQ(DeviceInfo::Get().openedURLCount(), 1);
  EXPECT_EQ(DeviceInfo::Get().lastOpenedURL(), "https://store.example/haulroad");
  EXPECT_EQ(GameObject::FindPath("/Gift"), nullptr);
}

TEST_F(GiftTest, TwoPressesBeforeThePanelIsGonePayOnce) {
  Open(R"({"StoreUrl": "https://store.example/haulroad"})");
  Gift* gift = GameObject::FindPath("/Gift")->GetComponent<Gift>();
  gift->Proceed();
  // No frame has run since the first call, so the pointer is still used before end-of-frame
  // destruction could remove the panel.
  gift->Proceed();
  test::RunFrames(1);
  EXPECT_EQ(GameData::GetCash(), 6200);
  EXPECT_EQ(DeviceInfo::Get().openedURLCount(), 1);
}

TEST_F(GiftTest, WithoutAStoreAddressTheGiftIsStillPaid) {
  // With no StoreUrl in the strings, the count of opened pages must stay at 0 while the cash still
  // rises.
  Open("{}");
  test::Tap("/Gift/Accept");
  EXPECT_EQ(GameData::GetCash(), 6200);
  EXPECT_EQ(DeviceInfo::Get().openedURLCount(), 0);
  EXPECT_EQ(GameObject::FindPath("/Gift"), nullptr);
}

}  // namespace
}  // namespace hr
