// The cash display: its label follows the cash while it is enabled, its sound plays on every
// change, a destroyed display is never called, and play time counts only while it is enabled.
#include <gtest/gtest.h>

#include "map/Scoreboard.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

class ScoreboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::FreshEngine(data.path());
    GameData::SetCash(20000);
  }
  // A display as the CashDisplay template builds it: sound and Scoreboard on the root, the label
  // on a child. `layoutFlag` is what a layout might have written into IsCallback.
  Scoreboard* Display(bool layoutFlag = false) {
    root = GameObject::Create("CashDisplay");
    root->SetActive(false);
    sound = root->AddComponent<AudioSource>();
    sound->clip = Engine::Get().resources().Load<AudioClip>("Coin");
    auto* board = root->AddComponent<Scoreboard>();
    board->IsCallback = layoutFlag;
    label = GameObject::Create("Amount", root)->AddComponent<Text>();
    label->text = "layout";
    root->SetActive(true);
    return board;
  }
  test::TempDir data;
  GameObject* root = nullptr;
  AudioSource* sound = nullptr;
  Text* label = nullptr;
};

TEST_F(ScoreboardTest, TheLabelShowsTheCashWhileEnabledAndCatchesUpWhenEnabledAgain) {
  for (bool layoutFlag : {false, true}) {
    SCOPED_TRACE(layoutFlag ? "IsCallback set in the layout" : "IsCallback clear");
    Scoreboard* board = Display(layoutFlag);
    EXPECT_EQ(label->text, std::to_string(GameData::GetCash()));
    EXPECT_TRUE(board->IsCallback);
    GameData::SetCash(-25000);
    EXPECT_EQ(label->text, std::to_string(GameData::GetCash()));

    board->SetEnabled(false);
    EXPECT_FALSE(board->IsCallback);
    GameData::SetCash(700);
    EXPECT_NE(label->text, std::to_string(GameData::GetCash()));
    board->SetEnabled(true);
    EXPECT_EQ(label->text, std::to_string(GameData::GetCash()));
    EXPECT_EQ(GameData::CashListenerCount(), 1u);
    GameObject::Destroy(root);
    test::RunFrames(1);
  }
}

TEST_F(ScoreboardTest, TheSoundPlaysOnEveryChangeAlsoOfNothingButNotWhenShown) {
  Display();
  ASSERT_NE(sound->clip, nullptr);
  EXPECT_FALSE(sound->isPlaying());
  GameData::SetCash(0);
  EXPECT_TRUE(sound->isPlaying());
  test::RunSeconds(2);
  EXPECT_FALSE(sound->isPlaying());
  GameData::SetCash(-100);
  EXPECT_TRUE(sound->isPlaying());
}

TEST_F(ScoreboardTest, ADisplayWhoseDestructionWasRequestedIsNeverCalledAgain) {
  Display();
  GameObject::Destroy(root);  // carried out at the frame's end; the cash changes before that
  GameData::SetCash(500);
  EXPECT_EQ(label->text, "20000");
  EXPECT_FALSE(sound->isPlaying());
  test::RunFrames(1);
  EXPECT_EQ(GameData::CashListenerCount(), 0u);
  GameData::SetCash(500);  // no display left to call
}

TEST_F(ScoreboardTest, PlayTimeCountsTheFrameTimeOnlyWhileADisplayIsEnabled) {
  test::RunSeconds(1);
  EXPECT_EQ(GameData::PlayTime, 0.0f);
  Scoreboard* board = Display();
  test::RunSeconds(2, 0.05f);
  EXPECT_NEAR(GameData::PlayTime, 2.0f, 0.06f);
  board->SetEnabled(false);
  test::RunSeconds(1);
  root->SetActive(false);
  board->SetEnabled(true);
  test::RunSeconds(1);
  EXPECT_NEAR(GameData::PlayTime, 2.0f, 0.06f);
  root->SetActive(true);
  test::RunFrames(3, 0.5f);  // long frames count as the engine caps them, 0.1 s
  EXPECT_NEAR(GameData::PlayTime, 2.3f, 0.07f);
}

}  // namespace
}  // namespace hr
