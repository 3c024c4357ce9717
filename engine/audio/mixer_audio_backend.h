// Sound through SDL_mixer: every clip a chunk, effects on free channels, loops on their own.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend : public AudioBackend {
 public:
  /// Opens the audio device; null, with `why` set, when there is none to open.
  static std::unique_ptr<MixerAudioBackend> open(std::string& why);
  ~MixerAudioBackend() override;

  const char* name() const override { return "mixer"; }
  bool load(ClipId id, std::string_view clipName, const std::filesystem::path& file,
            std::string& why) override;
  double clipSeconds(ClipId id) const override;
  bool start(VoiceId voice, ClipId clip, bool loop, float volume) override;
  void stop(VoiceId voice) override;
  void stopAll() override;
  void setVolume(VoiceId voice, float volume) override;
  bool isPlaying(VoiceId voice) const override;
  void advance(float) override {}  // the device keeps its own time

 private:
  MixerAudioBackend() = default;
  int channelOf(VoiceId voice) const;

  struct Clip {
    Mix_Chunk* chunk = nullptr;
    double seconds = 0;
  };
  std::unordered_map<ClipId, Clip> clips_;
  std::vector<VoiceId> channelVoice_;  // which voice each channel last started
  double bytesPerSecond_ = 0;
};

}  // namespace engine
