/*
 * Subscribes to scene loads at start, then lets each load set the volume and, when the spacing
 * allows, run the coroutine that swaps tracks. ClipID links the runs: it is picked at random once,
 * read by each run to build the asset name, and advanced only after its clip has been handed over.
 * The audio source is fetched again at each use, and playback is skipped when it is absent.
 */
#include "frontend/SoundManager.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Throttle.h"
#include "platform/scene/LoadWhenPresent.h"
#include "platform/scene/SceneManager.h"
#include "state/GamePlay.h"
#include "state/SceneList.h"

namespace hr {

HR_REGISTER_COMPONENT(SoundManager, Component) {
  t.Field("ClipID", &SoundManager::ClipID);
  t.Field("TriggerTime", &SoundManager::TriggerTime);
  t.Field("soundAudioSource", &SoundManager::soundAudioSource);
}

namespace {
constexpr int kTracks = 10;
constexpr float kChangeSpacing = 90;  // s between track changes, at the least
}  // namespace

void SoundManager::Start() {
  soundAudioSource = gameObject().GetComponent<AudioSource>();
  SceneManager::DontDestroyOnLoad(&gameObject());
  ClipID = Random::Range(0, kTracks);
  Engine::Get().scenes().sceneLoaded.Subscribe(*this, [this](const std::string&) { OnSceneLoaded(); });
}

void SoundManager::OnSceneLoaded() {
  if (TriggerDue(TriggerTime, kChangeSpacing)) StartRoutine(PlayTrack());
  if (AudioSource* s = soundAudioSource.get()) s->volume = GamePlay::SceneID < SceneList::kRouteNumber ? 1.0f : 0.3f;
}

// Reads ClipID before waiting and advances it only at the end, so 8 gives "Music_8" and leaves 9,
// and 9 wraps to 0.
Routine SoundManager::PlayTrack() {
  if (AudioSource* s = soundAudioSource.get()) s->Stop();
  // A missing track leaves this routine waiting and the music stopped.
  AudioClip& clip = co_await WhenPresent<AudioClip>("Music_" + std::to_string(ClipID));
  // Looked up again because the source may have gone while the routine waited.
  if (AudioSource* s = soundAudioSource.get()) {
    s->clip = &clip;
    s->Play();
  }
  ClipID = ClipID >= kTracks - 1 ? 0 : ClipID + 1;
}

}  // namespace hr
