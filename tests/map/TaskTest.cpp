// Orders: the pay (straight-line factor, halves to even), the panel's one action for each
// situation, the draw of an order's two points (distinct, free of other categories, the new-game
// rule) and the settling that pays and draws the next order of the series.
#include <gtest/gtest.h>

#include <set>

#include "frontend/ActionButton.h"
#include "map/MapManager.h"
#include "map/Node.h"
#include "map/Task.h"
#include "map/TaskManager.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

using Action = TaskManager::Action;

TEST(TaskRules, PayIsTheStraightLineFactorTimesTheUnitsRoundedHalvesToEven) {
  EXPECT_FLOAT_EQ(TaskManager::Factor({0, 0}, {1600, 0}), 2.0f);
  EXPECT_FLOAT_EQ(TaskManager::Factor({100, 100}, {400, 500}), 1.0f);  // 500 apart: at least 1
  EXPECT_FLOAT_EQ(TaskManager::Factor({-600, 0}, {600, 1600}), 2.5f);  // 2000 apart, any direction
  struct Case {
    float factor;
    int32_t units, award, pay;
  };
  const Case cases[] = {
      {2.0f, 3, 150, 900}, {2.0f, 5, 150, 1500},  // the worked order: 900/1500
      {1.25f, 1, 2, 2},    {1.75f, 1, 2, 4},      // 2.5 pays 2, 3.5 pays 4
      {1.5f, 1, 1, 2},     {1.5f, 1, 3, 4},       // 1.5 pays 2, 4.5 pays 4
      {1.0f, 0, 500, 0},   {3.0f, 46341, 46341, 2147483647},  // the integer product is wide; saturates
  };
  for (const Case& c : cases)
    EXPECT_EQ(TaskManager::Pay(c.factor, c.units, c.award), c.pay) << c.factor << " " << c.units << " " << c.award;
}

TEST(TaskRules, ThePanelOffersTheOneActionThatFits) {
  struct Case {
    const char* what;
    TaskManager::Situation s;  // exn, imn, amount, atNode, atExport, rightCategory, yardUnits
    Action action;
    bool enabled;
    const char* message;
    int32_t shown;
  };
  const Case cases[] = {
      {"all lost", {0, 0, 5, false, false, true, 0}, Action::Repeat, true, "ntc_12", 0},
      {"less than half", {0, 2, 5, true, true, true, 0}, Action::Repeat, true, "ntc_12", 0},
      {"exactly half", {0, 3, 6, false, false, false, 0}, Action::Complete, true, "ntc_9", 0},
      {"all delivered", {-1, 5, 5, true, false, true, 0}, Action::Complete, true, "ntc_9", 0},
      {"export, wrong rig", {4, 0, 4, true, true, false, 2}, Action::Export, false, "ntc_7", 4},
      {"export, crates wait", {4, 0, 4, true, true, true, 3}, Action::Export, true, "", 3},
      {"export, yard empty", {4, 0, 4, true, true, true, 0}, Action::Export, false, "", 0},
      {"import, wrong rig", {3, 1, 4, true, false, false, 3}, Action::Import, false, "ntc_7", 3},
      {"import, units on the rig", {4, 0, 4, true, false, true, 1}, Action::Import, true, "", 1},
      {"import, nothing on the rig", {4, 0, 4, true, false, true, 4}, Action::Import, false, "", 4},
      {"elsewhere, right rig", {4, 0, 4, false, true, true, 2}, Action::Route, true, "", 2},
      {"elsewhere, wrong rig", {4, 0, 4, false, false, false, 2}, Action::Route, true, "", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TaskManager::Offer o = TaskManager::Decide(c.s);
    EXPECT_EQ(o.action, c.action);
    EXPECT_EQ(o.enabled, c.enabled);
    EXPECT_EQ(o.messageKey, c.message);
    EXPECT_EQ(o.shownUnits, c.shown);
  }
}

TEST(TaskRules, TheSeriesAdvancesRepeatsAndWrapsAfterIndexFive) {
  struct Case {
    int32_t current, value, next;
    bool completed;
  };
  for (const Case c : {Case{0, 1, 1, false}, Case{3, 0, 3, false}, Case{5, 1, 0, true}, Case{5, 0, 5, false},
                       Case{-2, 1, 0, false}}) {
    bool completed = !c.completed;
    EXPECT_EQ(Task::NextIndex(c.current, c.value, completed), c.next) << c.current << "+" << c.value;
    EXPECT_EQ(completed, c.completed);
  }
}

TEST(TaskRules, TheDrawSkipsTakenPointsAndNeverRepeatsThePoint) {
  // Draws come from a list; taken points and the export point itself are drawn again.
  std::vector<int32_t> draws = {4, 4, 9, 4, 12};
  size_t next = 0;
  auto draw = [&] { return draws[next++ % draws.size()]; };
  auto unique = [](int32_t n) { return n != 9; };
  int32_t exportID = -1, importID = -1;
  Task::DrawNodes(unique, draw, exportID, importID);
  EXPECT_EQ(exportID, 4);
  EXPECT_EQ(importID, 12);
  EXPECT_EQ(next, 5u);
  // A draw that is never accepted falls back to the lowest free points instead of hanging.
  Task::DrawNodes([](int32_t n) { return n >= 30; }, [] { return 3; }, exportID, importID);
  EXPECT_EQ(exportID, 30);
  EXPECT_EQ(importID, 31);
}

// The map scene with its seven tasks, opened from the garage's node 39 with rig category 0.
class Orders : public ::testing::Test {
 protected:
  test::TempDir data;
  MapManager* map = nullptr;
  TaskManager* orders = nullptr;

  void Open(uint64_t seed = 1) {
    test::FreshEngine(data.path(), "", seed);
    Reopen();
  }
  void Reopen() {
    GamePlay::NodeID = 39;
    GamePlay::CategoryID = 0;
    ASSERT_TRUE(Engine::Get().scenes().LoadNow("Map"));
    test::RunFrames(2);
    map = GameObject::FindPath("/MapManager")->GetComponent<MapManager>();
    orders = GameObject::FindPath("/TaskManager")->GetComponent<TaskManager>();
    ASSERT_EQ(orders->TaskList.size(), 7u);
  }
  Task& task(int k) { return *orders->TaskList[static_cast<size_t>(k)]; }
  std::string Shown(const Ref<Text>& t) { return t->text; }
  // Places the two points of category k's order (map units) so that the pay factor is known.
  void Place(int k, Vector3 e, Vector3 i) {
    map->NodeAt(task(k).ExportID)->transform().SetLocalPosition(e);
    map->NodeAt(task(k).ImportID)->transform().SetLocalPosition(i);
  }
};

TEST_F(Orders, ANewGameDrawsSevenOrdersOnFourteenDistinctTownsAndRestoresThem) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    Open(seed);
    std::set<int32_t> used;
    for (int k = 0; k < 7; ++k) {
      const Task& t = task(k);
      EXPECT_LT(t.ExportID, Task::kOrderPoints);
      EXPECT_LT(t.ImportID, Task::kOrderPoints);
      used.insert(t.ExportID);
      used.insert(t.ImportID);
      // Tasks start in category order; a later one still holds 0 and 0, so node 0 is taken for
      // every task but the last.
      if (k < 6) {
        EXPECT_TRUE(t.ExportID != 0 && t.ImportID != 0);
      }
      EXPECT_EQ(GameData::GetValue(GameData::Key(k, "_exp")), t.ExportID);
      EXPECT_EQ(GameData::GetValue(GameData::Key(k, "_exn")), t.Amount(0));
      EXPECT_EQ(map->NodeAt(t.ExportID)->StatusID, k);
      EXPECT_EQ(map->NodeAt(t.ImportID)->StatusID, k);
      EXPECT_EQ(map->NodeAt(t.ExportID)->gameObject().GetComponent<Image>()->sprite, t.NodeSprite[0]);
      EXPECT_EQ(map->NodeAt(t.ImportID)->gameObject().GetComponent<Image>()->sprite, t.NodeSprite[1]);
    }
    EXPECT_EQ(used.size(), 14u);
    EXPECT_EQ(GamePlay::CargoAmount, task(0).Amount(0));
    EXPECT_EQ(GameData::GetValue("0_tsk"), 0);
    // The next opening restores the same orders from the game variables.
    const int32_t e = task(3).ExportID, i = task(3).ImportID;
    GamePlay::CargoAmount = 1;  // as the truck assembly leaves it: the rig's "_exn" was lowered
    Reopen();
    EXPECT_EQ(task(3).ExportID, e);
    EXPECT_EQ(task(3).ImportID, i);
    EXPECT_EQ(GamePlay::CargoAmount, 1);
  }
}

// A stored point that is no order point (hand-edited: a garage, a node the map lacks) is drawn
// again; the order's counts stay.
TEST_F(Orders, StoredPointsOffTheOrderPointsAreDrawnAgainKeepingTheCounts) {
  Open();
  GameData::SetValue("2_exp", 77);
  GameData::SetValue("5_imp", 40);
  GameData::SetValue("2_exn", 1);
  GameData::SetValue("2_imn", 1);
  Reopen();
  for (int k : {2, 5}) {
    EXPECT_LT(task(k).ExportID, Task::kOrderPoints);
    EXPECT_LT(task(k).ImportID, Task::kOrderPoints);
    EXPECT_NE(task(k).ExportID, task(k).ImportID);
    EXPECT_EQ(map->NodeAt(task(k).ExportID)->StatusID, k);
  }
  EXPECT_EQ(GameData::GetValue("2_exn"), 1);
  EXPECT_EQ(GameData::GetValue("2_imn"), 1);
}

TEST_F(Orders, AnOrderPointOpensTheModalOrderPanelNotTheNotice) {
  Open();
  const Task& t = task(2);
  map->NodeAt(t.ImportID)->OnPointerClick(PointerEvent{});
  EXPECT_TRUE(orders->TaskPanel->activeInHierarchy());
  EXPECT_FALSE(map->NoticePanel->activeInHierarchy());
  EXPECT_EQ(orders->CategoryID, 2);
  EXPECT_EQ(Shown(orders->ButtonText), GamePlay::GetContent("wd_37"));
  EXPECT_EQ(Shown(orders->TaskText), GamePlay::GetContent("2_tsk_0"));
  EXPECT_EQ(Shown(orders->CharacterText), GamePlay::GetContent("chr_" + std::to_string(t.Character(0))));
  EXPECT_NE(orders->CharacterImage->sprite, nullptr);
  // Driving there commits the route to the tapped point and closes the panel.
  orders->TaskButton->ButtonEvent();
  EXPECT_FALSE(orders->TaskPanel->activeInHierarchy());
  EXPECT_EQ(GamePlay::TargetID, t.ImportID);
}

TEST_F(Orders, SettlingPaysTheDeliveredUnitsAndDrawsTheNextOrder) {
  Open();
  Place(0, {0, 0, 0}, {1600, 0, 0});
  Task& t = task(0);
  t.AwardAmount[0] = 150;
  t.CargoAmount[0] = 5;
  GameData::SetValue("0_exn", 0);
  GameData::SetValue("0_imn", 3);
  const int32_t cash = GameData::GetCash();
  const int32_t oldExport = t.ExportID, oldImport = t.ImportID;
  orders->Order(t.ImportID, 0);
  EXPECT_EQ(Shown(orders->AwardText), "900/1500");
  EXPECT_EQ(Shown(orders->ImportText), "3/5");
  EXPECT_EQ(Shown(orders->ExportText), "0");
  EXPECT_EQ(Shown(orders->MessageText), GamePlay::GetContent("ntc_9"));
  orders->TaskButton->ButtonEvent();
  EXPECT_EQ(GameData::GetCash(), cash + 900);
  EXPECT_EQ(GameData::GetValue("0_tsk"), 1);
  EXPECT_EQ(GameData::GetValue("0_exn"), t.Amount(1));
  EXPECT_EQ(GameData::GetValue("0_imn"), 0);
  EXPECT_EQ(GamePlay::CargoAmount, t.Amount(1));
  EXPECT_NE(t.ExportID, t.ImportID);
  EXPECT_TRUE(orders->Unique(0, t.ExportID));  // no other category's point
  EXPECT_TRUE(orders->Unique(0, t.ImportID));
  // The old points are plain again unless the draw took them back.
  for (int32_t n : {oldExport, oldImport})
    if (n != t.ExportID && n != t.ImportID) {
      EXPECT_EQ(map->NodeAt(n)->StatusID, -1);
    }
  EXPECT_EQ(map->NodeAt(t.ExportID)->StatusID, 0);
}

TEST_F(Orders, TooFewDeliveredRepeatsTheIndexAndTheLastIndexCompletesTheSeries) {
  Open();
  Task& t = task(4);  // not the rig's category: the yard count stays
  GamePlay::CargoAmount = 7;
  GameData::SetValue("4_tsk", 2);
  GameData::SetValue("4_exn", 0);
  GameData::SetValue("4_imn", 0);
  orders->Order(t.ExportID, 4);
  EXPECT_EQ(Shown(orders->AwardText).substr(0, 2), "0/");
  EXPECT_FLOAT_EQ(orders->ProgressImage->fillAmount, 2.0f / 6);
  const int32_t cash = GameData::GetCash();
  orders->TaskButton->ButtonEvent();  // Repeat
  EXPECT_EQ(GameData::GetCash(), cash);
  EXPECT_EQ(GameData::GetValue("4_tsk"), 2);
  EXPECT_EQ(GameData::GetValue("4_exn"), t.Amount(2));
  EXPECT_EQ(GamePlay::CargoAmount, 7);

  GameData::SetValue("4_tsk", 5);
  GameData::SetValue("4_exn", 0);
  GameData::SetValue("4_imn", t.Amount(5));
  orders->Order(t.ImportID, 4);
  orders->TaskButton->ButtonEvent();  // Complete
  EXPECT_EQ(GameData::GetValue("4_tsk"), 0);
  EXPECT_EQ(GameData::GetValue("4_cmd"), 1);
  orders->Order(t.ExportID, 4);
  EXPECT_FLOAT_EQ(orders->ProgressImage->fillAmount, 1.0f);
}

}  // namespace
}  // namespace hr
