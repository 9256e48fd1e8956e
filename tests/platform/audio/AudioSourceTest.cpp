// Playback through the mixer: pitch resampling, volume, loop and one-shot ends, pause, the null
// device's clock.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/GameObject.h"
#include "platform/scene/LayoutError.h"
#include "platform/scene/LayoutLoader.h"
#include "platform/scene/Resources.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

constexpr float kTwoPi = 6.2831853f;

// A sine of `hz` lasting `seconds` at amplitude `amp`.
AudioClip* SineClip(float hz, float seconds, float amp = 0.5f) {
  std::vector<float> s(static_cast<size_t>(seconds * kAudioRate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = amp * std::sin(kTwoPi * hz * static_cast<float>(i) / kAudioRate);
  return static_cast<AudioClip*>(
      Engine::Get().resources().Add(AudioClip::kAssetKind, "TestSine", std::make_unique<AudioClip>(std::move(s))));
}

struct Stats {
  double hz;   // from sign changes
  double rms;
};
Stats Measure(const std::vector<float>& s) {
  int crossings = 0;
  double sq = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    crossings += (s[i] >= 0) != (s[i - 1] >= 0);
    sq += s[i] * s[i];
  }
  return {crossings / 2.0 / (static_cast<double>(s.size()) / kAudioRate), std::sqrt(sq / s.size())};
}

std::vector<float> Listen(float seconds) {
  std::vector<float> out(static_cast<size_t>(seconds * kAudioRate));
  Mixer::Get().Render(out.data(), static_cast<int>(out.size()));
  return out;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::FreshEngine(data.path());
    source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  }
  test::TempDir data;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PitchScalesFrequencyAndLengthVolumeScalesLevel) {
  source->clip = SineClip(441, 2.0f);
  source->Play();
  Stats base = Measure(Listen(0.5f));
  EXPECT_NEAR(base.hz, 441, 3);
  EXPECT_NEAR(base.rms, 0.5 / std::sqrt(2.0), 0.01);

  source->pitch = 2;
  source->volume = 0.5f;
  Listen(0.05f);  // the volume ramp settles within a block
  Stats up = Measure(Listen(0.4f));
  EXPECT_NEAR(up.hz, 882, 5);
  EXPECT_NEAR(up.rms, base.rms / 2, 0.01);

  // 0.55 s of clip at pitch 1, then 0.9 s at pitch 2 -> 2.35 s of clip: past its 2 s end.
  Listen(0.5f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotEndsButLoopWraps) {
  AudioClip* clip = SineClip(441, 0.1f);
  source->clip = clip;
  source->Play();
  Listen(0.15f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Measure(Listen(0.1f)).rms, 0);

  source->loop = true;
  source->Play();
  Listen(0.25f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.05f, 0.002f);
  Stats s = Measure(Listen(0.3f));
  EXPECT_NEAR(s.hz, 441, 4);  // no gap at the wrap
  EXPECT_GT(s.rms, 0.3);

  // PlayOneShot sounds over the loop and leaves isPlaying to the clip.
  source->Stop();
  source->PlayOneShot(clip, 0.5f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_GT(Measure(Listen(0.05f)).rms, 0.1);
  Listen(0.1f);
  EXPECT_EQ(Measure(Listen(0.05f)).rms, 0);
}

TEST_F(AudioSourceTest, PauseHoldsPositionStopRewinds) {
  source->clip = SineClip(441, 1.0f);
  source->Play();
  Listen(0.2f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Measure(Listen(0.2f)).rms, 0);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.2f, 0.001f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
  // Pitch 0 (an engine switched off) is silent and holds still, without a DC step.
  source->Play();
  source->pitch = 0;
  Listen(0.05f);
  EXPECT_LT(Measure(Listen(0.1f)).rms, 1e-6);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_LT(source->time(), 0.05f);
}

// A held control repeats its input: the running sound goes on from where it is, off rewinds it.
TEST_F(AudioSourceTest, PlayWhileStartsOnceAndStops) {
  source->clip = SineClip(441, 1.0f);
  source->PlayWhile(true);
  Listen(0.2f);
  source->PlayWhile(true);
  EXPECT_NEAR(source->time(), 0.2f, 0.001f) << "not restarted";
  source->PlayWhile(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, NullDeviceEndsClipsOnTheEngineClock) {
  ASSERT_FALSE(Mixer::Get().HasDevice());
  source->clip = SineClip(441, 0.5f);
  source->Play();
  test::RunSeconds(0.45);
  EXPECT_TRUE(source->isPlaying());
  test::RunSeconds(0.1);
  EXPECT_FALSE(source->isPlaying());

  source->pitch = 2;
  source->Play();
  test::RunSeconds(0.2);
  EXPECT_TRUE(source->isPlaying());
  test::RunSeconds(0.1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakeRestarts) {
  source->clip = SineClip(441, 1.0f);
  source->playOnAwake = true;
  source->gameObject().SetActive(false);
  source->gameObject().SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  test::RunSeconds(0.3);
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->gameObject().SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_LT(source->time(), 0.05f);
  // A destroyed source leaves the mix.
  size_t before = Mixer::Get().SourceCount();
  Engine::Get().RequestDestroy(&source->gameObject());
  Engine::Get().ProcessDestroys();
  EXPECT_EQ(Mixer::Get().SourceCount(), before - 1);
}

TEST_F(AudioSourceTest, LoudMixStaysBelowFullScale) {
  AudioClip* clip = SineClip(441, 1.0f, 0.9f);
  std::vector<AudioSource*> many{source};
  for (int i = 0; i < 7; ++i) many.push_back(GameObject::Create("s")->AddComponent<AudioSource>());
  for (AudioSource* s : many) {
    s->clip = clip;
    s->Play();
  }
  float peak = 0;
  for (float v : Listen(0.2f)) peak = std::max(peak, std::fabs(v));
  EXPECT_GT(peak, 0.9f);
  EXPECT_LT(peak, 1.0f);
}

// Layouts name clips by resource name; a missing one is a load error naming the field.
TEST_F(AudioSourceTest, LayoutNamesClips) {
  auto obj = LayoutLoader::LoadObject("Speaker.json", R"({"name": "Speaker", "components": [
      {"type": "AudioSource", "clip": "EngineLoop", "loop": true, "playOnAwake": true, "pitch": 0.6}]})");
  GameObject* raw = obj.get();
  Engine::Get().AttachRoot(std::move(obj));
  auto* s = raw->GetComponent<AudioSource>();
  ASSERT_NE(s->clip, nullptr);
  EXPECT_EQ(s->clip->name(), "EngineLoop");
  EXPECT_TRUE(s->isPlaying());
  EXPECT_GT(Measure(Listen(0.2f)).rms, 0.05);
  try {
    LayoutLoader::LoadObject("Speaker.json", R"({"name": "Speaker", "components": [{"type": "AudioSource", "clip": "Nope"}]})");
    ADD_FAILURE() << "a missing clip loaded";
  } catch (const LayoutError& e) {
    EXPECT_NE(std::string(e.what()).find("clip"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Nope"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace hr
