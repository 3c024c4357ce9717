// What the audio system asks of whatever makes the sound: the device, or nothing at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// A loaded clip, numbered by the audio system.
using ClipId = uint32_t;
/// One playing of a clip; never reused within a run, 0 is "none".
using VoiceId = uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// "silent" or "mixer", for logs and tests.
  virtual const char* name() const = 0;

  /// Makes `file` playable as clip `id`; false with the reason in `why` when it cannot be.
  virtual bool load(ClipId id, std::string_view clipName, const std::filesystem::path& file,
                    std::string& why) = 0;
  /// The same for a long clip (music) that is read from its file as it plays instead of held
  /// in memory. One streamed clip sounds at a time; the audio system stops the last one before
  /// it starts another. Backends that hold nothing load it as any other clip.
  virtual bool loadStreamed(ClipId id, std::string_view clipName, const std::filesystem::path& file,
                            std::string& why) {
    return load(id, clipName, file, why);
  }
  /// Length of a loaded clip in seconds.
  virtual double clipSeconds(ClipId id) const = 0;

  /// Starts `clip` from its beginning as `voice`; false when it cannot sound now (every
  /// channel busy).
  virtual bool start(VoiceId voice, ClipId clip, bool loop, float volume) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void stopAll() = 0;
  /// Volume 0..1 of a playing voice.
  virtual void setVolume(VoiceId voice, float volume) = 0;
  virtual bool isPlaying(VoiceId voice) const = 0;

  /// `seconds` of real time have passed since the last call (once a frame).
  virtual void advance(float seconds) = 0;
};

}  // namespace engine
