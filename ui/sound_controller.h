// SoundController: the background tracks, the sound effects, vibration and their three settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"
#include "engine/time/routine.h"
#include "game/views.h"

namespace engine {
class AudioSource;
class World;
}  // namespace engine

namespace ui {

/// Naming follows the game's tables: "Music" operations play the effects of
/// StaticVar::keyMusic and obey the stored "Sound"; "Sound" operations play the tracks of
/// StaticVar::keySound and obey the stored "Music". Settings are ints, 0 on and 1 off; a
/// missing key reads 0, and any value but 0 counts as off.
class SoundController : public engine::Component,
                        public engine::SingleInstance<SoundController>,
                        public game::SoundOutput {
 public:
  SoundController();
  ~SoundController();

  /// Every audio source of this object, in the object's order, collected in awake(). They
  /// live and die with this component's object, so plain pointers are safe.
  std::vector<engine::AudioSource*> audioSource;

  /// Claims the instance (a second copy removes its object) and collects the sources.
  void awake() override;
  void start() override { loadSettingPanel(); }

  // The game's sound output.
  void effect(int index) override { turnOnMusic(index); }
  void track(int index) override { turnOnSound(index); }
  void vibrate(int ms) override { Vibrate(ms); }

  /// Plays effect `name` (index into keyMusic) from its start, restarting it if it plays.
  /// False when effects are off or no source holds it.
  bool turnOnMusic(int name);
  /// Stops every playing source of that effect; always false.
  bool turnOffMusic(int name);
  /// Starts track `name` (index into keySound) unless it plays already. False when music is
  /// off or no idle source holds it.
  bool turnOnSound(int name);
  /// Stops the first playing source of that track; true when one was stopped.
  bool turnOffSound(int name);
  /// The same after `time` seconds of game time (routines dlayMusic and dlaySound).
  void turnOnMusic(int name, float time);
  void turnOnSound(int name, float time);

  /// Whether the first source holding that effect or track plays.
  bool checkMusic(int name) const;
  bool checkSound(int name) const;
  /// Whether effects ("Sound"), music ("Music") and vibration ("Vibration") are on.
  bool checkMusic() const;
  bool checkSound() const;
  bool checkVibration() const;
  /// The gate before playing: i = 1 effects, i = 0 music. When that kind is off, everything
  /// of it that plays is stopped and the result is false.
  bool checkTurnOnSoundMusic(int i);

  /// Vibrates the device for `milliseconds` when vibration is on.
  void Vibrate(int64_t milliseconds);

  /// Settings toggles; `g` is the pressed toggle, not read. Each writes the store at once and
  /// refreshes the panels. setSound starts the screen's track when music comes back on.
  void setSound(engine::ObjectHandle g = {});
  void setMusic(engine::ObjectHandle g = {});
  void setVibration(engine::ObjectHandle g = {});
  /// Toggles the vibration setting as well (the notification toggle shares it).
  void setNotication(engine::ObjectHandle g = {});

  /// The current screen's settings and pause panels (either may be null); refreshes them.
  /// Settings panel: child 0, rows 2, 3, 4 (music, effects, vibration) and 6, 7 (reduced
  /// motion, larger text) show child 1 when off. Pause panel: child 1, rows 0 to 3 (music,
  /// effects, reduced motion, larger text) show child 0 when off. Also applies the
  /// accessibility settings to the engine.
  void setPanels(engine::ObjectHandle settingPanel, engine::ObjectHandle pausePanel);
  /// Shows the "off" marks of the panels set last, if they are still there.
  void loadSettingPanel();

  /// A screen starting: stops the other tracks and starts `track`, which setSound brings back
  /// when music is switched on again. Before any screen asks, that is the battle track.
  void switchTrack(int track);
  /// A screen change: both tracks stop.
  void stopTracks() override;
  int screenTrack() const { return screenTrack_; }

 private:
  engine::Routine dlayMusic(int name, float time);
  engine::Routine dlaySound(int name, float time);
  /// True when the setting under keySaveGame[index] is on.
  bool settingOn(size_t index) const;
  void storeSetting(size_t index, int value);
  const std::string* clipName(const std::vector<std::string>& table, int index,
                              const char* what) const;

  engine::ObjectHandle settingPanel_;
  engine::ObjectHandle pausePanel_;
  int screenTrack_ = 1;
  mutable uint32_t oddValuesLogged_ = 0;  // one bit per settings key
};

/// Makes the game's sound object, kept across screens: one source per effect, then one looping
/// source per track, then the controller. Returns the live controller; when one exists already
/// it is returned and nothing is made.
SoundController& createSoundController(engine::World& world);

}  // namespace ui
