// Abandoning a trip from the route panel of the shipped "Vehicle" scene: on the road each tap
// opens another confirmation and its confirm goes back to the map with the truck at the node the
// trip left and the route kept; "Keep driving" closes it; in a yard the button leaves at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/RevokeButton.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ObjectCloner.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "support/Assembly.h"
#include "support/TestEngine.h"
#include "support/Touch.h"

namespace hr {
namespace {

constexpr const char* kButton = "/VehicleManager/Route/Revoke";

class RevokeButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.Fresh();
    GamePlay::TextContent = {{"wd_41", "Abandon trip"}, {"wd_36", "Finish"}};
    GameData::SetValue("nid", 39);
  }
  static int Panels() {
    int n = 0;
    for (const auto& r : Engine::Get().roots()) n += !r->IsDestroyed() && r->name() == "Revoke";
    return n;
  }
  static std::string Label(const std::string& path) {
    return GameObject::FindPath(path)->GetComponentInChildren<Text>(true)->text;
  }
  test::Assembly rig;
};

TEST_F(RevokeButtonTest, OnTheRoadEachTapAsksAgainAndConfirmingReturnsToTheMapAtTheStartNode) {
  ASSERT_TRUE(rig.Assemble());
  const std::vector<int32_t> route = {12, 7, 3};
  GamePlay::TrackList = route;
  GamePlay::TargetID = 21;
  rig.Enter("Route", 2);
  EXPECT_EQ(Label(kButton), "Abandon trip");
  test::Tap(kButton);
  test::RunFrames(2);
  EXPECT_EQ(Panels(), 1);
  test::Tap(kButton);  // the panel's shade takes the touch: the confirmation is modal
  test::RunFrames(2);
  EXPECT_EQ(Panels(), 1);

  // Keep driving closes the panel and nothing else changes; the next tap asks again.
  test::Tap("/Revoke/Stay");
  test::RunFrames(2);
  EXPECT_EQ(Panels(), 0);
  EXPECT_EQ(Engine::Get().scenes().activeScene(), "Route");
  test::Tap(kButton);
  test::RunFrames(2);
  ASSERT_EQ(Panels(), 1);
  test::Tap("/Revoke/Panel/Confirm");
  test::RunFrames(3);
  EXPECT_EQ(Engine::Get().scenes().activeScene(), "Map");
  EXPECT_EQ(GamePlay::SceneID, 1);
  EXPECT_EQ(GamePlay::NodeID, 39);
  EXPECT_EQ(GameData::GetValue("nid"), 39);
  EXPECT_EQ(GamePlay::TrackList, route);
  EXPECT_EQ(Panels(), 0);
  EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(RevokeButtonTest, InAYardTheButtonReadsFinishAndLeavesAtOnce) {
  ASSERT_TRUE(rig.Assemble());
  rig.Enter("Import_1", 4);
  // The route panel is hidden in the yards; a yard's own button is the same control.
  GameObject* canvas = GameObject::Create("YardCanvas");
  canvas->AddComponent<Canvas>();
  ObjectCloner::Instantiate(*GameObject::FindPath(kButton), canvas);
  test::RunFrames(2);
  EXPECT_EQ(Label("/YardCanvas/Revoke"), "Finish");
  test::Tap("/YardCanvas/Revoke");
  test::RunFrames(3);
  EXPECT_EQ(Panels(), 0);
  EXPECT_EQ(Engine::Get().scenes().activeScene(), "Map");
  EXPECT_EQ(GamePlay::NodeID, 39);
}

}  // namespace
}  // namespace hr
