#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Reflect.h"

namespace hr {

// Plays clips into the mixer. `pitch` resamples: 2 plays an octave higher in half the time, 0 is
// silent and holds the position. `volume` 0..1. Playback only sounds while the component is
// active and enabled; disabling stops it (and playOnAwake starts it again on the next enable).
class AudioSource : public Component {
  HR_COMPONENT(AudioSource)

 public:
  AudioClip* clip = nullptr;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;  // plays `clip` from the start whenever the source is enabled

  // Starts `clip` from its beginning (restarts it when already playing). No clip, or the source
  // disabled or on an inactive object: nothing. Giving `clip` a new value ends the old clip.
  void Play();
  // Stops the clip and every one-shot; the position returns to the start.
  void Stop();
  // A machine's running sound: `on` starts the clip unless it already plays (a held control
  // repeats its input, which must not restart it), off stops it.
  void PlayWhile(bool on);
  void Pause();
  void UnPause();
  // Plays `shot` once over whatever else the source plays, at volume × volumeScale.
  void PlayOneShot(AudioClip* shot, float volumeScale = 1);
  // The clip is playing (not paused, not ended).
  bool isPlaying() const { return main_.active && !paused_; }
  // Seconds into the clip being played (0 when stopped).
  float time() const;

  ~AudioSource() override;
  void OnEnable() override;
  void OnDisable() override;

  // Mixer side: adds `frames` samples into `out` (or only advances when out is null).
  void Mix(float* out, int frames);
  // Bytes held for streaming (tests check that music never buffers more than a block).
  size_t StreamBufferBytes() const;

 private:
  struct Playback {
    bool active = false;
    AudioClip* clip = nullptr;
    double pos = 0;    // clip frames, fractional
    float scale = 1;   // one-shot volume scale
    float lastGain = 0;
    bool loop = false;
    std::unique_ptr<ClipStream> stream;
    std::vector<float> block;  // streamed clips: a window of the stream from blockStart
    int64_t blockStart = 0;
    int blockLength = 0;
    bool streamEnded = false;
  };
  void Begin(Playback& p, AudioClip* c, bool loop, float scale);
  // False when the playback has ended.
  bool MixOne(Playback& p, float* out, int frames, float gain, float step);
  float Sample(Playback& p, int64_t index);
  bool Registered() const;

  Playback main_;
  std::vector<Playback> shots_;
  bool paused_ = false;
  bool registered_ = false;
};

}  // namespace hr
