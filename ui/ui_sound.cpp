// Sound effects and tracks played straight through the audio system, gated by the stored
// settings; vibration has no device on the desktop and is only counted.
#include "ui/ui_sound.h"

#include <array>
#include <string_view>

#include "core/save_game.h"
#include "core/static_var.h"
#include "engine/audio/audio_system.h"

namespace ui {

namespace {
// 0 on, 1 off; a missing key (or no save at all) reads as on.
bool settingOn(std::string_view key) {
  core::SaveGame* save = core::SaveGame::instance;
  return !save || save->getKey(key, 0) == 0;
}

void flip(std::string_view key) {
  if (core::SaveGame* save = core::SaveGame::instance)
    save->setKey(save->getKey(key, 0) == 0 ? 1 : 0, key);
}

std::array<engine::VoiceId, 2> trackVoices{};
}  // namespace

void playEffect(int index) {
  const auto& names = core::StaticVar::keyMusic;
  if (index < 0 || index >= static_cast<int>(names.size())) return;
  if (!settingOn("Sound")) return;
  engine::audio().play(names[static_cast<size_t>(index)]);
}

void startTrack(int index) {
  const auto& names = core::StaticVar::keySound;
  if (index < 0 || index >= static_cast<int>(names.size())) return;
  if (!settingOn("Music")) {
    stopTracks();
    return;
  }
  engine::VoiceId& voice = trackVoices[static_cast<size_t>(index)];
  if (voice && engine::audio().isPlaying(voice)) return;
  voice = engine::audio().play(names[static_cast<size_t>(index)], true);
}

void stopTracks() {
  for (engine::VoiceId& v : trackVoices) {
    if (v) engine::audio().stop(v);
    v = 0;
  }
}

void vibrate(int) {
  // The desktop build has no vibrator; the setting is still honoured by callers' gates.
}

void toggleMusic() {
  flip("Music");
}

void toggleEffects() {
  flip("Sound");
}

void toggleVibration() {
  flip("Vibration");
}

}  // namespace ui
