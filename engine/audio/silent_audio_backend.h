// Plays nothing but keeps the books: which clips sound, for how long, at what volume.
#pragma once

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

/// The backend of headless runs and tests, and the fallback when the device will not open.
class SilentAudioBackend : public AudioBackend {
 public:
  struct Voice {
    VoiceId id = 0;
    std::string clip;
    double length = 0;     // seconds of the clip
    double position = 0;   // seconds into the clip (wraps when looping)
    double playedFor = 0;  // seconds since it started
    bool loop = false;
    float volume = 1;
  };

  const char* name() const override { return "silent"; }
  bool load(ClipId id, std::string_view clipName, const std::filesystem::path& file,
            std::string& why) override;
  double clipSeconds(ClipId id) const override;
  bool start(VoiceId voice, ClipId clip, bool loop, float volume) override;
  void stop(VoiceId voice) override;
  void stopAll() override { voices_.clear(); }
  void setVolume(VoiceId voice, float volume) override;
  bool isPlaying(VoiceId voice) const override { return find(voice) != nullptr; }
  /// Moves every voice on; a clip that is not looping ends once its length has passed.
  void advance(float seconds) override;

  /// Voices sounding now, oldest first.
  const std::vector<Voice>& voices() const { return voices_; }
  const Voice* find(VoiceId voice) const;
  /// The clips started most recently (up to kHistory), oldest first: what a player heard.
  const std::deque<std::string>& started() const { return started_; }
  static constexpr size_t kHistory = 1000;

 private:
  struct Clip {
    std::string name;
    double seconds = 0;
  };
  std::unordered_map<ClipId, Clip> clips_;
  std::vector<Voice> voices_;
  std::deque<std::string> started_;
};

}  // namespace engine
