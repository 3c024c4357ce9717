// Clip lookup and caching, backend switching, voice numbering.
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/mixer_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/audio/wav_file.h"
#include "engine/log.h"
#include "engine/resources/resources.h"

namespace engine {

// Maps clip names to numbered clips and hands out voice numbers, while a replaceable backend makes
// the sound. A name is loaded at its first use through clipFor(), which playing, preloading and
// the length and streaming queries share, and the result is cached, failures included. Voice 0
// means none, so calls made with it do nothing. The system also remembers the last streamed voice
// so that a new track can stop it.
AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::openDevice() {
  if (!silent()) return true;
  std::string why;
  std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::open(why);
  if (!mixer) {
    logError("AUDIO", "no sound device (" + why + "); playing silently");
    // Does nothing here in practice, since the early return above has already ruled out any
    // backend but the silent one.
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
  // Clip ids are known to the backend that loaded them, so each name has to load again. The two id
  // counters run on, so a voice number kept from before the switch cannot match a later voice.
  clips_.clear();
  streamVoice_ = 0;
}

SilentAudioBackend* AudioSystem::silent() {
  return dynamic_cast<SilentAudioBackend*>(backend_.get());
}

const AudioSystem::Clip* AudioSystem::clipFor(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end())
    return it->second.playable ? &it->second : nullptr;
  // Remembered either way, so a missing clip is reported once and not searched for again.
  Clip& clip = clips_[std::string(name)];
  // `playable` stays false until the load succeeds, so each early return below leaves an entry
  // that answers null from then on.
  clip.id = nextClip_++;
  auto file = findResource(assetFolder(), "Sounds/" + std::string(name), {".wav"});
  if (!file) {
    logError("AUDIO", "clip '" + std::string(name) + "' not found under " +
                          (assetFolder() / "Sounds").string() + "; it stays silent");
    return nullptr;
  }
  std::string why;
  // The header alone tells a track from an effect; the backend reads the rest its own way.
  auto info = readWavInfo(*file, why);
  // A 10 second clip is streamed and a 9.9 second one is not. An unreadable header leaves this
  // false and skips the backend, with the reason already in `why`.
  clip.streamed = info && info->seconds() >= kStreamedSeconds;
  bool loaded = info && (clip.streamed ? backend_->loadStreamed(clip.id, name, *file, why)
                                       : backend_->load(clip.id, name, *file, why));
  if (!loaded) {
    logError("AUDIO",
             "clip '" + std::string(name) + "' cannot be played (" + why + "); it stays silent");
    return nullptr;
  }
  clip.playable = true;
  return &clip;
}

VoiceId AudioSystem::play(std::string_view clip, bool loop, float volume) {
  const Clip* c = clipFor(clip);
  if (!c) return 0;
  // One stream at a time: the next track takes over from the last.
  if (c->streamed && streamVoice_) stop(streamVoice_);
  // The number is used up even if start() fails, which keeps voice numbers unique.
  VoiceId voice = nextVoice_++;
  if (!backend_->start(voice, c->id, loop, std::clamp(volume, 0.f, 1.f))) return 0;
  if (c->streamed) streamVoice_ = voice;
  return voice;
}

void AudioSystem::stop(VoiceId voice) {
  if (!voice) return;
  backend_->stop(voice);
  // Forgets the stream only when it is the one stopped; stopping an effect must leave the playing
  // track on record.
  if (voice == streamVoice_) streamVoice_ = 0;
}

void AudioSystem::stopAll() {
  backend_->stopAll();
  streamVoice_ = 0;
}

bool AudioSystem::isPlaying(VoiceId voice) const {
  return voice && backend_->isPlaying(voice);
}

void AudioSystem::setVolume(VoiceId voice, float volume) {
  if (voice) backend_->setVolume(voice, std::clamp(volume, 0.f, 1.f));
}

std::optional<double> AudioSystem::clipSeconds(std::string_view clip) {
  const Clip* c = clipFor(clip);
  if (!c) return std::nullopt;
  return backend_->clipSeconds(c->id);
}

bool AudioSystem::streamed(std::string_view clip) {
  const Clip* c = clipFor(clip);
  return c && c->streamed;
}

AudioSystem& audio() {
  static AudioSystem system;
  return system;
}

}  // namespace engine
