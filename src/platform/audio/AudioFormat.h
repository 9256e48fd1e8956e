#pragma once

namespace hr {

// The audio system's one format: mono float samples in [-1, 1] at one rate. Clips are synthesised
// at this rate and the device is opened with it, so pitch 1 plays a clip without resampling.
inline constexpr int kAudioRate = 44100;  // frames (= samples, mono) per second
inline constexpr int kAudioBlock = 512;   // frames the mixer and music streams make at a time
inline constexpr float kMaxPitch = 4.0f;  // resampling ratio ceiling

}  // namespace hr
