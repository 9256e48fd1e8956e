#pragma once
#include <cstdint>

#include "platform/audio/AudioSource.h"
#include "platform/core/Routine.h"
#include "platform/scene/Reflect.h"

namespace hr {

// The background music: one object that survives every scene load. Starts with a random track of
// "Music_0" … "Music_9", moves to the next only at a scene load at least 90 s after the last
// track started, and plays at full volume in the garage, map and set-up scenes and at 0.3 on the
// road and in the yards.
class SoundManager : public Component {
  HR_COMPONENT(SoundManager)

 public:
  int32_t ClipID = 0;       // number of the next track to play
  float TriggerTime = 0;    // engine clock, s: earliest next track change
  Ref<AudioSource> soundAudioSource;

  void Start() override;

 private:
  void OnSceneLoaded();
  Routine PlayTrack();
};

}  // namespace hr
