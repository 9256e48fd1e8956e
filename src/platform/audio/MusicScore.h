#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/SynthPatch.h"

namespace hr {

// A piece of music as read from a recipe's "music" block (see docs/content.md). The sequencer
// (MusicStream) turns it into notes bar by bar while it plays.

// A chord as a scale degree of the key (0 = I) with an optional seventh.
struct ChordSpec {
  int degree = 0;
  bool seventh = false;
};

struct MusicTrack {
  enum class Type : int32_t { Notes, Drums, Melody };
  Type type = Type::Notes;
  int instrument = 0;    // index into MusicSpec::instruments
  // Notes and Drums: one character per step, cycling. Notes: 'x' the whole chord, '1'..'8' one
  // chord tone counted up the scale from the root (1 root, 3 third, 5 fifth, 7 seventh, 8
  // octave), '-' holds the previous note, '.' rests. Drums: 'x' a hit, 'o' a soft hit, '.' rests.
  std::string pattern;
  std::string fill;      // replaces the pattern in the last bar of every `fillEvery` bars
  int fillEvery = 0;
  int octave = 3;
  float gain = 1;
  float send = 0;        // level into the echo and reverb
  float velocity = 1;
  float humanize = 0;    // 0..1 random loss of velocity per note
  float strum = 0;       // seconds between the notes of a chord
  float legato = 0.9f;   // held fraction of a note's steps
  int fromBar = 0;       // plays in bars [fromBar, toBar)
  int toBar = 1 << 30;
  // Melody: a seeded generator inside the scale, chord tones on the beats.
  float density = 0.5f;  // 0..1 how many steps start a note
  int range = 9;         // scale degrees above the lowest note
  bool pentatonic = false;
  int phraseBars = 2;
  uint32_t seed = 1;
};

struct MusicSpec {
  float tempo = 100;     // beats per minute
  int bars = 32;
  int beatsPerBar = 4;
  int stepsPerBeat = 4;
  float swing = 0;       // 0..0.5: late fraction of a step for every second step
  int key = 0;           // semitones above C
  int scale[7] = {0, 2, 4, 5, 7, 9, 11};  // the mode's semitones
  std::vector<ChordSpec> chords{{}};      // cycling, one per `chordBeats`
  int chordBeats = 4;
  std::vector<std::string> instrumentNames;
  std::vector<VoiceSpec> instruments;
  std::vector<MusicTrack> tracks;
  EchoSpec echo;
  ReverbSpec reverb;
  float gain = 0.8f;
  int fadeInBars = 0;
  int fadeOutBars = 0;

  int StepsPerBar() const { return beatsPerBar * stepsPerBeat; }
  double FramesPerStep() const;
  int64_t TotalFrames() const;
};

}  // namespace hr
