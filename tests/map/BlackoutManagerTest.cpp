// The day clock: the night level tick by tick over a whole day against the level the assembly
// sets for a loaded clock, the day end with its instalment, the stored clock, and the overlay.
#include <gtest/gtest.h>

#include <vector>

#include "driving/VehicleManager.h"
#include "map/BlackoutManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

TEST(BlackoutManagerRules, TheLevelWalkedTickByTickIsTheLevelForEveryClockOfTheDay) {
  struct Row {
    int32_t clock;
    uint8_t alpha;
  };
  // dusk 1201–1400, night, dawn 1801–2000
  const Row rows[] = {{1, 0},      {1200, 0},   {1201, 1},   {1300, 100}, {1400, 200},
                      {1401, 200}, {1800, 200}, {1801, 199}, {1999, 1},   {2000, 0}};
  int32_t clock = 0;
  uint8_t alpha = 0;
  int dayEnds = 0;
  for (int i = 1; i <= 2001; ++i) {
    const BlackoutManager::Tick t = BlackoutManager::Next(clock, alpha);
    clock = t.clock;
    alpha = t.alpha;
    if (t.dayEnded) {
      ++dayEnds;
      EXPECT_EQ(i, 2001);
      EXPECT_EQ(clock, 0);
      continue;
    }
    ASSERT_EQ(alpha, VehicleManager::NightAlpha(clock)) << "clock " << clock;
    for (const Row& r : rows)
      if (r.clock == clock) {
        EXPECT_EQ(alpha, r.alpha) << "clock " << clock;
      }
  }
  EXPECT_EQ(dayEnds, 1);
  EXPECT_EQ(alpha, 0);
}

TEST(BlackoutManagerRules, AClockLoadedInsideDuskGoesOnFromTheLevelTheAssemblySet) {
  int32_t clock = 1300;
  uint8_t alpha = VehicleManager::NightAlpha(clock);
  EXPECT_EQ(alpha, 100);
  while (clock < 1500) {
    const BlackoutManager::Tick t = BlackoutManager::Next(clock, alpha);
    clock = t.clock;
    alpha = t.alpha;
    if (clock == 1400) {
      EXPECT_EQ(alpha, 200);
    }
  }
  EXPECT_EQ(alpha, 200);
}

TEST(BlackoutManagerRules, TheLevelIsHeldBetweenDayAndFullNight) {
  // A colour set out of step with the clock (by hand) never wraps past full night or below day.
  EXPECT_EQ(BlackoutManager::Next(1300, 200).alpha, 200);
  EXPECT_EQ(BlackoutManager::Next(1900, 0).alpha, 0);
  EXPECT_EQ(BlackoutManager::DebtAfterDay(1000), 0);
  EXPECT_EQ(BlackoutManager::DebtAfterDay(20000), 18000);
}

class BlackoutManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { test::FreshEngine(data.path()); }

  // A clock on an object with its overlay, enabled in scene `scene`.
  BlackoutManager* Clock(int32_t dtm, int32_t debt, int32_t scene = 2) {
    GameData::SetValue("dtm", dtm);
    GameData::SetValue("cdt", debt);
    GamePlay::SceneID = scene;
    GamePlay::BlackoutColor = {255, 255, 255, VehicleManager::NightAlpha(dtm)};
    root = GameObject::Create("Blackout");
    root->SetActive(false);
    overlay = root->AddComponent<SpriteRenderer>();
    BlackoutManager* clock = root->AddComponent<BlackoutManager>();
    root->SetActive(true);
    return clock;
  }
  // Runs frames of 0.1 s until the clock has ticked `n` times.
  void Ticks(BlackoutManager* clock, int n) {
    const auto id = GamePlay::BlackoutEvent.Subscribe([&] { --n; });
    for (int i = 0; i < 10000 && n > 0; ++i) test::RunFrames(1, 0.1f);
    GamePlay::BlackoutEvent.Unsubscribe(id);
    (void)clock;
  }

  test::TempDir data;
  GameObject* root = nullptr;
  SpriteRenderer* overlay = nullptr;
};

TEST_F(BlackoutManagerTest, ADayEndPaysOneInstalmentUntilTheDebtIsPaidAndTheCashMayGoBelowZero) {
  struct Row {
    int32_t debt, cash, days, debtAfter, cashAfter;
  };
  const Row rows[] = {
      {2000, 2000, 1, 0, -1000},      // the last instalment: 3000 taken, the debt 0
      {2000, 5000, 3, 0, 2000},       // later days take nothing
      {20000, 20000, 3, 14000, 11000},  // three days of a full loan
      {0, 700, 2, 0, 700},
  };
  for (const Row& r : rows) {
    SetUp();
    GameData::SetCash(r.cash - GameData::GetCash());
    BlackoutManager* clock = Clock(2000, r.debt);
    for (int d = 0; d < r.days; ++d) {
      clock->TimeAmount = 2000;  // the next tick ends the day
      Ticks(clock, 1);
      EXPECT_EQ(clock->TimeAmount, 0);
    }
    EXPECT_EQ(GameData::GetValue("cdt"), r.debtAfter) << "debt " << r.debt;
    EXPECT_EQ(clock->CreditAmount, r.debtAfter);
    EXPECT_EQ(GameData::GetCash(), r.cashAfter) << "debt " << r.debt;
    EXPECT_EQ(GameData::GetValue("dtm"), 0);
  }
}

TEST_F(BlackoutManagerTest, TicksComeEvery0_4SecondsRaiseTheEventAfterTheLevelAndTheClockIsStored) {
  BlackoutManager* clock = Clock(1300, 0);
  std::vector<int> levels;
  const auto id = GamePlay::BlackoutEvent.Subscribe([&] { levels.push_back(GamePlay::BlackoutColor.a); });
  test::RunSeconds(4.1, 0.1f);  // the first tick 0.4 s after the first enabling
  GamePlay::BlackoutEvent.Unsubscribe(id);
  ASSERT_GE(levels.size(), 8u);  // 0.4 s apart, each in the first frame past its time
  ASSERT_LE(levels.size(), 11u);
  for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i], 101 + static_cast<int>(i));
  EXPECT_EQ(overlay->color.a, GamePlay::BlackoutColor.a / 255.0f);
  EXPECT_EQ(GameData::GetValue("dtm"), clock->TimeAmount);

  // Disabled, the clock stands and is stored; enabled again, it goes on from memory, not "dtm".
  clock->SetEnabled(false);
  const int32_t stood = clock->TimeAmount;
  GameData::SetValue("dtm", 5);
  GameData::SetValue("cdt", 9999);
  clock->SetEnabled(true);
  EXPECT_EQ(clock->TimeAmount, stood);
  EXPECT_EQ(clock->CreditAmount, 0);
  root->SetActive(false);
  EXPECT_EQ(GameData::GetValue("dtm"), stood);
}

TEST_F(BlackoutManagerTest, TheOverlayShowsOnTheRoadOnly) {
  for (int32_t scene : {0, 1, 2, 3, 4}) {
    SetUp();
    Clock(1500, 0, scene);
    test::RunFrames(6, 0.1f);
    EXPECT_EQ(overlay->enabled(), scene == 2) << "scene " << scene;
    // Off the road the overlay keeps its colour; the clock still runs.
    EXPECT_EQ(overlay->color.a, scene == 2 ? 200 / 255.0f : 1.0f) << "scene " << scene;
    EXPECT_GT(GameData::GetValue("dtm"), 1500);
  }
}

// On the road the backdrops darken themselves too: the overlay takes only its share of the level,
// at every tick, and a share out of 0..1 is held there.
TEST_F(BlackoutManagerTest, TheOverlayDarkensWithItsShareOfTheLevel) {
  struct Case { float share, alpha; };
  for (const Case c : {Case{0.5f, 100}, Case{0, 0}, Case{1, 200}, Case{3, 200}, Case{-1, 0}}) {
    SetUp();
    BlackoutManager* clock = Clock(1500, 0);
    clock->OverlayShare = c.share;
    Ticks(clock, 1);
    EXPECT_FLOAT_EQ(overlay->color.a, c.alpha / 255.0f) << c.share;
  }
}

}  // namespace
}  // namespace hr
