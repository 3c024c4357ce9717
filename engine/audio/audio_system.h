// The process-wide audio: named clips loaded once, voices started and stopped by id. Clips of
// music length are streamed from their files, one at a time.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/audio/audio_backend.h"
#include "engine/string_map.h"

namespace engine {

class SilentAudioBackend;

class AudioSystem {
 public:
  /// Starts silent; the host opens the device for a windowed run.
  AudioSystem();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// Plays through the sound device from now on. When it will not open, logs why and stays
  /// silent; the game plays on either way. True when the device opened.
  bool openDevice();
  /// Closes the device, if open, and plays silently from now on.
  void useSilent();
  /// Replaces the backend (tests); every voice stops and clips load afresh.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  /// The silent backend's books, or null while the device plays.
  SilentAudioBackend* silent();

  /// Starts the clip named `clip` (assetFolder()/Sounds/<clip>.wav, loaded on first use) and
  /// returns its voice; 0 when it cannot sound. A missing or broken clip is logged once.
  VoiceId play(std::string_view clip, bool loop = false, float volume = 1);
  void stop(VoiceId voice);
  void stopAll();
  bool isPlaying(VoiceId voice) const;
  void setVolume(VoiceId voice, float volume);
  /// Loads a clip ahead of its first play, so a loading screen takes the file read rather than
  /// the frame that first plays it (a streamed clip only opens its file). False when it cannot
  /// be played.
  bool preload(std::string_view clip) { return clipFor(clip) != nullptr; }
  /// Length of a clip in seconds; nullopt when it cannot be played.
  std::optional<double> clipSeconds(std::string_view clip);

  /// Clips this long or longer are music: streamed from the file as they play, and starting one
  /// stops the streamed clip playing before it.
  static constexpr double kStreamedSeconds = 10;
  /// Whether `clip` is played as a stream (false when it cannot be played at all).
  bool streamed(std::string_view clip);

  /// Once a frame, with the frame's real length.
  void update(float realSeconds) { backend_->advance(realSeconds); }

 private:
  struct Clip {
    ClipId id = 0;
    bool playable = false;
    bool streamed = false;
  };
  /// The clip, loaded on first use; null when it cannot be played (logged once).
  const Clip* clipFor(std::string_view name);
  std::unique_ptr<AudioBackend> backend_;
  StringMap<Clip> clips_;
  VoiceId streamVoice_ = 0;  // the streamed clip sounding, if any
  ClipId nextClip_ = 1;
  VoiceId nextVoice_ = 1;
};

/// The one audio system of the process.
AudioSystem& audio();

}  // namespace engine
