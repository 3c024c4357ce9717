// Clip lookup and caching, backend switching, voice numbering.
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/mixer_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/log.h"
#include "engine/resources/resources.h"

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::openDevice() {
  if (!silent()) return true;
  std::string why;
  std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::open(why);
  if (!mixer) {
    logError("AUDIO", "no sound device (" + why + "); playing silently");
    useSilent();
    return false;
  }
  setBackend(std::move(mixer));
  return true;
}

void AudioSystem::useSilent() {
  if (!silent()) setBackend(std::make_unique<SilentAudioBackend>());
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) backend = std::make_unique<SilentAudioBackend>();
  // The old backend's clips and voices go with it.
  backend_->stopAll();
  backend_ = std::move(backend);
  clips_.clear();
}

SilentAudioBackend* AudioSystem::silent() {
  return dynamic_cast<SilentAudioBackend*>(backend_.get());
}

std::optional<ClipId> AudioSystem::clipFor(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end())
    return it->second.playable ? std::optional(it->second.id) : std::nullopt;
  // Remembered either way, so a missing clip is reported once and not searched for again.
  Clip& clip = clips_[std::string(name)];
  clip.id = nextClip_++;
  auto file = findResource(assetFolder(), "Sounds/" + std::string(name), {".wav"});
  if (!file) {
    logError("AUDIO", "clip '" + std::string(name) + "' not found under " +
                          (assetFolder() / "Sounds").string() + "; it stays silent");
    return std::nullopt;
  }
  std::string why;
  if (!backend_->load(clip.id, name, *file, why)) {
    logError("AUDIO",
             "clip '" + std::string(name) + "' cannot be played (" + why + "); it stays silent");
    return std::nullopt;
  }
  clip.playable = true;
  return clip.id;
}

VoiceId AudioSystem::play(std::string_view clip, bool loop, float volume) {
  auto id = clipFor(clip);
  if (!id) return 0;
  VoiceId voice = nextVoice_++;
  return backend_->start(voice, *id, loop, std::clamp(volume, 0.f, 1.f)) ? voice : 0;
}

void AudioSystem::stop(VoiceId voice) {
  if (voice) backend_->stop(voice);
}

void AudioSystem::stopAll() {
  backend_->stopAll();
}

bool AudioSystem::isPlaying(VoiceId voice) const {
  return voice && backend_->isPlaying(voice);
}

void AudioSystem::setVolume(VoiceId voice, float volume) {
  if (voice) backend_->setVolume(voice, std::clamp(volume, 0.f, 1.f));
}

std::optional<double> AudioSystem::clipSeconds(std::string_view clip) {
  auto id = clipFor(clip);
  if (!id) return std::nullopt;
  return backend_->clipSeconds(*id);
}

AudioSystem& audio() {
  static AudioSystem system;
  return system;
}

}  // namespace engine
