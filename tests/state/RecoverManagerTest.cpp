// Lost-progress screen: the digit pad, stepping and marking the entries, leaving for the garage.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/Prefs.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/GameDataManager.h"
#include "state/GamePlay.h"
#include "state/RecoverManager.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// A recovery screen is built by hand from game objects, and its RecoverManager is driven through
// the calls its buttons would make. The first Proceed adds the typed cash and switches to the
// vehicle panel, Next and Mark then work on the entry on show, and a second Proceed deletes the
// earlier layout's keys and loads the garage. Results are read from the widgets, from the static
// GameData and GamePlay state, and from Prefs. List positions 0 to 11 stand for keys 0_bvh to
// 11_bvh, and 12 to 17 for 1_btr to 6_btr.
constexpr int kEntries = 18;  // vehicles 0..11, trailers 1..6

class RecoverManagerTest : public ::testing::Test {
 protected:
  // Called again for each row of the proceeding test, which gives that row a new engine, new
  // widgets and the new game's cash of 20000.
  void SetUp() override {
    assets.Write("settings.json", R"({"scenes": ["Recover"]})");
    assets.Write("scenes/Garage.json", R"({"objects": []})");
    test::FreshEngine(data.path(), assets.path());
    GamePlay::TextContent = {{"ntc_15", "Cash"}, {"ntc_16", "Vehicles"}};
    GameDataManager::Recount();  // recovery always follows a new game
    auto* root = GameObject::Create("Recover");
    title = GameObject::Create("Title", root)->AddComponent<Text>();
    cash = GameObject::Create("Cash", root)->AddComponent<Text>();
    cash->text = "0";
    cashPanel = GameObject::Create("CashPanel", root);
    vehiclePanel = GameObject::Create("VehiclePanel", root);
    vehiclePanel->SetActive(false);
    mark = GameObject::Create("Mark", vehiclePanel)->AddComponent<Image>();
    m = root->AddComponent<RecoverManager>();
    m->TitleText = title;
    m->CashText = cash;
    m->CashPanel = cashPanel;
    m->VehiclePanel = vehiclePanel;
    m->MarkButton = mark;
    // The two sprites are blank and are told apart by address only.
    m->MarkSprite = &marked;
    m->UnmarkSprite = &unmarked;
    for (int i = 0; i < kEntries; ++i) {
      auto* entry = GameObject::Create("Entry_" + std::to_string(i), root);
      entry->SetActive(false);
      // The order of this list matters, because the position in it decides which ownership key an
      // entry stands for.
      m->VehicleList.push_back(Ref<GameObject>(entry));
    }
    // The widgets are linked before this first frame, in which the manager starts and can use
    // them.
    test::RunFrames(1);
  }
  // Presses the pad once per digit, as Enter receives one digit at a time.
  void Type(const std::string& digits) {
    for (char d : digits) m->Enter(std::string(1, d));
  }
  // Indices of the entries on show.
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (int i = 0; i < kEntries; ++i)
      if (m->VehicleList[i]->activeSelf()) out.push_back(i);
    return out;
  }

  test::TempDir assets, data;
  Sprite marked, unmarked;
  Text *title = nullptr, *cash = nullptr;
  Image* mark = nullptr;
  GameObject *cashPanel = nullptr, *vehiclePanel = nullptr;
  RecoverManager* m = nullptr;
};

// A sixth digit is ignored, so 123456 stays at 12345. The zero on show is replaced by the next
// digit, so 07 gives 7 and 00 stays 0, while zeros after another digit are kept, as in 100.
TEST_F(RecoverManagerTest, DigitPadKeepsAtMostFiveDigitsAndReplacesALoneZero) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {{"123456", "12345"}, {"07", "7"}, {"00", "0"}, {"100", "100"}, {"9", "9"}};
  EXPECT_EQ(title->text, "Cash");
  for (const Case& c : cases) {
    // One call brings the whole text back to "0"; it does not take off just the last digit.
    m->Delete();
    EXPECT_EQ(cash->text, "0");
    Type(c.typed);
    EXPECT_EQ(cash->text, c.shown) << "typed " << c.typed;
  }
}

TEST_F(RecoverManagerTest, ProceedingAddsTheTypedCashToTheNewGameAndOpensTheVehicleStep) {
  struct Case {
    const char* text;
    int32_t cashAfter;
  };
  // The amount is added to the new game's 20000, so 5000 gives 25000. A text that is not a number,
  // empty or "12a", counts as 99999, the largest amount the pad can hold, and gives 119999.
  const Case cases[] = {{"5000", 25000}, {"0", 20000}, {"99999", 119999}, {"", 119999}, {"12a", 119999}};
  for (const Case& c : cases) {
    SetUp();
    cash->text = c.text;
    m->Proceed();
    EXPECT_EQ(GameData::GetCash(), c.cashAfter) << "text \"" << c.text << "\"";
    EXPECT_TRUE(m->IsVehicle);
    EXPECT_FALSE(cashPanel->activeSelf());
    EXPECT_TRUE(vehiclePanel->activeSelf());
    EXPECT_EQ(Shown(), std::vector<int>{0});
    EXPECT_EQ(title->text, "Vehicles");
    EXPECT_EQ(mark->sprite, &unmarked);
    EXPECT_EQ(GameData::GetValue("nid"), 39);  // the new game's values stay
    EXPECT_EQ(GameData::GetValue("cdt"), 20000);
  }
}

// Passing either end lands on the entry at the other end, however far the step goes: from 0, both
// -1 and -3 lead to 17. Within the list a step is plain addition, as in 12 - 7 = 5.
TEST_F(RecoverManagerTest, StepsWrapAroundAndShowOneEntryWithItsOwnership) {
  m->Proceed();
  // Position 5 reads 5_bvh and position 17 reads 6_btr, so one owned entry of each kind is met on
  // the way.
  GameData::SetValue("5_bvh", 1);
  GameData::SetValue("6_btr", 1);
  struct Step {
    int32_t by;
    int index;
    bool owned;
  };
  const Step steps[] = {{-1, 17, true}, {1, 0, false}, {5, 5, true}, {1, 6, false}, {6, 12, false},
                        {-7, 5, true}, {12, 17, true}, {1, 0, false}, {-3, 17, true}};
  for (const Step& s : steps) {
    m->Next(s.by);
    EXPECT_EQ(m->ListIndex, s.index) << "by " << s.by;
    EXPECT_EQ(Shown(), std::vector<int>{s.index});
    EXPECT_EQ(mark->sprite, s.owned ? &marked : &unmarked) << "entry " << s.index;
  }
}

TEST_F(RecoverManagerTest, MarkingTogglesTheOwnershipOfTheEntryOnShow) {
  m->Proceed();
  struct Case {
    int steps;
    const char* key;
  };
  // Positions visited are 12, 13, 3, 0, 17 and 11. From 12 on, the trailer number is the position
  // minus 11, so 12 is 1_btr and 17 is 6_btr.
  const Case cases[] = {{12, "1_btr"}, {1, "2_btr"}, {-10, "3_bvh"}, {-3, "0_bvh"}, {-1, "6_btr"}, {-6, "11_bvh"}};
  for (const Case& c : cases) {
    m->Next(c.steps);
    m->Mark();
    EXPECT_EQ(GameData::GetValue(c.key), 1) << c.key;
    EXPECT_EQ(mark->sprite, &marked);
    m->Mark();
    EXPECT_EQ(GameData::GetValue(c.key), 0) << c.key;
    EXPECT_EQ(mark->sprite, &unmarked);
    m->Mark();
  }
  // A negative value counts as not owned: marking sets it to 1.
  GameData::SetValue("4_bvh", -2);
  // The last row ended at position 11, so this steps by -7 to reach 4.
  m->Next(4 - m->ListIndex);
  // The sprite shows any value other than 0 seen here as marked, -2 included, although Mark treats
  // -2 as not owned and writes 1 instead of clearing it.
  EXPECT_EQ(mark->sprite, &marked);
  m->Mark();
  EXPECT_EQ(GameData::GetValue("4_bvh"), 1);
  EXPECT_EQ(GameData::GameVariables.count("7_bvh"), 0u);  // entries never shown stay untouched
}

TEST_F(RecoverManagerTest, FinishingDeletesTheEarlierLayoutKeysAndEntersTheGarageDirectly) {
  Prefs& prefs = Engine::Get().prefs();
  prefs.SetInt("GameData", 1);
  prefs.SetString("ReserveData", "old");
  prefs.SetInt("Content", 4);
  // Numbers other than the garage's 0 are set and an object is registered, so that a load through
  // GamePlay::LoadScene, which changes the number and empties the registry, would be noticed.
  GamePlay::SceneID = 3;
  GamePlay::LastSceneID = 4;
  GamePlay::SetObject<RecoverManager>(m);
  m->Proceed();
  test::RunFrames(1);
  EXPECT_TRUE(prefs.HasKey("GameData"));  // only the last step removes them
  // The second call finishes the recovery. Both earlier keys are gone before the next frame loads
  // the garage, and the unrelated key Content stays.
  m->Proceed();
  EXPECT_FALSE(prefs.HasKey("GameData"));
  EXPECT_FALSE(prefs.HasKey("ReserveData"));
  EXPECT_TRUE(prefs.HasKey("Content"));
  test::RunFrames(1);
  EXPECT_EQ(Engine::Get().scenes().activeScene(), "Garage");
  EXPECT_EQ(GamePlay::SceneID, 3);
  EXPECT_EQ(GamePlay::LastSceneID, 4);
  EXPECT_EQ(GamePlay::GameContent.size(), 1u);  // the registry is not emptied
}

}  // namespace
}  // namespace hr
