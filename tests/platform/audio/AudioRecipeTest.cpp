// Recipes: mistakes named by file and field, every shipped sound loads clean, loops without clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// Loads sound recipes through the engine's resources and checks the errors of bad ones and the
// samples of good ones. Clip is the strict route, where a bad recipe throws; the plain Load gives
// null and logs instead, and the first test covers both. Clip asks the current engine, so a test
// has to call FreshEngine before it. Tests with their own recipes write them first and pass that
// folder along, while those on shipped sounds pass only a data folder.
AudioClip* Clip(const std::string& name) {
  return static_cast<AudioClip*>(Engine::Get().resources().LoadOrThrow(AudioClip::kAssetKind, name));
}

TEST(AudioRecipeTest, MistakesNameFileAndField) {
  struct Case {
    const char* recipe;
    const char* message;  // after "<file>: "
  };
  const std::string osc = R"("osc": [{"wave": "sine"}])";
  const Case cases[] = {
      {R"({"layers": [{"osc": [{"wave": "sine"}], "filtr": {}}]})", "layers[0].filtr: unknown field"},
      {R"({"layers": [{"osc": [{"wave": "organ"}]}]})", "layers[0].osc[0].wave: expected one of sine, square"},
      {R"({"layers": [{"osc": [{"wave": "sine"}], "filter": {"q": 50}}]})", "layers[0].filter.q: out of range"},
      {R"({"layers": [{"osc": [{"wave": "sine"}], "note": "H4"}]})", "layers[0].note: expected a note name"},
      {R"({"layers": [{"osc": [{"wave": "sine"}], "amp": {"points": [[0.2, 1], [0.1, 0]]}}]})",
       "layers[0].amp.points[1]: times must not go back"},
      {R"({"layers": [{"osc": [{"wave": "sine"}]}, {"gain": 1}]})", "layers[1]: a voice needs \"osc\" or \"noise\""},
      {R"({"loop": true, "layers": [{"osc": [{"wave": "sine"}]}]})", "length: a loop needs a length above 0"},
      {R"({"layers": []})", "layers: expected a list of one or more layers"},
      {R"({"music": {"instruments": {"a": {"osc": [{}]}}, "tracks": [{"instrument": "b", "pattern": "x"}]}})",
       "music.tracks[0].instrument: no instrument named \"b\""},
      {R"({"music": {"instruments": {"a": {"osc": [{}]}}, "tracks": [{"instrument": "a", "pattern": "x.y"}]}})",
       "music.tracks[0].pattern: use only the characters"},
      {R"({"music": {"chords": ["I", "IX"], "instruments": {"a": {"osc": [{}]}}, "tracks": [{"instrument": "a", "pattern": "x"}]}})",
       "music.chords[1]: expected a chord"},
      {R"({"music": {"key": "H", "instruments": {"a": {"osc": [{}]}}, "tracks": [{"instrument": "a", "pattern": "x"}]}})",
       "music.key: expected a key"},
      {R"({"layers": [)", "not valid JSON"},
  };
  test::TempDir data, assets;
  for (const Case& c : cases) {
    assets.Write("audio/Bad.json", c.recipe);
    // Every case overwrites the same Bad.json, so a new engine is started to load the new text
    // without anything kept from the case before.
    test::FreshEngine(data.path(), assets.path());
    const std::string file = Engine::Get().resources().PathOf(AudioClip::kAssetKind, "Bad");
    try {
      Clip("Bad");
      // A non-fatal failure, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.recipe;
    } catch (const std::runtime_error& e) {
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // prefix test. The message may go on after the expected part, for example with the rest of
      // the allowed wave names.
      EXPECT_EQ(std::string(e.what()).rfind(file + ": " + c.message, 0), 0u) << e.what();
    }
    // Looked up in play, a broken clip is none and its error is logged.
    test::FreshEngine(data.path(), assets.path());
    EXPECT_EQ(Engine::Get().resources().Load<AudioClip>("Bad"), nullptr);
    // Fatal, because back() on an empty log would be undefined.
    ASSERT_FALSE(Log::Lines().empty());
    EXPECT_NE(Log::Lines().back().find(c.message), std::string::npos);
  }
}

TEST(AudioRecipeTest, NoteRecipeRendersItsPitchLengthAndPeak) {
  test::TempDir data, assets;
  assets.Write("audio/A4.json", R"({"length": 0.5, "peak": 0.5, "layers": [{"osc": [{"wave": "sine"}], "note": "A4",
      "duration": 0.5, "amp": {"attack": 0.01, "sustain": 1, "release": 0.01}}]})");
  test::FreshEngine(data.path(), assets.path());
  AudioClip* a = Clip("A4");
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->streamed());
  EXPECT_NEAR(a->length(), 0.5f, 1e-4f);
  int crossings = 0;
  float peak = 0;
  const auto& s = a->samples();
  for (size_t i = 1; i < s.size(); ++i) {
    // Counts sign changes, with zero taken as positive, so a sample of exactly zero isn't counted
    // twice.
    crossings += (s[i] >= 0) != (s[i - 1] >= 0);
    peak = std::max(peak, std::fabs(s[i]));
  }
  // A cycle has two sign changes: 440 Hz over 0.5 s is 220 cycles or about 440 changes, and 440 /
  // 2 / 0.5 gives 440. One miscounted change shifts the result by 1 Hz, so the tolerance allows
  // three at the faded ends.
  EXPECT_NEAR(crossings / 2.0 / 0.5, 440, 3);
  EXPECT_NEAR(peak, 0.5f, 1e-4f);
}

// Every sound the game ships: present, loads, peaks below full scale, no DC offset.
TEST(AudioRecipeTest, ShippedSoundsLoadClean) {
  test::TempDir data;
  test::FreshEngine(data.path());
  const char* required[] = {"Click", "Beep", "Notice", "Coin", "EngineStart", "EngineLoop", "Horn", "AirBrake",
                            "Hydraulic", "Crane", "Blinker", "Coupled", "Gravel", "Toll", "Wind"};
  auto names = Engine::Get().resources().List(AudioClip::kAssetKind);
  for (const char* r : required) EXPECT_NE(std::find(names.begin(), names.end(), r), names.end()) << r;
  for (const std::string& n : names) {
    AudioClip* c = nullptr;
    ASSERT_NO_THROW(c = Clip(n)) << n;
    ASSERT_NE(c, nullptr) << n;
    EXPECT_GT(c->length(), 0) << n;
    // Streamed clips keep samples() empty, so the mean below would divide by zero.
    if (c->streamed()) continue;  // music is checked by playing it
    double sum = 0;
    float peak = 0;
    for (float v : c->samples()) {
      sum += v;
      peak = std::max(peak, std::fabs(v));
    }
    EXPECT_LT(peak, 1.0f) << n;
    // The mean of a wave centred on zero is near zero; a larger one is a constant offset, which
    // would thump at start and stop.
    EXPECT_LT(std::fabs(sum / c->samples().size()), 0.005) << n;
  }
}

// A click at a loop point is a jump far larger than any step inside the sound.
TEST(AudioRecipeTest, LoopsRunOnAcrossTheirEnd) {
  test::TempDir data, assets;
  test::FreshEngine(data.path());
  for (const char* name : {"EngineLoop", "Hydraulic", "Crane", "Wind"}) {
    const auto& s = Clip(name)->samples();
    ASSERT_GT(s.size(), 2u);
    float maxStep = 0;
    for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 1]));
    // On a loop the first sample follows the last, so their difference is the step heard at the
    // wrap. It may be no larger than the steps the sound already makes.
    EXPECT_LE(std::fabs(s.front() - s.back()), maxStep) << name;
  }
  // 97.3 Hz in 0.1013 s is 9.86 cycles: cut as it stands, the wrap would jump by about 0.8.
  assets.Write("audio/Loop.json", R"({"loop": true, "length": 0.1013, "crossfade": 0.02, "peak": 0.8,
      "layers": [{"osc": [{"wave": "sine"}], "hz": 97.3, "amp": {"sustain": 1}}]})");
  test::FreshEngine(data.path(), assets.path());
  const auto& s = Clip("Loop")->samples();
  float maxStep = 0;
  for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 1]));
  // An absolute limit is needed as well: a jump inside the clip would raise maxStep and let the
  // next check pass. A 97.3 Hz sine at level 0.8 moves by at most 2 * pi * 97.3 * 0.8, about 489
  // per second, which would be some 0.011 per sample at 44.1 kHz.
  EXPECT_LT(maxStep, 0.02f);
  EXPECT_LE(std::fabs(s.front() - s.back()), maxStep);
}

}  // namespace
}  // namespace hr
