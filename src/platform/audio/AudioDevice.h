#pragma once
#include <cstdint>

namespace hr {

// The SDL audio output in queue mode: mono float at kAudioRate. The main thread queues finished
// blocks; SDL's thread only plays what was queued.
class AudioDevice {
 public:
  AudioDevice();
  ~AudioDevice();
  bool ok() const { return id_ != 0; }
  // Frames queued and not yet played.
  int QueuedFrames() const;
  void Queue(const float* samples, int frames);
  void SetPaused(bool paused);
  void ClearQueue();

 private:
  uint32_t id_ = 0;
  bool initialised_ = false;
};

}  // namespace hr
