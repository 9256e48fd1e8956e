// A night-lit sprite: its tint follows the night level on every notification while it is enabled,
// it is drawn on the road only, and once disabled or destroyed it is never called.
#include <gtest/gtest.h>

#include "map/Blackout.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "state/GamePlay.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

class BlackoutTest : public ::testing::Test {
 protected:
  void SetUp() override { test::FreshEngine(data.path()); }
  Blackout* Lamp(int32_t scene, bool layoutFlag = false) {
    GamePlay::SceneID = scene;
    root = GameObject::Create("Lamp");
    root->SetActive(false);
    sprite = root->AddComponent<SpriteRenderer>();
    Blackout* b = root->AddComponent<Blackout>();
    b->IsCallback = layoutFlag;
    root->SetActive(true);
    return b;
  }
  void Night(uint8_t alpha) {
    GamePlay::BlackoutColor = {255, 255, 255, alpha};
    GamePlay::BlackoutEvent.Raise();
  }
  test::TempDir data;
  GameObject* root = nullptr;
  SpriteRenderer* sprite = nullptr;
};

TEST_F(BlackoutTest, TheTintFollowsEveryNotificationWhileEnabled) {
  for (bool layoutFlag : {false, true}) {
    SCOPED_TRACE(layoutFlag ? "IsCallback set in the layout" : "IsCallback clear");
    SetUp();
    GamePlay::BlackoutColor = {255, 255, 255, 40};
    Blackout* lamp = Lamp(2, layoutFlag);
    EXPECT_TRUE(sprite->enabled());
    EXPECT_FLOAT_EQ(sprite->color.a, 40 / 255.0f);
    Night(150);
    EXPECT_FLOAT_EQ(sprite->color.a, 150 / 255.0f);
    EXPECT_FLOAT_EQ(sprite->color.r, 1.0f);

    lamp->SetEnabled(false);
    Night(10);
    EXPECT_FLOAT_EQ(sprite->color.a, 150 / 255.0f);
    lamp->SetEnabled(true);  // catches up when enabled again
    EXPECT_FLOAT_EQ(sprite->color.a, 10 / 255.0f);
    lamp->SetEnabled(true);
    EXPECT_EQ(GamePlay::BlackoutEvent.ListenerCount(), 1u);
  }
}

TEST_F(BlackoutTest, OffTheRoadTheSpriteIsNotDrawn) {
  for (int32_t scene : {0, 1, 3, 4}) {
    Lamp(scene);
    EXPECT_FALSE(sprite->enabled()) << "scene " << scene;
    GameObject::Destroy(root);
    test::RunFrames(1);
  }
}

TEST_F(BlackoutTest, ALampWhoseDestructionWasRequestedIsNeverCalled) {
  Lamp(2);
  Night(60);
  GameObject::Destroy(root);  // carried out at the frame's end; the level changes before that
  Night(90);
  EXPECT_FLOAT_EQ(sprite->color.a, 60 / 255.0f);
  test::RunFrames(1);
  EXPECT_EQ(GamePlay::BlackoutEvent.ListenerCount(), 0u);
  Night(120);  // nothing is left to call
}

}  // namespace
}  // namespace hr
