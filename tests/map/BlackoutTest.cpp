// A night-lit sprite: its tint follows the night level on every notification while it is enabled,
// it is drawn on the road only, once disabled or destroyed it is never called, and a backdrop's
// window comes and goes with its backdrop's fade.
#include <gtest/gtest.h>

#include "map/Blackout.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "scenery/Scenery.h"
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

// A backdrop with one house and its window (in the backdrop's LitList, with its own Blackout):
// at full night the window shows only as far as the house has faded in, whichever of the fade
// step and the night tick painted last, and leaves with it.
TEST_F(BlackoutTest, ABackdropsWindowFollowsTheFadeAsWellAsTheNight) {
  GamePlay::SceneID = 2;
  GamePlay::BlackoutColor = {255, 255, 255, 200};
  GameObject* backdrop = GameObject::Create("Backdrop");
  backdrop->SetActive(false);
  GameObject* house = GameObject::Create("House");
  house->SetParent(backdrop);
  SpriteRenderer* wall = house->AddComponent<SpriteRenderer>();
  GameObject* lit = GameObject::Create("Lit");
  lit->SetParent(house);
  SpriteRenderer* window = lit->AddComponent<SpriteRenderer>();
  window->color = {1, 1, 1, 0};  // as authored: clear by day
  lit->AddComponent<Blackout>();
  Scenery* scenery = backdrop->AddComponent<Scenery>();
  scenery->RendererList = {wall};
  scenery->LitList = {window};
  backdrop->SetActive(true);
  EXPECT_FLOAT_EQ(window->color.a, 0);  // before the house shows, no window either

  test::RunFrames(60);  // a quarter of the fade-in
  const float fade = scenery->alpha() / Scenery::kFadeSteps;
  ASSERT_GT(fade, 0.2f);
  ASSERT_LT(fade, 0.3f);
  EXPECT_FLOAT_EQ(wall->color.a, fade);
  EXPECT_FLOAT_EQ(window->color.a, fade * 200 / 255.0f);
  Night(200);  // a night tick between two fade steps
  EXPECT_FLOAT_EQ(window->color.a, fade * 200 / 255.0f);

  test::RunSeconds(4.5);
  EXPECT_FLOAT_EQ(window->color.a, 200 / 255.0f);
  Night(100);
  EXPECT_FLOAT_EQ(window->color.a, 100 / 255.0f);
  scenery->Fade();
  test::RunFrames(128);  // half-way out
  EXPECT_NEAR(window->color.a, 0.5f * 100 / 255.0f, 0.01f);
  Night(200);
  EXPECT_NEAR(window->color.a, 0.5f * 200 / 255.0f, 0.01f);
}

}  // namespace
}  // namespace hr
