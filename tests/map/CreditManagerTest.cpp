// The loan panel: taking, repaying and refusing, what it shows for a debt, and the notice.
#include <gtest/gtest.h>

#include "map/CreditManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

using Step = CreditManager::Step;

// The step depends on the debt first and the cash second. With no debt the answer is Take whatever
// the cash, even -40000; with one, cash of at least the whole debt gives Repay and anything less
// gives Refuse, so 2999 against 3000 is refused.
TEST(CreditRules, TheStepAndTheViewForADebt) {
  struct Case {
    int32_t debt, cash;
    Step step;
    const char* credit;
    const char* time;
  } cases[] = {
      {0, 0, Step::Take, "20000", "10"},
      {0, -40000, Step::Take, "20000", "10"},
      {-5, 100, Step::Take, "20000", "10"},  // a hand-edited negative debt counts as none
      {20000, 20000, Step::Repay, "20000", "10"},
      {14000, 999999, Step::Repay, "14000", "7"},
      {3000, 2999, Step::Refuse, "3000", "1"},  // whole instalments left
      {2000, -1, Step::Refuse, "2000", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.debt) + " with cash " + std::to_string(c.cash));
    EXPECT_EQ(CreditManager::StepFor(c.debt, c.cash), c.step);
    // The view takes no cash, so a debt that cannot be repaid still shows the repay key wd_14. The
    // time is the debt in whole instalments of 2000: 14000 gives 7, and 3000 gives 1 with the
    // remainder dropped.
    const CreditManager::View v = CreditManager::ViewFor(c.debt);
    EXPECT_EQ(v.credit, c.credit);
    EXPECT_EQ(v.time, c.time);
    EXPECT_STREQ(v.buttonKey, c.debt > 0 ? "wd_14" : "wd_13");
  }
}

class CreditManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both files are written before the engine starts on this folder. The refusal test needs the
    // Notice template, as it looks for an object of that name.
    assets.Write("settings.json", R"({"scenes": []})");
    assets.Write("templates/Notice.json", R"({"name": "Notice"})");
    test::FreshEngine(data.path(), assets.path());
    // Each key gets a different text, so a label filled from the wrong key shows up in the
    // comparison.
    GamePlay::TextContent = {{"ntc_0", "No loan"}, {"ntc_1", "Open loan"}, {"wd_9", "Borrow"},
                             {"wd_15", "Debt left"}, {"wd_13", "Take"}, {"wd_14", "Repay"}};
  }
  // The panel on a canvas, opened (started) with the debt and cash given.
  CreditManager* Open(int32_t debt, int32_t cash) {
    // The debt has to be stored before the panel's first start, the only time it is read.
    GameData::SetValue("cdt", debt);
    // SetCash adds to the balance, so this gives the wanted cash only because a fresh engine holds
    // 0.
    GameData::SetCash(cash);
    canvas = GameObject::Create("Canvas");
    panel = GameObject::Create("LoanPanel", canvas);
    auto* m = panel->AddComponent<CreditManager>();
    // The first entry names std::pair so that the type of the whole list can be deduced; the
    // braced entries after it take that type.
    for (auto [field, name] : {std::pair{&m->MessageText, "Message"}, {&m->DescriptText, "Description"},
                               {&m->CreditText, "Credit"}, {&m->TimeText, "Time"}, {&m->ButtonText, "Button"}})
      *field = GameObject::Create(name, panel)->AddComponent<Text>();
    // The labels are filled when the component starts, which takes a frame.
    test::RunFrames(1);
    return m;
  }
  std::string Shown(CreditManager* m) const {
    return m->MessageText->text + " | " + m->DescriptText->text + " | " + m->CreditText->text + " | " +
           m->TimeText->text + " | " + m->ButtonText->text;
  }
  test::TempDir assets, data;
  GameObject* canvas = nullptr;
  GameObject* panel = nullptr;
};

TEST_F(CreditManagerTest, TakingAddsTheLoanWithAnyCashAndRepayingWithExactlyTheDebtLeavesNothing) {
  CreditManager* m = Open(0, -3000);
  EXPECT_EQ(Shown(m), "No loan | Borrow | 20000 | 10 | Take");
  m->Credit();
  // -3000 + 20000: a loan may be taken with cash below zero.
  EXPECT_EQ(GameData::GetCash(), 17000);
  EXPECT_EQ(GameData::GetValue("cdt"), 20000);
  EXPECT_EQ(m->CreditAmount, 20000);
  EXPECT_EQ(Shown(m), "Open loan | Debt left | 20000 | 10 | Repay");

  GameData::SetCash(3000);  // cash 20000: exactly the debt
  m->Credit();
  EXPECT_EQ(GameData::GetCash(), 0);
  EXPECT_EQ(GameData::GetValue("cdt"), 0);
  EXPECT_EQ(Shown(m), "No loan | Borrow | 20000 | 10 | Take");
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_EQ(GameObject::FindPath("/Notice"), nullptr);
}

TEST_F(CreditManagerTest, RepayingEarlyCostsOnlyTheDebtLeft) {
  CreditManager* m = Open(14000, 30000);
  EXPECT_EQ(Shown(m), "Open loan | Debt left | 14000 | 7 | Repay");
  m->Credit();
  EXPECT_EQ(GameData::GetCash(), 16000);
  EXPECT_EQ(GameData::GetValue("cdt"), 0);
}

TEST_F(CreditManagerTest, TooLittleCashShowsTheNoticeClosesThePanelAndChangesNothing) {
  CreditManager* m = Open(20000, 19999);
  m->Credit();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(GameData::GetCash(), 19999);
  EXPECT_EQ(GameData::GetValue("cdt"), 20000);
  EXPECT_EQ(m->CreditAmount, 20000);
  // The notice stands at the root, not under the panel, so closing the panel does not hide it.
  GameObject* notice = GameObject::FindPath("/Notice");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->activeInHierarchy());
  EXPECT_NE(m->NoticeTransform, nullptr);
}

TEST_F(CreditManagerTest, TheDebtIsReadAtTheFirstStartOnly) {
  CreditManager* m = Open(6000, 0);
  EXPECT_EQ(m->TimeText->text, "3");
  panel->SetActive(false);
  // The stored debt changes while the panel is closed; reopening must still show the 6000 read at
  // first, three instalments.
  GameData::SetValue("cdt", 0);
  panel->SetActive(true);
  test::RunFrames(1);
  EXPECT_EQ(m->CreditAmount, 6000);
  EXPECT_EQ(m->CreditText->text, "6000");
}

}  // namespace
}  // namespace hr
