#pragma once
#include <memory>
#include <vector>

#include "platform/core/EngineModule.h"

namespace hr {

class Engine;
class AudioSource;
class AudioDevice;

// Mixes every playing AudioSource into one mono stream for the one audio device. Everything runs
// on the main thread: each frame the mixer renders just enough blocks to keep the device's queue
// about 50 ms ahead and hands them over (SDL copies them; its audio thread never touches game
// data). Headless, or without a device, a null device advances playback by the engine clock so
// that clips still end on time.
class Mixer : public EngineModule {
 public:
  explicit Mixer(Engine& engine);
  ~Mixer() override;
  // The engine's mixer (there is always one).
  static Mixer& Get();

  void Add(AudioSource* s);
  void Remove(AudioSource* s);
  size_t SourceCount() const { return sources_.size(); }
  bool HasDevice() const { return device_ != nullptr; }

  // Mixes `frames` samples of every source into `out` (overwritten) and advances them: what
  // the device plays, and how tests listen offline. Output stays within (-1, 1).
  void Render(float* out, int frames);
  // Advances every source by `frames` without making sound (the null device).
  void Advance(int frames);

  float masterVolume = 1;

  void PollInput() override;
  void Render() override;
  void OnApplicationPause(bool paused) override;
  int Order() const override { return 100; }

 private:
  Engine& engine_;
  std::vector<AudioSource*> sources_;
  std::unique_ptr<AudioDevice> device_;
  std::vector<float> block_;
  double owed_ = 0;  // null device: frames of engine clock not yet advanced
};

}  // namespace hr
