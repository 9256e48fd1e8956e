#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/ClipStream.h"
#include "platform/scene/Asset.h"

namespace hr {

struct MusicSpec;

// A sound by name from assets/audio/NAME.json (resource kind "AudioClip"). A short clip is rendered
// from its recipe into mono float samples at kAudioRate when first looked up; music keeps only its
// recipe and is generated block by block while it plays (OpenStream).
class AudioClip : public Asset {
 public:
  static constexpr const char* kAssetKind = "AudioClip";

  explicit AudioClip(std::vector<float> samples);
  explicit AudioClip(std::shared_ptr<const MusicSpec> music);
  ~AudioClip() override;
  // Parses and renders a recipe; throws std::runtime_error "FILE: FIELD: what is wrong".
  static std::unique_ptr<AudioClip> FromRecipe(const std::string& text, const std::string& file);

  bool streamed() const { return music_ != nullptr; }
  // Length in frames and seconds.
  int64_t frames() const { return frames_; }
  float length() const { return static_cast<float>(frames_) / kAudioRate; }
  // A short clip's samples (empty for music).
  const std::vector<float>& samples() const { return samples_; }
  // A new generator from the start of a streamed clip (none for a short clip).
  std::unique_ptr<ClipStream> OpenStream() const;
  const MusicSpec* music() const { return music_.get(); }

 private:
  std::vector<float> samples_;
  std::shared_ptr<const MusicSpec> music_;
  int64_t frames_ = 0;
};

}  // namespace hr
