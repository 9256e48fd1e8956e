#pragma once
#include <memory>
#include <string>

#include "platform/audio/MusicScore.h"
#include "platform/audio/SynthPatch.h"

namespace hr {

// Reads sound and music recipes (JSON; see docs/content.md, "Audio recipes"). Every mistake
// throws std::runtime_error "FILE: FIELD: what is wrong", FIELD a path such as layers[1].filter.q.
class AudioRecipe {
 public:
  struct Parsed {
    std::shared_ptr<MusicSpec> music;  // set for a "music" recipe
    SoundRecipe sound;                 // otherwise
  };
  static Parsed Parse(const std::string& text, const std::string& file);
  // "A4" = 440 Hz; sharps '#', flats 'b'; octave -1..9. Negative when not a note name.
  static float NoteHz(const std::string& name);
};

}  // namespace hr
