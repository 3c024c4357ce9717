// AudioSource: a component's voices on the process-wide audio system.
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"

namespace engine {

// Keeps the voice numbers one component has started, a main voice and a list of one-shots, and
// passes changes on to the shared audio system. Enabling may start the main clip, and disabling
// stops both kinds. Starting a sound needs an active, enabled source, while volume and mute can be
// set at any time.
void AudioSource::setClip(std::string clip) {
  if (clip == clip_) return;
  audio().stop(voice_);
  voice_ = 0;
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  audio().setVolume(voice_, heardVolume());
  for (const OneShot& s : oneShots_) audio().setVolume(s.voice, heardVolume() * s.scale);
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  // Sends the kept volume out again; heardVolume() makes it 0 while muted, so unmuting brings back
  // the old level.
  setVolume(volume_);
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) return;
  audio().stop(voice_);
  voice_ = clip_.empty() ? 0 : audio().play(clip_, loop_, heardVolume());
}

void AudioSource::playOneShot(std::string_view clip, float volumeScale) {
  if (!isActiveAndEnabled()) return;
  // Ended one-shots are dropped here, so the list does not grow with every shot.
  std::erase_if(oneShots_, [](const OneShot& s) { return !audio().isPlaying(s.voice); });
  float scale = std::clamp(volumeScale, 0.f, 1.f);
  if (VoiceId v = audio().play(clip, false, heardVolume() * scale)) oneShots_.push_back({v, scale});
}

void AudioSource::stop() {
  audio().stop(voice_);
  voice_ = 0;
  for (const OneShot& s : oneShots_) audio().stop(s.voice);
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  return audio().isPlaying(voice_);
}

void AudioSource::onEnable() {
  if (playOnAwake_) play();
}

void AudioSource::onDisable() {
  stop();
}

}  // namespace engine
