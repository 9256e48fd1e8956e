#include "frontend/SoundManager.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "state/GamePlay.h"

namespace hr {

HR_REGISTER_COMPONENT(SoundManager, Component) {
  t.Field("ClipID", &SoundManager::ClipID);
  t.Field("TriggerTime", &SoundManager::TriggerTime);
  t.Field("soundAudioSource", &SoundManager::soundAudioSource);
}

namespace {
constexpr int kTracks = 10;
constexpr float kChangeSpacing = 90;  // s between track changes, at the least
constexpr float kRetry = 0.1f;        // s between tests of a clip not (yet) there
}  // namespace

void SoundManager::Start() {
  soundAudioSource = gameObject().GetComponent<AudioSource>();
  SceneManager::DontDestroyOnLoad(&gameObject());
  ClipID = Random::Range(0, kTracks);
  sceneLoadedId_ = Engine::Get().scenes().sceneLoaded.Subscribe([this](const std::string&) { OnSceneLoaded(); }, this);
}

void SoundManager::OnDestroy() {
  if (sceneLoadedId_) Engine::Get().scenes().sceneLoaded.Unsubscribe(sceneLoadedId_);
  sceneLoadedId_ = 0;
}

void SoundManager::OnSceneLoaded() {
  if (Time::time() > TriggerTime) {
    TriggerTime = Time::time() + kChangeSpacing;
    StartRoutine(PlayTrack());
  }
  if (AudioSource* s = soundAudioSource.get()) s->volume = GamePlay::SceneID < 2 ? 1.0f : 0.3f;
}

Routine SoundManager::PlayTrack() {
  if (AudioSource* s = soundAudioSource.get()) s->Stop();
  // Looked up once: a missing track leaves this routine waiting and the music stopped.
  AudioClip* clip = Engine::Get().resources().Load<AudioClip>("Music_" + std::to_string(ClipID));
  while (!clip) co_await WaitSeconds(kRetry);
  if (AudioSource* s = soundAudioSource.get()) {
    s->clip = clip;
    s->Play();
  }
  ClipID = ClipID >= kTracks - 1 ? 0 : ClipID + 1;
}

}  // namespace hr
