/*
 * Turns a music spec into mono samples on demand. Read walks the piece chunk by chunk: it triggers
 * the steps that are due, which start voices in the shared slots, then RenderChunk mixes those
 * voices through the effects, fade and high-pass. Chunks end at step boundaries, so notes begin on
 * their exact frame. Voices, effects and filter memory carry over from chunk to chunk, so the
 * stream runs forward only. Melodies come from a generator seeded per track, while loudness
 * variation draws from one shared sequence.
 */
#include "platform/audio/MusicStream.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioFormat.h"

namespace hr {

// Kept as a double: rounding one step would add up over a long piece. At tempo 120 with 4 steps
// per beat a step lasts 60 / 120 / 4 = 0.125 s.
double MusicSpec::FramesPerStep() const { return kAudioRate * 60.0 / tempo / stepsPerBeat; }
int64_t MusicSpec::TotalFrames() const {
  return static_cast<int64_t>(std::llround(FramesPerStep() * StepsPerBar() * bars));
}

namespace {
// Equal temperament around note 69 = 440 Hz: 12 notes down halves it, so 57 gives 220 Hz.
float MidiHz(int midi) { return 440.0f * std::exp2((midi - 69) / 12.0f); }

// A small deterministic generator for melody periods (independent of the shared Random, so a
// track always sounds the same).
struct Lcg {
  uint32_t s;
  explicit Lcg(uint32_t seed) : s(seed * 747796405u + 2891336453u) {}
  uint32_t Next() {
    s = s * 1664525u + 1013904223u;
    // Only the returned copy is scrambled; the state keeps the plain linear sequence, whose low
    // bits alone would be too regular for the modulo in Range.
    uint32_t x = s;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    return x;
  }
  // 24 bits fit a float exactly, so the result stays below 1.
  float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
  // Both ends are included. Needs hi >= lo, as hi = lo - 1 would divide by zero.
  int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }
};

bool IsChordTone(int degree, const ChordSpec& c) {
  // The second modulo brings negative differences into 0..6: degree 1 against a chord on 4 gives
  // -3, then 4, the chord's fifth.
  int rel = ((degree - c.degree) % 7 + 7) % 7;
  return rel == 0 || rel == 2 || rel == 4 || (c.seventh && rel == 6);
}
}  // namespace

// spec_ is declared before the effects, so it is already set when they read it; the parameter
// itself has been moved from by then.
MusicStream::MusicStream(std::shared_ptr<const MusicSpec> spec)
    : spec_(std::move(spec)), echo_(spec_->echo), reverb_(spec_->reverb) {
  total_ = spec_->TotalFrames();
  framesPerStep_ = spec_->FramesPerStep();
  temp_.assign(kAudioBlock, 0.0f);
  dry_.assign(kAudioBlock, 0.0f);
  send_.assign(kAudioBlock, 0.0f);
  melody_.resize(spec_->tracks.size());
  // Four phrases of up to eight bars, with at most one note per step. Clearing the cache keeps
  // this capacity, so refilling it during playback needs no new buffer.
  const int periodSteps = 4 * 8 * spec_->StepsPerBar();  // room for the longest period
  for (size_t i = 0; i < melody_.size(); ++i)
    if (spec_->tracks[i].type == MusicTrack::Type::Melody) melody_[i].notes.reserve(static_cast<size_t>(periodSteps));
  nextStepFrame_ = 0;
}

size_t MusicStream::MemoryBytes() const {
  size_t bytes = sizeof(*this) + (temp_.capacity() + dry_.capacity() + send_.capacity()) * sizeof(float);
  for (const MelodyCache& m : melody_) bytes += m.notes.capacity() * sizeof(MelodyNote);
  // The effect lines are fixed at construction.
  bytes += static_cast<size_t>(std::clamp(spec_->echo.seconds, 0.0f, 2.0f) * kAudioRate) * sizeof(float);
  // The comb and all-pass lines hold 6269 samples together, rounded up here.
  if (reverb_.enabled()) bytes += 6300 * sizeof(float);
  return bytes;
}

int MusicStream::ActiveVoices() const {
  int n = 0;
  for (const Slot& s : slots_) n += s.voice.active();
  return n;
}

// Worked out from the step number, not added up, so rounding never accumulates. Odd steps come
// late by the swing share: with 5000 frames per step and swing 0.2, step 3 falls at 16000 and step
// 4 at 20000.
int64_t MusicStream::StepFrame(int64_t step) const {
  double t = step * framesPerStep_;
  if (step % 2 == 1) t += spec_->swing * framesPerStep_;
  return static_cast<int64_t>(std::llround(t));
}

// The progression repeats for the whole piece and must not be empty. With 4 beats per chord and 4
// steps per beat, step 37 uses entry 37 / 16 = 2.
ChordSpec MusicStream::ChordAt(int64_t step) const {
  int64_t per = static_cast<int64_t>(spec_->chordBeats) * spec_->stepsPerBeat;
  return spec_->chords[static_cast<size_t>((step / per) % static_cast<int64_t>(spec_->chords.size()))];
}

int MusicStream::Semis(int degree) const {
  // Division rounded down, so the scale index stays in 0..6 below the root too: degree -1 is
  // octave -1, index 6, which in a major scale is -12 + 11 = -1 semitone.
  int oct = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  return oct * 12 + spec_->scale[degree - oct * 7];
}

float MusicStream::Random01() {
  // This xorshift never leaves zero, so rng_ must start nonzero.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

float MusicStream::Velocity(const MusicTrack& t, float accent) {
  // Humanizing only takes loudness away: 0.2 scales by 0.8 to 1. A number is drawn even when it is
  // 0, so the order of Velocity calls decides what later notes get.
  return t.velocity * accent * (1 - t.humanize * Random01());
}

void MusicStream::Play(int track, float hz, float gate, float velocity, int delay) {
  // Reported when the step triggers, before any strum delay has passed.
  if (listener_) listener_(track, step_, hz);
  Slot* slot = nullptr;
  for (Slot& s : slots_)
    if (!s.voice.active()) {
      slot = &s;
      break;
    }
  if (!slot) {  // steal the oldest note
    slot = &slots_[0];
    for (Slot& s : slots_)
      if (s.voice.age() > slot->voice.age()) slot = &s;
  }
  const MusicTrack& t = spec_->tracks[static_cast<size_t>(track)];
  // The voice keeps a pointer to the instrument, which spec_ holds alive. A new seed per note
  // gives each its own noise.
  slot->voice.Start(spec_->instruments[static_cast<size_t>(t.instrument)], hz, gate, velocity, noteSeed_++);
  slot->track = track;
  slot->delay = delay;
}

void MusicStream::TriggerStep(int64_t step) {
  const int bar = static_cast<int>(step / spec_->StepsPerBar());
  for (size_t i = 0; i < spec_->tracks.size(); ++i) {
    const MusicTrack& t = spec_->tracks[i];
    // toBar is exclusive: 4 to 8 plays bars 4, 5, 6 and 7, counted from zero.
    if (bar < t.fromBar || bar >= t.toBar) continue;
    switch (t.type) {
      case MusicTrack::Type::Notes: PlayPattern(static_cast<int>(i), step); break;
      case MusicTrack::Type::Drums: PlayDrums(static_cast<int>(i), step); break;
      case MusicTrack::Type::Melody: PlayMelody(static_cast<int>(i), step); break;
    }
  }
}

const std::string& MusicStream::PatternAt(const MusicTrack& t, int64_t step, int64_t& at) const {
  const int spb = spec_->StepsPerBar();
  // The fill takes the last bar of each group: with fillEvery 4, bars 3, 7, 11 counted from zero.
  // It is read from the bar's start, while the pattern runs on from the start of the piece and so
  // need not fit a bar.
  const bool fill = t.fillEvery > 0 && (step / spb) % t.fillEvery == t.fillEvery - 1;
  at = fill ? step % spb : step;
  return fill ? t.fill : t.pattern;
}

void MusicStream::PlayDrums(int track, int64_t step) {
  const MusicTrack& t = spec_->tracks[static_cast<size_t>(track)];
  int64_t at = 0;
  const std::string& p = PatternAt(t, step, at);
  // The modulo needs a non-empty pattern, and a non-empty fill wherever fills are on.
  char c = p[static_cast<size_t>(at % static_cast<int64_t>(p.size()))];
  if (c == '.') return;
  // Short steps still hold the drum for 0.3 s, so a fast tempo does not cut its sound.
  float gate = std::max(0.3f, static_cast<float>(framesPerStep_ / kAudioRate));
  Play(track, MidiHz(36 + 12 * (t.octave - 2)), gate, Velocity(t, c == 'o' ? 0.5f : 1.0f), 0);
}

void MusicStream::PlayPattern(int track, int64_t step) {
  const MusicTrack& t = spec_->tracks[static_cast<size_t>(track)];
  int64_t at = 0;
  const std::string& p = PatternAt(t, step, at);
  const size_t n = p.size();
  char c = p[static_cast<size_t>(at % static_cast<int64_t>(n))];
  if (c == '.' || c == '-') return;
  // Each '-' after the note holds it one step longer, wrapping past the pattern's end: \"x--.\"
  // lasts 3 steps. Stopping at n keeps a pattern of one note and dashes from looping forever.
  int length = 1;
  while (length < static_cast<int>(n) && p[static_cast<size_t>((at + length) % static_cast<int64_t>(n))] == '-') ++length;
  const float gate = static_cast<float>(length * framesPerStep_ / kAudioRate) * t.legato;
  const ChordSpec chord = ChordAt(step);
  const float accent = step % spec_->stepsPerBeat == 0 ? 1.0f : 0.85f;
  const int base = 12 * (t.octave + 1);
  if (c == 'x') {
    // The whole chord, each tone folded into one octave from F: smooth voice leading for free.
    int tones = chord.seventh ? 4 : 3;
    // The window is 12 notes from base + 5. In octave 4, key 0, a major triad on the root becomes
    // 67, 72, 76 instead of 60, 64, 67.
    int low = base + 5;
    std::array<int, 4> midi{};
    for (int k = 0; k < tones; ++k) {
      int m = spec_->key + Semis(chord.degree + 2 * k);
      midi[static_cast<size_t>(k)] = low + ((m - low) % 12 + 12) % 12;
    }
    // Ascending order makes the strum below run from the lowest tone up.
    std::sort(midi.begin(), midi.begin() + tones);
    for (int k = 0; k < tones; ++k)
      Play(track, MidiHz(midi[static_cast<size_t>(k)]), gate, Velocity(t, accent) * 0.8f,
           static_cast<int>(k * t.strum * kAudioRate));
    return;
  }
  // One chord tone counted up the scale from the chord's root, the root kept within E..D#.
  int above = c - '1';
  int low = base + 4;
  int rootMidi = spec_->key + Semis(chord.degree);
  rootMidi = low + ((rootMidi - low) % 12 + 12) % 12;
  // Adding the distance between scale degrees keeps the interval in key. With a major scale in key
  // 0, octave 2, a chord on degree 4 has its root at 43, and '3' adds 11 - 7 = 4, giving 47.
  int midi = rootMidi + Semis(chord.degree + above) - Semis(chord.degree);
  Play(track, MidiHz(midi), gate, Velocity(t, accent), 0);
}

// Depends only on the spec, the track and the period number, not on what has played, so a period
// always comes out the same. Notes are stored in step order.
void MusicStream::MakePeriod(int track, int64_t period) {
  const MusicTrack& t = spec_->tracks[static_cast<size_t>(track)];
  MelodyCache& cache = melody_[static_cast<size_t>(track)];
  cache.period = period;
  cache.notes.clear();
  const int spbeat = spec_->stepsPerBeat;
  const int spbar = spec_->StepsPerBar();
  const int phraseSteps = t.phraseBars * spbar;
  // Counted from the start of the piece, so repeated material is still fitted to the chords that
  // sound under it.
  const int64_t periodStart = period * 4 * phraseSteps;
  const bool majorThird = spec_->scale[2] == 4;
  // Pentatonic leaves out the two degrees a semitone from their neighbours.
  auto allowed = [&](int d) {
    if (!t.pentatonic) return true;
    int r = ((d % 7) + 7) % 7;
    // Counted from 0, major drops degrees 3 and 6, other scales 1 and 5.
    return majorThird ? (r != 3 && r != 6) : (r != 1 && r != 5);
  };

  // Phrase material is rhythm and contour (moves in scale steps); it is fitted to the chords
  // where it is played. Periods alternate between two sets of material so the tune comes back;
  // the four phrases run A, A' (a new second half), B, A (ending on the tonic).
  Lcg rng(t.seed * 7919u + static_cast<uint32_t>(period % 2) * 104729u);
  struct Raw {
    int step;
    int move;
  };
  // All calls draw from the same generator, so their order and each draw inside are part of the
  // tune: one draw more or less changes everything after it.
  auto makePhrase = [&](int fromStep) {
    std::vector<Raw> out;
    int last = 0, repeats = 0;
    // No note starts in the last beat, which leaves a breath between phrases.
    for (int s = fromStep; s < phraseSteps - spbeat; ++s) {
      // Chance of a note, falling with the weight of the step. At density 0.5 a beat gets 0.7, an
      // even off-beat step 0.5 and an odd one 0.05.
      float p;
      if (s % spbar == 0) p = 0.85f;
      else if (s % spbeat == 0) p = 0.45f + 0.5f * t.density;
      else if (s % 2 == 0) p = 0.2f + 0.6f * t.density;
      else p = 0.2f * t.density * t.density;
      // The first step always sounds, without using a draw for it.
      if (s != fromStep && rng.Unit() >= p) continue;
      // 65% single steps, 15% moves of two, 10% repeats, the rest leaps of 3 or 4. A second repeat
      // in a row becomes a leap instead.
      float r = rng.Unit();
      int move;
      if (last >= 3 || last <= -3) move = last > 0 ? -1 : 1;  // step back after a leap
      else if (r < 0.65f) move = rng.Unit() < 0.5f ? -1 : 1;
      else if (r < 0.8f) move = rng.Unit() < 0.5f ? -2 : 2;
      else if (r < 0.9f && repeats < 1) move = 0;
      else move = (rng.Unit() < 0.5f ? -1 : 1) * rng.Range(3, 4);
      repeats = move == 0 ? repeats + 1 : 0;
      last = move;
      out.push_back({s, move});
    }
    return out;
  };
  std::vector<Raw> a = makePhrase(0);
  std::vector<Raw> b = makePhrase(0);
  std::vector<Raw> a2;
  for (const Raw& r : a)
    if (r.step < phraseSteps / 2) a2.push_back(r);
  // Starts exactly where the kept half of A stops, so steps stay in order and never double.
  std::vector<Raw> tail = makePhrase(phraseSteps / 2);
  a2.insert(a2.end(), tail.begin(), tail.end());
  const std::vector<Raw>* phrases[4] = {&a, &a2, &b, &a};

  // A chord tone reached from `d` going in `dir` (nearest when 0), inside the range.
  auto chordTone = [&](int d, int dir, const ChordSpec& c) {
    auto fits = [&](int cand) { return cand >= 0 && cand <= t.range && IsChordTone(cand, c) && allowed(cand); };
    // Onward in the melody's direction (keeping the contour) unless the range ends first.
    const int ahead = dir < 0 ? -1 : 1;
    // With the chord on degree 0 and d = 3, going up finds 4 and going down finds 2.
    for (int off = 0; off <= 2; ++off) {
      if (fits(d + ahead * off)) return d + ahead * off;
      if (dir == 0 && fits(d - off)) return d - off;
    }
    for (int off = 1; off <= 7; ++off) {
      if (fits(d - ahead * off)) return d - ahead * off;
      if (fits(d + ahead * off)) return d + ahead * off;
    }
    // No usable chord tone within reach: keep the note, even if it clashes.
    return std::clamp(d, 0, t.range);
  };
  int cur = t.range / 2;
  for (int ph = 0; ph < 4; ++ph) {
    const std::vector<Raw>& raw = *phrases[ph];
    const int phStart = ph * phraseSteps;
    if (ph == 2) cur = std::min(t.range, cur + 2);  // B sits a little higher
    for (size_t i = 0; i < raw.size(); ++i) {
      const int step = phStart + raw[i].step;
      // The last note of a phrase ends half a beat before the phrase does.
      const int nextStep = i + 1 < raw.size() ? phStart + raw[i + 1].step : phStart + phraseSteps - spbeat / 2;
      const int length = std::clamp(nextStep - step, 1, 2 * spbar);
      int move = raw[i].move;
      int d = cur + move;
      // The move is flipped too, so chordTone searches the new way. With range 9, cur 8 and move
      // 3, 11 is outside and the note lands on 5.
      if (d < 0 || d > t.range) {  // bounce off the ends of the range
        move = -move;
        d = std::clamp(cur + move, 0, t.range);
      }
      while (!allowed(d) && d < t.range) ++d;
      while (!allowed(d) && d > 0) --d;
      const ChordSpec chord = ChordAt(periodStart + step);
      // Strong beats: the bar's first, and its middle in even meters.
      const bool strong = raw[i].step % spbar == 0 || (spec_->beatsPerBar % 2 == 0 && raw[i].step % (spbar / 2) == 0);
      const bool last = i + 1 == raw.size();
      if (last && ph == 3) {
        // Rounds to a multiple of 7 whatever the chord: 3 goes to 0, 5 to 7. The upper limit is
        // the highest tonic inside the range, 7 for a range of 9.
        d = std::clamp((d + 3) / 7 * 7, 0, t.range / 7 * 7);  // the cadence: the nearest tonic
      } else if (strong || last) {
        d = chordTone(d, move, chord);
      }
      // The next move counts from the fitted note, not from the raw contour.
      cur = d;
      const float accent = raw[i].step % spbar == 0 ? 1.0f : (raw[i].step % spbeat == 0 ? 0.9f : 0.75f);
      cache.notes.push_back({step, d, length, accent});
    }
  }
}

void MusicStream::PlayMelody(int track, int64_t step) {
  const MusicTrack& t = spec_->tracks[static_cast<size_t>(track)];
  const int periodSteps = 4 * t.phraseBars * spec_->StepsPerBar();
  const int64_t period = step / periodSteps;
  MelodyCache& cache = melody_[static_cast<size_t>(track)];
  // The cache starts at period -1, so a track's first step fills it. With 2-bar phrases of 16
  // steps a bar, step 300 is period 2, step 44 within it.
  if (cache.period != period) MakePeriod(track, period);
  const int inPeriod = static_cast<int>(step - period * periodSteps);
  for (const MelodyNote& n : cache.notes) {
    if (n.step != inPeriod) continue;
    int midi = 12 * (t.octave + 1) + spec_->key + Semis(n.degree);
    float gate = static_cast<float>(n.length * framesPerStep_ / kAudioRate) * t.legato;
    Play(track, MidiHz(midi), gate, Velocity(t, n.velocity), 0);
  }
}

float MusicStream::FadeAt(int64_t frame) const {
  const double barFrames = framesPerStep_ * spec_->StepsPerBar();
  // Where both fades overlap the lower one wins. One bar into a two-bar fade-in gives 0.5.
  float g = 1;
  if (spec_->fadeInBars > 0) g = std::min(g, static_cast<float>(frame / (barFrames * spec_->fadeInBars)));
  if (spec_->fadeOutBars > 0) g = std::min(g, static_cast<float>((total_ - frame) / (barFrames * spec_->fadeOutBars)));
  return std::clamp(g, 0.0f, 1.0f);
}

// n must not exceed kAudioBlock, the size of the work buffers.
void MusicStream::RenderChunk(float* out, int n) {
  std::fill(dry_.begin(), dry_.begin() + n, 0.0f);
  std::fill(send_.begin(), send_.begin() + n, 0.0f);
  for (Slot& s : slots_) {
    if (!s.voice.active()) continue;
    // A strum delay may span chunks: 300 samples with chunks of 256 skip one whole chunk, then 44
    // samples of the next.
    int skip = std::min(s.delay, n);
    s.delay -= skip;
    if (skip == n) continue;
    // Voices add to their buffer, so the previous voice has to be wiped first.
    std::fill(temp_.begin(), temp_.begin() + n, 0.0f);
    s.voice.Render(temp_.data() + skip, n - skip);
    const MusicTrack& t = spec_->tracks[static_cast<size_t>(s.track)];
    const float g = t.gain, sg = t.gain * t.send;
    for (int i = skip; i < n; ++i) {
      dry_[static_cast<size_t>(i)] += temp_[static_cast<size_t>(i)] * g;
      send_[static_cast<size_t>(i)] += temp_[static_cast<size_t>(i)] * sg;
    }
  }
  echo_.Process(send_.data(), dry_.data(), n);
  // The wet signal joins dry_ before the output gain, so tails fade with the piece. It runs even
  // when no voice sounds, to let them ring out.
  reverb_.Process(send_.data(), dry_.data(), n);
  const float g0 = FadeAt(pos_) * spec_->gain, g1 = FadeAt(pos_ + n) * spec_->gain;
  // Output gain with the fades, then a 10 Hz high-pass: drum sweeps leave no DC offset.
  const float r = 1 - 6.2832f * 10 / kAudioRate;
  for (int i = 0; i < n; ++i) {
    // Gliding from the gain at the chunk's start to that at its end avoids audible steps in a
    // fade.
    float x = dry_[static_cast<size_t>(i)] * (g0 + (g1 - g0) * static_cast<float>(i) / n);
    dcOut_ = x - dcIn_ + r * dcOut_;
    dcIn_ = x;
    out[i] = dcOut_;
  }
}

// Returns fewer samples than asked only at the end of the piece, and 0 from then on. Notes still
// sounding at total_ are cut there.
int MusicStream::Read(float* out, int frames) {
  int written = 0;
  while (written < frames && pos_ < total_) {
    // Leaves nextStepFrame_ beyond pos_, so the chunk below holds at least one frame and the outer
    // loop always advances.
    while (pos_ >= nextStepFrame_) {
      TriggerStep(step_);
      ++step_;
      nextStepFrame_ = StepFrame(step_);
    }
    int64_t n = std::min<int64_t>({frames - written, nextStepFrame_ - pos_, total_ - pos_, kAudioBlock});
    RenderChunk(out + written, static_cast<int>(n));
    written += static_cast<int>(n);
    pos_ += n;
  }
  return written;
}

}  // namespace hr
