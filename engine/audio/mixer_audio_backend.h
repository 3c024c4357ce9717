// Sound through SDL_mixer: effects as chunks on free channels, loops on channels of their own,
// music streamed from its file through SDL_mixer's music player.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerAudioBackend : public AudioBackend {
 public:
  /// Opens the audio device; null, with `why` set, when there is none to open.
  static std::unique_ptr<MixerAudioBackend> open(std::string& why);
  ~MixerAudioBackend() override;

  const char* name() const override { return "mixer"; }
  bool load(ClipId id, std::string_view clipName, const std::filesystem::path& file,
            std::string& why) override;
  bool loadStreamed(ClipId id, std::string_view clipName, const std::filesystem::path& file,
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
    Mix_Chunk* chunk = nullptr;  // decoded in memory
    Mix_Music* music = nullptr;  // or read from the file as it plays
    double seconds = 0;
  };
  std::unordered_map<ClipId, Clip> clips_;
  std::vector<VoiceId> channelVoice_;  // which voice each channel last started
  VoiceId musicVoice_ = 0;             // which voice the music player last started
  double bytesPerSecond_ = 0;
};

}  // namespace engine
