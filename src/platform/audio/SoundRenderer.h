#pragma once
#include <vector>

#include "platform/audio/SynthPatch.h"

namespace hr {

// Renders a short clip's recipe into mono samples at kAudioRate (see SoundRecipe for loops).
class SoundRenderer {
 public:
  static std::vector<float> Render(const SoundRecipe& recipe);
};

}  // namespace hr
