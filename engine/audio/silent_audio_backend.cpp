// Voice bookkeeping without a device.
#include "engine/audio/silent_audio_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/wav_file.h"

namespace engine {

bool SilentAudioBackend::load(ClipId id, std::string_view clipName,
                              const std::filesystem::path& file, std::string& why) {
  // Only the header is needed: how long the clip would sound.
  auto info = readWavInfo(file, why);
  if (!info) return false;
  clips_[id] = {std::string(clipName), info->seconds()};
  return true;
}

double SilentAudioBackend::clipSeconds(ClipId id) const {
  auto it = clips_.find(id);
  return it == clips_.end() ? 0 : it->second.seconds;
}

bool SilentAudioBackend::start(VoiceId voice, ClipId clip, bool loop, float volume) {
  auto it = clips_.find(clip);
  if (it == clips_.end()) return false;
  voices_.push_back({voice, it->second.name, it->second.seconds, 0, 0, loop, volume});
  started_.push_back(it->second.name);
  // A long headless run must not hoard every click it ever made.
  if (started_.size() > kHistory) started_.pop_front();
  return true;
}

void SilentAudioBackend::stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void SilentAudioBackend::setVolume(VoiceId voice, float volume) {
  for (Voice& v : voices_)
    if (v.id == voice) v.volume = volume;
}

const SilentAudioBackend::Voice* SilentAudioBackend::find(VoiceId voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

void SilentAudioBackend::advance(float seconds) {
  if (seconds <= 0) return;
  for (Voice& v : voices_) {
    v.position += seconds;
    v.playedFor += seconds;
    if (v.loop && v.length > 0) v.position = std::fmod(v.position, v.length);
  }
  std::erase_if(voices_, [](const Voice& v) {
    // A hair of slack: thirty frames of 1/60 s must end a half-second clip, rounding or not.
    return (!v.loop || v.length <= 0) && v.position >= v.length - 1e-6;
  });
}

}  // namespace engine
