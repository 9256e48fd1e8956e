// Music: streamed in blocks, clean levels, distinct tracks, melodies inside the key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/MusicScore.h"
#include "platform/audio/MusicStream.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Resources.h"
#include "support/TestEngine.h"

namespace hr {
namespace {

// Renders the numbered music tracks, and one small test tune, without a sound device and measures
// what comes out. Two routes are used: through an AudioSource and the mixer, where buffering and
// pitch matter, and straight from a clip's stream through Render, where only the notes and levels
// do. BandProfile reduces a rendering to a spectrum that can be compared between tracks. The
// melody test listens to the notes as the stream produces them instead of analysing the sound.
AudioClip* Track(int n) {
  return static_cast<AudioClip*>(
      Engine::Get().resources().LoadOrThrow(AudioClip::kAssetKind, "Music_" + std::to_string(n)));
}

// Reads block by block until the time is filled or the stream ends, so the result can be shorter
// than asked. A caller that has set up its own stream passes it as `into` and keeps ownership;
// otherwise a new one is opened and lives for this call.
std::vector<float> Render(const AudioClip& clip, float seconds, MusicStream* into = nullptr) {
  std::unique_ptr<ClipStream> own;
  ClipStream* s = into;
  if (!s) {
    own = clip.OpenStream();
    s = own.get();
  }
  std::vector<float> out(static_cast<size_t>(seconds * kAudioRate));
  size_t at = 0;
  while (at < out.size()) {
    int n = s->Read(out.data() + at, static_cast<int>(std::min<size_t>(kAudioBlock, out.size() - at)));
    if (n == 0) break;
    at += static_cast<size_t>(n);
  }
  out.resize(at);
  return out;
}

// Energy in 16 octave-spaced bands from 40 Hz up, averaged over 4096-sample frames, normalised.
std::vector<double> BandProfile(const std::vector<float>& s) {
  constexpr size_t kN = 4096;
  std::vector<double> bands(16, 0.0);
  // A tail shorter than a frame is left out. Input without one full frame, or pure silence, leaves
  // the total at 0 and the result undefined, so callers must pass real sound.
  for (size_t at = 0; at + kN <= s.size(); at += kN) {
    std::vector<std::complex<double>> x(kN);
    // The Hann window fades each frame to zero at its ends; a hard cut would smear energy into
    // other bands.
    for (size_t i = 0; i < kN; ++i) x[i] = s[at + i] * (0.5 - 0.5 * std::cos(2 * M_PI * i / kN));
    // Puts the samples in bit-reversed order, with j running as the reversal of i. Swapping only
    // when i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < kN; ++i) {  // iterative radix-2 FFT
      size_t bit = kN >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= kN; len <<= 1) {
      std::complex<double> w = std::polar(1.0, -2 * M_PI / len);
      for (size_t i = 0; i < kN; i += len) {
        std::complex<double> v = 1;
        for (size_t k = 0; k < len / 2; ++k, v *= w) {
          // Both values are copied before the writes, since the transform works in place.
          auto a = x[i + k], b = x[i + k + len / 2] * v;
          x[i + k] = a + b;
          x[i + k + len / 2] = a - b;
        }
      }
    }
    // Bin 0 is the constant offset and would need the logarithm of zero; bins from kN / 2 up
    // mirror the lower ones for real input.
    for (size_t k = 1; k < kN / 2; ++k) {
      double hz = static_cast<double>(k) * kAudioRate / kN;
      // 80 Hz gives 2 * log2(2) = 2, so band 2. Below 40 Hz the result is negative and from 10240
      // Hz it is 16 or more; both are dropped.
      int band = static_cast<int>(std::floor(2 * std::log2(hz / 40)));  // half-octave bands
      if (band >= 0 && band < 16) bands[static_cast<size_t>(band)] += std::norm(x[k]);
    }
  }
  double total = 0;
  // The logarithm keeps a few loud bands from hiding the rest. Each band is replaced first and
  // then added to the total.
  for (double& b : bands) total += b = std::log10(1 + b);
  for (double& b : bands) b /= total;
  return bands;
}

TEST(MusicTest, StreamingKeepsOneBlockNotTheTrack) {
  test::TempDir data;
  test::FreshEngine(data.path());
  AudioClip* clip = Track(0);
  EXPECT_TRUE(clip->streamed());
  EXPECT_TRUE(clip->samples().empty());
  auto* source = GameObject::Create("music")->AddComponent<AudioSource>();
  source->clip = clip;
  source->Play();
  std::vector<float> block(kAudioBlock);
  for (int i = 0; i < 8; ++i) Mixer::Get().Render(block.data(), kAudioBlock);
  // Taken after eight blocks, when the buffers have reached their working size; after 30 more
  // seconds it must be unchanged.
  const size_t early = source->StreamBufferBytes();
  for (int i = 0; i < 30 * kAudioRate / kAudioBlock; ++i) Mixer::Get().Render(block.data(), kAudioBlock);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->StreamBufferBytes(), early);
  // The whole track would be clip->frames() floats (about 19 MB); a block and the effect lines
  // are a small fraction of that.
  EXPECT_LT(early, static_cast<size_t>(clip->frames()) * sizeof(float) / 50);
}

// A streamed piece through a source: pitch 2 plays it in half the time, an octave up.
TEST(MusicTest, PitchedStreamPlaysFasterAndHigher) {
  test::TempDir data, assets;
  assets.Write("audio/Tune.json", R"({"music": {"tempo": 120, "bars": 2, "instruments": {"tone": {"osc": [{"wave": "sine"}],
      "amp": {"attack": 0.01, "sustain": 1, "release": 0.01}}},
      "tracks": [{"type": "notes", "instrument": "tone", "octave": 4, "pattern": "1---------------", "legato": 1}]}})");
  test::FreshEngine(data.path(), assets.path());
  auto* source = GameObject::Create("music")->AddComponent<AudioSource>();
  source->clip = Engine::Get().resources().Load<AudioClip>("Tune");
  ASSERT_NE(source->clip, nullptr);
  // Two bars of four beats at 120 beats a minute: 8 * 0.5 s = 4 s.
  EXPECT_NEAR(source->clip->length(), 4.0f, 1e-3f);
  source->pitch = 2;
  source->Play();
  std::vector<float> out(kAudioRate / 2);
  Mixer::Get().Render(out.data(), static_cast<int>(out.size()));
  int crossings = 0;
  // Skips the first 0.1 s with the attack, which leaves the 0.4 s used as divisor below.
  for (size_t i = kAudioRate / 10; i < out.size(); ++i) crossings += (out[i] >= 0) != (out[i - 1] >= 0);
  EXPECT_NEAR(crossings / 2.0 / 0.4, 2 * 523.25, 6);  // the root C5 (roots sit from E up), an octave up
  // At pitch 2 the 4 s tune lasts 2 s. With 0.5 s already rendered, this reaches 1.9 s, still
  // playing, and the next run reaches 2.1 s, past the end.
  test::RunSeconds(1.4);
  EXPECT_TRUE(source->isPlaying());
  test::RunSeconds(0.2);
  EXPECT_FALSE(source->isPlaying());
}

TEST(MusicTest, TracksAreCleanAndDistinct) {
  test::TempDir data;
  test::FreshEngine(data.path());
  std::vector<std::vector<double>> profiles;
  for (int n = 0; n < 10; ++n) {
    AudioClip* clip = Track(n);
    SCOPED_TRACE("Music_" + std::to_string(n));
    EXPECT_GE(clip->length(), 60.0f);
    EXPECT_LE(clip->length(), 120.0f);
    std::vector<float> s = Render(*clip, 24);
    s.erase(s.begin(), s.begin() + 8 * kAudioRate);  // past the intro
    double sum = 0, sq = 0;
    float peak = 0;
    for (float v : s) {
      sum += v;
      sq += v * v;
      peak = std::max(peak, std::fabs(v));
    }
    double rms = std::sqrt(sq / s.size());
    EXPECT_LT(peak, 1.0f);
    EXPECT_GT(rms, 0.04);
    EXPECT_LT(rms, 0.35);
    EXPECT_LT(std::fabs(sum / s.size()), 0.002);
    profiles.push_back(BandProfile(s));
  }
  for (size_t a = 0; a < profiles.size(); ++a)
    for (size_t b = a + 1; b < profiles.size(); ++b) {
      double d = 0;
      // Profiles each sum to 1, so the distance runs from 0 for equal spectra to 2 for ones that
      // share no band.
      for (size_t k = 0; k < profiles[a].size(); ++k) d += std::fabs(profiles[a][k] - profiles[b][k]);
      EXPECT_GT(d, 0.02) << "Music_" << a << " and Music_" << b << " sound alike";
    }
}

// Generated melodies stay in the key's scale and land on chord tones at the start of each bar.
TEST(MusicTest, MelodiesKeepToScaleAndChords) {
  test::TempDir data;
  test::FreshEngine(data.path());
  for (int n = 0; n < 10; ++n) {
    AudioClip* clip = Track(n);
    const MusicSpec& m = *clip->music();
    std::set<int> scale;
    for (int d : m.scale) scale.insert((m.key + d) % 12);
    // The clip keeps ownership of the score, so the deleter does nothing and the clip must outlive
    // the stream.
    MusicStream stream(std::shared_ptr<const MusicSpec>(clip->music(), [](const MusicSpec*) {}));
    int notes = 0, barStarts = 0;
    std::set<int> pitches;
    stream.SetNoteListener([&](int track, int64_t step, float hz) {
      if (m.tracks[static_cast<size_t>(track)].type != MusicTrack::Type::Melody) return;
      // Turns frequency into a note number: 440 Hz gives 69 and 880 Hz gives 81. Rounding absorbs
      // small float errors.
      int midi = static_cast<int>(std::lround(69 + 12 * std::log2(hz / 440)));
      int pc = midi % 12;
      ++notes;
      pitches.insert(midi);
      EXPECT_TRUE(scale.count(pc)) << "Music_" << n << " step " << step;
      if (step % m.StepsPerBar() != 0) return;
      ++barStarts;
      const int64_t perChord = static_cast<int64_t>(m.chordBeats) * m.stepsPerBeat;
      // Chords repeat in a cycle. With 4 beats a chord and 4 steps a beat, step 32 falls in chord
      // 32 / 16 = 2, and four chords start over at step 64.
      const ChordSpec& c = m.chords[static_cast<size_t>((step / perChord) % static_cast<int64_t>(m.chords.size()))];
      std::set<int> tones;
      // Stacks every second scale note on the chord's degree: degree 4 takes scale positions 4, 6
      // and 1, and a seventh adds 3. The modulo relies on a seven-note scale.
      for (int k = 0; k < (c.seventh ? 4 : 3); ++k) tones.insert((m.key + m.scale[(c.degree + 2 * k) % 7]) % 12);
      EXPECT_TRUE(tones.count(pc)) << "Music_" << n << " bar " << step / m.StepsPerBar();
    });
    Render(*clip, 60, &stream);
    // The checks in the listener run only when notes arrive, so these minimums keep a silent
    // melody from passing.
    EXPECT_GT(notes, 40) << "Music_" << n;
    EXPECT_GT(barStarts, 8) << "Music_" << n;
    EXPECT_GE(pitches.size(), 5u) << "Music_" << n;  // a tune, not a drone
  }
}

}  // namespace
}  // namespace hr
