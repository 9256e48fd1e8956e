/*
 * Registers the clip loader with Resources and turns recipe text into one of two kinds of clip:
 * rendered samples or a kept music spec. A non-null music_ tells the two apart.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioRecipe.h"
#include "platform/audio/MusicStream.h"
#include "platform/audio/SoundRenderer.h"
#include "platform/scene/Resources.h"

namespace hr {
namespace {
// The constructor of the static object below does the registration during static initialisation,
// so no call is needed elsewhere.
struct RegisterClips {
  RegisterClips() {
    Resources::RegisterKind(AudioClip::kAssetKind, {"audio", ".json", [](const std::string&, const std::string& text, const std::string& file) {
                                                      return std::unique_ptr<Asset>(AudioClip::FromRecipe(text, file));
                                                    }});
  }
} registerClips;
}  // namespace

// Mono audio makes one sample one frame, so 44100 samples last one second.
AudioClip::AudioClip(std::vector<float> samples) : samples_(std::move(samples)) {
  frames_ = static_cast<int64_t>(samples_.size());
}

// The spec must not be null. The body reads music_ because the parameter has already been moved
// from.
AudioClip::AudioClip(std::shared_ptr<const MusicSpec> music) : music_(std::move(music)) {
  frames_ = music_->TotalFrames();
}

AudioClip::~AudioClip() = default;

std::unique_ptr<AudioClip> AudioClip::FromRecipe(const std::string& text, const std::string& file) {
  AudioRecipe::Parsed p = AudioRecipe::Parse(text, file);
  if (p.music) return std::make_unique<AudioClip>(std::shared_ptr<const MusicSpec>(std::move(p.music)));
  return std::make_unique<AudioClip>(SoundRenderer::Render(p.sound));
}

std::unique_ptr<ClipStream> AudioClip::OpenStream() const {
  if (!music_) return nullptr;
  return std::make_unique<MusicStream>(music_);
}

}  // namespace hr
