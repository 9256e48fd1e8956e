// Engine::Reset leaves no game state of the earlier launch: every registered static reset runs.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// Dirties the static state of GameData and GamePlay, restarts the engine in the same process, and
// checks that values, containers and subscriptions are back at their defaults. The first half must
// set values that differ from the defaults, since an untouched field would pass even if no reset
// ran. One counter, shared by both listeners, shows whether an old subscription survives.
class Published : public Component {};

TEST(StaticResetTest, EngineResetClearsGameDataAndGamePlay) {
  test::TempDir dir;
  test::FreshEngine(dir.path());
  int heard = 0;
  GameData::SetValue("nid", 12);
  GameData::SubscribeCash([&](int32_t) { ++heard; });
  // This change reaches the cash listener and brings heard to 1; the blackout event is not raised
  // until after the reset.
  GameData::SetCash(500);
  GameData::PlayTime = 30;
  GameData::IsCrash = true;
  GamePlay::TextContent["wd_1"] = "Backup";
  GamePlay::SetObject(GameObject::Create("p")->AddComponent<Published>());
  GamePlay::BlackoutEvent.Subscribe([&] { ++heard; });
  GamePlay::BlackoutColor = {1, 2, 3, 4};
  GamePlay::TrackList = {1, 2};
  GamePlay::SceneryList = {3};
  for (int32_t* v : {&GamePlay::SceneID, &GamePlay::LastSceneID, &GamePlay::VehicleID, &GamePlay::TrailerID,
                     &GamePlay::NodeID, &GamePlay::TargetID, &GamePlay::CategoryID, &GamePlay::CargoAmount})
    *v = 7;

  EngineConfig c;
  c.dataDir = dir.path();
  Engine::Reset(c);  // what a fresh launch in the same process does

  EXPECT_TRUE(GameData::GameVariables.empty());
  EXPECT_EQ(GameData::GetCash(), 0);
  EXPECT_EQ(GameData::PlayTime, 0);
  EXPECT_FALSE(GameData::IsCrash);
  EXPECT_EQ(GameData::CashListenerCount(), 0u);
  EXPECT_TRUE(GamePlay::TextContent.empty());
  EXPECT_TRUE(GamePlay::GameContent.empty());
  EXPECT_FALSE(GamePlay::BlackoutEvent.HasListeners());
  EXPECT_EQ(GamePlay::BlackoutColor, Color32{});
  EXPECT_TRUE(GamePlay::TrackList.empty());
  EXPECT_TRUE(GamePlay::SceneryList.empty());
  for (int32_t v : {GamePlay::SceneID, GamePlay::LastSceneID, GamePlay::VehicleID, GamePlay::TrailerID,
                    GamePlay::NodeID, GamePlay::TargetID, GamePlay::CategoryID, GamePlay::CargoAmount})
    EXPECT_EQ(v, 0);
  // Triggers both sources again: a listener that outlived the reset would lift heard to 2 or 3.
  GameData::SetCash(1);
  GamePlay::BlackoutEvent.Raise();
  EXPECT_EQ(heard, 1);  // only the change before the reset was heard
}

}  // namespace
}  // namespace hr
