/*
 * Opens an SDL output and feeds it by queueing. If opening fails, the error is logged and id_
 * stays 0, which turns the other methods into no-ops.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <string>

#include "platform/audio/AudioFormat.h"
#include "platform/core/Log.h"

namespace hr {

AudioDevice::AudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Error(std::string("SDL audio: ") + SDL_GetError());
    return;
  }
  // Kept apart from id_ so that the destructor still shuts the subsystem down when the device
  // failed to open.
  initialised_ = true;
  SDL_AudioSpec want{};
  want.freq = kAudioRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kAudioBlock;
  want.callback = nullptr;  // queue mode
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the hardware wants.
  id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id_ == 0) {
    Log::Error(std::string("SDL audio device: ") + SDL_GetError());
    return;
  }
  // SDL opens a device paused; without this call queued audio would never play.
  SDL_PauseAudioDevice(id_, 0);
}

AudioDevice::~AudioDevice() {
  if (id_) SDL_CloseAudioDevice(id_);
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL counts bytes: 2048 queued bytes are 512 mono float frames.
int AudioDevice::QueuedFrames() const {
  return id_ ? static_cast<int>(SDL_GetQueuedAudioSize(id_) / sizeof(float)) : 0;
}

// The frame count is turned into bytes for SDL, which copies the samples, so the caller may reuse
// its buffer.
void AudioDevice::Queue(const float* samples, int frames) {
  if (id_ && SDL_QueueAudio(id_, samples, static_cast<Uint32>(frames * sizeof(float))) != 0)
    Log::Error(std::string("SDL audio queue: ") + SDL_GetError());
}

void AudioDevice::SetPaused(bool paused) {
  if (id_) SDL_PauseAudioDevice(id_, paused ? 1 : 0);
}

void AudioDevice::ClearQueue() {
  if (id_) SDL_ClearQueuedAudio(id_);
}

}  // namespace hr
