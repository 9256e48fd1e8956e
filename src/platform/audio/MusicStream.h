#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/ClipStream.h"
#include "platform/audio/Echo.h"
#include "platform/audio/MusicScore.h"
#include "platform/audio/Reverb.h"
#include "platform/audio/Voice.h"

namespace hr {

// Plays a MusicSpec: at every step it starts the notes the tracks ask for, and mixes the sounding
// voices block by block through the echo and reverb. Melodies are generated one period (four
// phrases) ahead at most, so memory stays the same however long the piece is.
class MusicStream : public ClipStream {
 public:
  explicit MusicStream(std::shared_ptr<const MusicSpec> spec);
  int Read(float* out, int frames) override;
  size_t MemoryBytes() const override;
  int64_t position() const { return pos_; }
  int ActiveVoices() const;
  // Called for every note started: track index, step, frequency in Hz (analysis and tests).
  void SetNoteListener(std::function<void(int, int64_t, float)> fn) { listener_ = std::move(fn); }

 private:
  static constexpr int kMaxVoices = 32;
  struct Slot {
    Voice voice;
    int track = 0;
    int delay = 0;  // samples before the note starts (strummed chords)
  };
  struct MelodyNote {
    int step;     // from the start of its period
    int degree;   // scale degrees above the track's lowest note
    int length;   // steps
    float velocity;
  };
  struct MelodyCache {
    int64_t period = -1;
    std::vector<MelodyNote> notes;
  };

  void TriggerStep(int64_t step);
  // The pattern in force at `step` (the fill in a fill bar) and the step's index into it.
  const std::string& PatternAt(const MusicTrack& t, int64_t step, int64_t& at) const;
  void PlayPattern(int track, int64_t step);
  void PlayDrums(int track, int64_t step);
  void PlayMelody(int track, int64_t step);
  void Play(int track, float hz, float gate, float velocity, int delay);
  void MakePeriod(int track, int64_t period);
  void RenderChunk(float* out, int n);
  int64_t StepFrame(int64_t step) const;
  ChordSpec ChordAt(int64_t step) const;
  int Semis(int degree) const;  // semitones above the key's root for a scale degree (any sign)
  float Velocity(const MusicTrack& t, float accent);
  float Random01();
  float FadeAt(int64_t frame) const;

  std::shared_ptr<const MusicSpec> spec_;
  int64_t total_ = 0;
  int64_t pos_ = 0;
  int64_t step_ = 0;
  int64_t nextStepFrame_ = 0;
  double framesPerStep_ = 0;
  std::array<Slot, kMaxVoices> slots_;
  std::vector<float> temp_, dry_, send_;
  Echo echo_;
  Reverb reverb_;
  std::vector<MelodyCache> melody_;
  uint32_t rng_ = 0x9E3779B9u;
  uint32_t noteSeed_ = 1;
  float dcIn_ = 0, dcOut_ = 0;
  std::function<void(int, int64_t, float)> listener_;
};

}  // namespace hr
