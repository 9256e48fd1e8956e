// Choosing a message when a scene opens: tips strictly in number order, each once; the gift only
// in the garage, with a connection, after more than 1000 s of play, and only once.
#include <gtest/gtest.h>

#include <optional>

#include "messages/EventManager.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "state/GameData.h"
#include "state/GamePlay.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

class EventManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write("settings.json", R"({"scenes": ["Room"]})");
    for (const char* name : {"Tip_0", "Tip_1", "Tip_2", "Tip_3", "Tip_4", "Tip_5", "Gift"})
      assets.Write(std::string("templates/") + name + ".json", std::string(R"({"name": ")") + name + "\"}");
  }

  // A fresh launch whose scene carries an EventManager with `tipIndex`.
  void Launch(const test::TempDir& data, int tipIndex) {
    assets.Write("scenes/Room.json", R"({"objects": [{"name": "Events", "components": [{"type": "EventManager", "TipIndex": )" +
                                         std::to_string(tipIndex) + "}]}]}");
    test::FreshEngine(data.path(), assets.path());
  }

  // Opens the scene and lets it start; the scene's roots are replaced, the store is kept.
  static void Open() {
    ASSERT_TRUE(Engine::Get().scenes().LoadNow("Room"));
    test::RunFrames(2);
  }

  // Names of the messages now shown (roots other than the scene's own).
  static std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (const auto& r : Engine::Get().roots())
      if (!r->IsDestroyed() && r->name() != "Events") out.push_back(r->name());
    return out;
  }

  static void GiftConditions(bool network, int32_t scene, float playTime) {
    DeviceInfo::Get().SetNetworkOverride(network ? 1 : 0);
    GamePlay::SceneID = scene;
    GameData::PlayTime = playTime;
  }

  test::TempDir assets;
};

struct Case {
  const char* what;
  int tipIndex;
  std::optional<int32_t> tipBefore;  // the preference "Tip"; none: absent
  bool network;
  int32_t scene;
  float playTime;
  bool giftBefore;  // "Gift" present
  std::vector<std::string> shown;
  std::optional<int32_t> tipAfter;
  bool giftAfter;
};

TEST_F(EventManagerTest, ShowsTheDueTipElseTheGiftWhenEveryConditionHolds) {
  using V = std::vector<std::string>;
  const Case cases[] = {
      {"first start, tip 0 due (the tip wins over a due gift)", 0, {}, true, 0, 2000, false, V{"Tip_0"}, 1, false},
      {"a later tip due in its own scene", 2, 2, false, 1, 0, false, V{"Tip_2"}, 3, false},
      {"tip 5 not yet due (Tip 3): the gift check runs", 5, 3, true, 0, 1001, false, V{"Gift"}, 3, true},
      {"tip already seen (Tip 2): the gift check runs", 0, 2, true, 0, 1000.5f, false, V{"Gift"}, 2, true},
      {"not yet due, no gift: nothing", 5, 3, true, 1, 1001, false, V{}, 3, false},
      {"play time 1000 s exactly does not qualify", 0, 1, true, 0, 1000, false, V{}, 1, false},
      {"without a connection", 0, 1, false, 0, 5000, false, V{}, 1, false},
      {"outside the garage", 0, 1, true, 3, 5000, false, V{}, 1, false},
      {"gift already shown", 0, 1, true, 0, 5000, true, V{}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir data;
    Launch(data, c.tipIndex);
    Prefs& prefs = Engine::Get().prefs();
    if (c.tipBefore) prefs.SetInt("Tip", *c.tipBefore);
    if (c.giftBefore) prefs.SetInt("Gift", 0);
    GiftConditions(c.network, c.scene, c.playTime);
    Open();
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(prefs.HasKey("Tip") ? std::optional<int32_t>(prefs.GetInt("Tip")) : std::nullopt, c.tipAfter);
    EXPECT_EQ(prefs.HasKey("Gift"), c.giftAfter);
    // What was marked shown is on the device at once, not only at the next pause or quit.
    if (!c.shown.empty()) {
      EXPECT_EQ(Prefs(data.path()).GetInt("Tip", -1), prefs.GetInt("Tip", -1));
      EXPECT_EQ(Prefs(data.path()).HasKey("Gift"), c.giftAfter);
    }
  }
}

TEST_F(EventManagerTest, EachMessageIsShownOnceAcrossVisitsAndTheGiftWaitsForAConnection) {
  test::TempDir data;
  Launch(data, 0);
  GiftConditions(false, 0, 1500);
  Open();
  EXPECT_EQ(Shown(), std::vector<std::string>{"Tip_0"});
  test::RunFrames(30);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Tip_0"}) << "the manager acts only when it starts";

  Open();  // second visit without a connection: nothing, and the gift is still owed
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(Engine::Get().prefs().HasKey("Gift"));

  DeviceInfo::Get().SetNetworkOverride(1);
  Open();
  EXPECT_EQ(Shown(), std::vector<std::string>{"Gift"});
  Open();
  EXPECT_TRUE(Shown().empty()) << "a shown gift is never offered again";
  EXPECT_EQ(Engine::Get().prefs().GetInt("Tip"), 1);
}

}  // namespace
}  // namespace hr
