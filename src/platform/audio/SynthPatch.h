#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/Curve.h"

namespace hr {

// Plain descriptions of synth voices and effects, read from recipes (see docs/content.md,
// "Audio recipes") and shared by clip rendering and the music sequencer.

enum class Wave : int32_t { Sine, Square, Saw, Triangle, Pulse };
enum class NoiseColor : int32_t { None, White, Pink, Brown };
enum class FilterType : int32_t { None, LowPass1, HighPass1, LowPass, HighPass, BandPass };

inline constexpr int kMaxOscillators = 4;

struct OscSpec {
  Wave wave = Wave::Sine;
  float gain = 1;
  float semitones = 0;   // offset from the note (octaves are 12)
  float cents = 0;       // fine detune
  float width = 0.5f;    // pulse width, 0..1 of the period
  float fixedHz = 0;     // > 0: ignores the note (drums, noises with a tone)
};

struct NoiseSpec {
  NoiseColor color = NoiseColor::None;
  float gain = 0;
};

// ADSR (attack, decay, sustain level, release; seconds) or breakpoints (seconds, level) that
// replace attack, decay and sustain. Release applies when the gate closes in both forms.
struct EnvelopeSpec {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 1.0f;
  float release = 0.05f;
  std::vector<Curve::Point> points;
};

struct FilterSpec {
  FilterType type = FilterType::None;
  Curve cutoff = Curve(1000.0f);  // Hz over time since note-on
  float q = 0.707f;
  float keyTrack = 0;             // 1: cutoff follows the note's frequency fully (relative to C4)
  bool hasEnvelope = false;
  EnvelopeSpec envelope;          // scales the cutoff by 2^(envelopeOctaves × level)
  float envelopeOctaves = 0;
};

struct VoiceSpec {
  std::vector<OscSpec> oscillators;  // at most kMaxOscillators
  NoiseSpec noise;
  EnvelopeSpec amp;
  FilterSpec filter;
  Curve pitch = Curve(0.0f);         // semitone offset over time since note-on
  float vibratoHz = 0;
  float vibratoSemitones = 0;
  float tremoloHz = 0;
  float tremoloDepth = 0;            // 0..1
  float drive = 0;                   // soft saturation amount, 0 = clean
  float gain = 1;
};

// The longest clip a recipe may render into memory (s); anything longer is music and streams.
inline constexpr float kMaxClipSeconds = 30.0f;

struct EchoSpec {
  float seconds = 0;      // 0 = no echo
  float feedback = 0.3f;  // 0..0.95
  float mix = 0.3f;       // wet level
  float damping = 0.3f;   // high-frequency loss per repeat, 0..1
  bool pingPong = false;
};

struct ReverbSpec {
  float size = 0;         // 0 = no reverb; 0..1 room size
  float damping = 0.5f;
  float mix = 0.3f;       // wet level
};

// One note of a short clip.
struct SoundLayer {
  VoiceSpec voice;
  float hz = 440;        // the note (oscillators with fixedHz ignore it)
  float start = 0;       // seconds from the clip's start
  float duration = 0.1f; // seconds the note is held; the release follows
  float velocity = 1;
};

// A short clip, rendered once into samples. A loop is rendered to `length` plus `crossfade`, its
// oscillators tuned to whole periods of `length`, and the tail blended into the head so that the
// last sample runs on into the first.
struct SoundRecipe {
  float length = 0;      // seconds; 0 = until the last layer has died away
  bool loop = false;
  float crossfade = 0.1f;  // seconds, loops only
  float peak = 0.8f;     // the rendered clip is scaled to this peak level
  std::vector<SoundLayer> layers;
  EchoSpec echo;
  ReverbSpec reverb;
};

}  // namespace hr
