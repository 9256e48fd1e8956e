// The music player: track order, the 90 s change spacing, volume by scene, a missing track, and
// the shipped player with its ten tracks.
#include <gtest/gtest.h>

#include <string>

#include "frontend/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "state/GamePlay.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write("settings.json", R"({"scenes": ["Start", "Garage", "Route"]})");
    assets.Write("scenes/Start.json", R"({"objects": [{"name": "Music", "template": "SoundManager"}]})");
    assets.Write("scenes/Garage.json", R"({"objects": []})");
    assets.Write("scenes/Route.json", R"({"objects": []})");
    std::string sm;
    ASSERT_TRUE(ReadTextFile(std::string(HR_TEST_DIR) + "/../assets/templates/SoundManager.json", sm));
    assets.Write("templates/SoundManager.json", sm);
    // Short stand-ins for the ten tracks (a 1 s hum each, looped by the player).
    for (int i = 0; i < 10; ++i)
      if (i != missing)
        assets.Write("audio/Music_" + std::to_string(i) + ".json",
                     R"({"length": 1, "loop": true, "layers": [{"osc": [{"wave": "sine"}], "hz": )" +
                         std::to_string(200 + 20 * i) + R"(, "amp": {"sustain": 1}}]})");
    test::FreshEngine(data.path(), assets.path());
    ASSERT_TRUE(Engine::Get().scenes().LoadNow("Start"));
    test::RunFrames(1);  // Start
    manager = FindManager();
    ASSERT_NE(manager, nullptr);
  }

  SoundManager* FindManager() {
    for (auto& r : Engine::Get().roots())
      if (auto* m = r->GetComponent<SoundManager>()) return m;
    return nullptr;
  }
  // As the game switches scenes: the scene number first, then the load.
  void Enter(const std::string& scene, int32_t sceneId) {
    GamePlay::SceneID = sceneId;
    ASSERT_TRUE(Engine::Get().scenes().LoadNow(scene));
    test::RunFrames(1);
  }
  std::string Playing() {
    AudioSource* s = manager->soundAudioSource.get();
    return s && s->isPlaying() && s->clip ? s->clip->name() : "";
  }
  void Wait(double seconds) { test::RunSeconds(seconds, 0.1f); }

  int missing = -1;
  test::TempDir data, assets;
  SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, FirstChangeStartsRandomTrackThenTracksFollowInOrder) {
  EXPECT_GE(manager->ClipID, 0);
  EXPECT_LT(manager->ClipID, 10);
  EXPECT_EQ(Playing(), "");  // nothing until start-up ends
  manager->ClipID = 7;
  const char* expected[] = {"Music_7", "Music_8", "Music_9", "Music_0", "Music_1"};
  for (const char* name : expected) {
    Enter("Garage", 0);
    EXPECT_EQ(Playing(), name);
    EXPECT_EQ(FindManager(), manager);  // the same object across loads
    Wait(95);
  }
  EXPECT_EQ(manager->ClipID, 2);
}

TEST_F(SoundManagerTest, ChangesOnlyAfterSpacingAndSetsVolumeByScene) {
  manager->ClipID = 4;
  Enter("Garage", 0);
  ASSERT_EQ(Playing(), "Music_4");
  struct Case {
    double wait;        // s since the previous load
    const char* scene;
    int32_t sceneId;
    const char* track;  // playing afterwards
    float volume;
  };
  const Case cases[] = {
      {60, "Route", 2, "Music_4", 0.3f},   // 60 s after the track started: the track stays
      {35, "Garage", 0, "Music_5", 1.0f},  // 95 s: the next track
      {30, "Route", 3, "Music_5", 0.3f},   // a yard
      {30, "Route", 4, "Music_5", 0.3f},
      {20, "Garage", 1, "Music_5", 1.0f},  // the map, 80 s in
      {15, "Route", 2, "Music_6", 0.3f},   // 95 s: a new track at the road's volume
  };
  for (const Case& c : cases) {
    Wait(c.wait);
    Enter(c.scene, c.sceneId);
    EXPECT_EQ(Playing(), c.track) << c.scene << " after " << c.wait;
    EXPECT_FLOAT_EQ(manager->soundAudioSource->volume, c.volume) << c.scene << " after " << c.wait;
  }
}

class SoundManagerMissingTrackTest : public SoundManagerTest {
 protected:
  void SetUp() override {
    missing = 3;
    SoundManagerTest::SetUp();
  }
};

TEST_F(SoundManagerMissingTrackTest, MissingTrackStopsMusicAndLeavesRoutineWaiting) {
  manager->ClipID = 2;
  Enter("Garage", 0);
  ASSERT_EQ(Playing(), "Music_2");
  Wait(95);
  Enter("Garage", 0);
  EXPECT_EQ(Playing(), "");  // stopped, waiting for "Music_3"
  EXPECT_EQ(manager->ClipID, 3);
  EXPECT_EQ(manager->RunningRoutineCount(), 1u);

  // The waiting routine holds the empty reference it got: a clip added now is not picked up.
  std::vector<float> hum(kAudioRate, 0.1f);
  Engine::Get().resources().Add(AudioClip::kAssetKind, "Music_3", std::make_unique<AudioClip>(std::move(hum)));
  Wait(1);
  EXPECT_EQ(Playing(), "");
  // The next change looks the name up afresh.
  Wait(95);
  Enter("Route", 2);
  EXPECT_EQ(Playing(), "Music_3");
  EXPECT_EQ(manager->ClipID, 4);
}

// The shipped player with the shipped tracks: all ten play in turn, each generated block by block
// while it plays rather than held whole, and looped until the next change.
TEST(SoundManagerShippedTest, PlaysTheTenTracksEachGeneratedWhileItPlays) {
  test::TempDir data;
  test::FreshEngine(data.path());
  auto* music = Engine::Get().resources().Load<Template>("SoundManager");
  ASSERT_NE(music, nullptr);
  auto* manager = music->Instantiate()->GetComponent<SoundManager>();
  ASSERT_NE(manager, nullptr);
  test::RunFrames(1);  // Start
  manager->ClipID = 6;
  std::vector<float> block(kAudioBlock);
  for (int i = 0; i < 10; ++i) {
    const std::string name = "Music_" + std::to_string((6 + i) % 10);
    manager->TriggerTime = 0;  // as if the 90 s had passed
    Engine::Get().scenes().sceneLoaded.Raise("Garage");
    AudioSource* s = manager->soundAudioSource.get();
    ASSERT_TRUE(s && s->clip && s->isPlaying()) << name;
    EXPECT_EQ(s->clip->name(), name);
    EXPECT_TRUE(s->loop) << name;
    EXPECT_TRUE(s->clip->streamed()) << name;
    EXPECT_TRUE(s->clip->samples().empty()) << name;
    for (int b = 0; b < 8; ++b) Mixer::Get().Render(block.data(), kAudioBlock);
    EXPECT_TRUE(s->isPlaying()) << name;
    EXPECT_GT(s->clip->length(), 60.0f) << name;
    EXPECT_LT(s->StreamBufferBytes(), static_cast<size_t>(s->clip->frames()) * sizeof(float) / 50) << name;
  }
}

}  // namespace
}  // namespace hr
