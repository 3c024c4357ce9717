// A component that plays a named clip: play from the start, stop, loop, volume and mute.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/object/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(std::string clip, bool loop = false, bool playOnAwake = false)
      : clip_(std::move(clip)), loop_(loop), playOnAwake_(playOnAwake) {}

  const std::string& clip() const { return clip_; }
  /// A different clip stops the one playing, like changing the record.
  void setClip(std::string clip);

  /// Takes effect at the next play().
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }

  /// 0..1, applied at once to what is playing.
  float volume() const { return volume_; }
  void setVolume(float volume);
  /// A muted source goes on playing, unheard, and is heard again where it has got to.
  bool mute() const { return mute_; }
  void setMute(bool mute);

  /// Starts the clip each time the source becomes active and enabled.
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool play) { playOnAwake_ = play; }

  /// Plays the clip from the start, cutting off this source's earlier play of it. Does
  /// nothing on an inactive or disabled source, or when the clip is missing (logged once).
  void play();
  /// Plays `clip` once over whatever else this source plays; stop() silences it too.
  void playOneShot(std::string_view clip, float volumeScale = 1);
  void stop();
  /// The clip from play() still sounding (one-shots do not count).
  bool isPlaying() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override { stop(); }

 private:
  float heardVolume() const { return mute_ ? 0.f : volume_; }

  std::string clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;
  bool playOnAwake_ = false;
  VoiceId voice_ = 0;
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
