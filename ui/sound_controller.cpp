// SoundController: sources found by clip name, the settings gate, toggles and their panels.
#include "ui/sound_controller.h"

#include <string>

#include "core/save_game.h"
#include "core/static_var.h"
#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/object/wiring.h"
#include "engine/object/world.h"
#include "engine/platform/device.h"
#include "ui/motion.h"

namespace ui {

namespace {
using core::StaticVar;

// Positions in StaticVar::keySaveGame.
constexpr size_t kMusicKey = 7;  // the background tracks
// The stored names run opposite to the methods: effects are played by the "Music" methods, so
// checkMusic() reads this key, while checkSound() reads kMusicKey. Swapping the two constants to
// match the method names would make each toggle switch the other kind.
constexpr size_t kSoundKey = 8;  // the effects
// Shared by setVibration and setNotication, so either toggle flips the same stored value.
constexpr size_t kVibrationKey = 9;
// The click of a settings toggle.
constexpr int64_t kToggleVibration = 40;

// Operation values may arrive as int or float; a float loses its fraction, so 3.7 becomes 3.
// Anything else gives -1, which clipName rejects as out of range, so a wrongly typed clip request
// logs an error and plays nothing.
int intArg(const engine::Value& v) {
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
  return -1;
}

// A value of another type becomes a null handle. The toggles ignore their argument, so they still
// work.
engine::ObjectHandle handleArg(const engine::Value& v) {
  auto* h = std::get_if<engine::ObjectHandle>(&v);
  return h ? *h : engine::ObjectHandle{};
}

// Tolerates a missing row or mark, so a panel that lacks one of them still gets its other rows
// refreshed.
void showChild(engine::GameObject* row, size_t child, bool shown) {
  if (!row) return;
  if (engine::GameObject* mark = row->child(child)) mark->setActive(shown);
}
}  // namespace

SoundController::SoundController() {
  addOperation("turnOnMusic", [this](const engine::Value& v) { turnOnMusic(intArg(v)); });
  addOperation("turnOffMusic", [this](const engine::Value& v) { turnOffMusic(intArg(v)); });
  addOperation("turnOnSound", [this](const engine::Value& v) { turnOnSound(intArg(v)); });
  addOperation("turnOffSound", [this](const engine::Value& v) { turnOffSound(intArg(v)); });
  addOperation("Vibrate", [this](const engine::Value& v) { Vibrate(intArg(v)); });
  addOperation("setSound", [this](const engine::Value& v) { setSound(handleArg(v)); });
  addOperation("setMusic", [this](const engine::Value& v) { setMusic(handleArg(v)); });
  addOperation("setVibration", [this](const engine::Value& v) { setVibration(handleArg(v)); });
  addOperation("setNotication", [this](const engine::Value& v) { setNotication(handleArg(v)); });
  addOperation("loadSettingPanel", [this](const engine::Value&) { loadSettingPanel(); });
}

SoundController::~SoundController() {
  game::detach(game::views().sound, static_cast<game::SoundOutput*>(this));
}

// Only the copy that wins the claim attaches itself as the game's sound output and collects
// sources. The list is a snapshot: a source added to the object later is not found by any play or
// stop method.
void SoundController::awake() {
  if (!claimInstance()) return;
  game::attach(game::views().sound, static_cast<game::SoundOutput*>(this));
  audioSource.clear();
  for (const auto& c : gameObject().components())
    if (auto* s = dynamic_cast<engine::AudioSource*>(c.get())) audioSource.push_back(s);
}

// Turns a table index into the clip name that sources are matched by. The sign is tested before
// the cast, because -1 cast to size_t would be a huge number. The returned pointer refers into the
// table itself, so the caller owns nothing.
const std::string* SoundController::clipName(const std::vector<std::string>& table, int index,
                                             const char* what) const {
  if (index >= 0 && static_cast<size_t>(index) < table.size())
    return &table[static_cast<size_t>(index)];
  engine::logError("SOUND", std::string("no ") + what + " number " + std::to_string(index));
  return nullptr;
}

bool SoundController::settingOn(size_t index) const {
  // Optional: the sound object is made before the save, and may be asked first.
  const core::SaveGame* save = core::SaveGame::instance;
  if (!save) return true;  // nothing stored: the first-run value, on
  const std::string& key = StaticVar::keySaveGame[index];
  // The default 0 makes a key that was never stored read as on.
  int v = save->getKey(key, 0);
  // This runs on every play request, so a bad value is logged once per key: index 7 uses bit 128
  // of the mask. A stored 5 is reported the first time and read as off each time.
  if (v != 0 && v != 1 && !(oddValuesLogged_ & (1u << index))) {
    oddValuesLogged_ |= 1u << index;
    engine::logError("SOUND", "'" + key + "' holds " + std::to_string(v) + "; reading it as off");
  }
  return v == 0;
}

// Saves at once, so a toggle does not wait for a later save. Values follow settingOn: 0 is on, 1
// is off.
void SoundController::storeSetting(size_t index, int value) {
  core::SaveGame* save = engine::required<core::SaveGame>("SoundController's settings");
  const std::string& key = StaticVar::keySaveGame[index];
  if (!save) return;
  save->setKey(value, key);
  save->save();
}

bool SoundController::checkMusic() const {
  return settingOn(kSoundKey);
}

bool SoundController::checkSound() const {
  return settingOn(kMusicKey);
}

bool SoundController::checkVibration() const {
  return settingOn(kVibrationKey);
}

// Besides answering, this silences the kind that is off, so a play request made after a setting
// changed also stops what was still sounding. The turnOff methods never call back into this gate,
// so there is no recursion. An unknown kind is logged and refused, and stops nothing.
bool SoundController::checkTurnOnSoundMusic(int i) {
  if (i == 1) {
    if (checkMusic()) return true;
    for (size_t k = 0; k < StaticVar::keyMusic.size(); ++k) turnOffMusic(static_cast<int>(k));
    return false;
  }
  if (i == 0) {
    if (checkSound()) return true;
    for (size_t k = 0; k < StaticVar::keySound.size(); ++k) turnOffSound(static_cast<int>(k));
    return false;
  }
  engine::logError("SOUND", "no sound kind " + std::to_string(i) + " (1 effects, 0 music)");
  return false;
}

// The gate comes first, so with effects off even a bad index only silences the effects and returns
// false. Otherwise the first source with the clip is played, whether or not it is sounding
// already.
bool SoundController::turnOnMusic(int name) {
  if (!checkTurnOnSoundMusic(1)) return false;
  const std::string* clip = clipName(StaticVar::keyMusic, name, "effect");
  if (!clip) return false;
  for (engine::AudioSource* s : audioSource)
    if (s->clip() == *clip) {
      s->play();
      return true;
    }
  return false;
}

bool SoundController::turnOffMusic(int name) {
  const std::string* clip = clipName(StaticVar::keyMusic, name, "effect");
  if (!clip) return false;
  for (engine::AudioSource* s : audioSource)
    if (s->clip() == *clip && s->isPlaying()) s->stop();
  return false;
}

// Unlike turnOnMusic, this skips sources that are already playing. A repeated request for the
// running track therefore returns false and lets it play on without a restart.
bool SoundController::turnOnSound(int name) {
  if (!checkTurnOnSoundMusic(0)) return false;
  const std::string* clip = clipName(StaticVar::keySound, name, "track");
  if (!clip) return false;
  for (engine::AudioSource* s : audioSource)
    if (s->clip() == *clip && !s->isPlaying()) {
      s->play();
      return true;
    }
  return false;
}

bool SoundController::turnOffSound(int name) {
  const std::string* clip = clipName(StaticVar::keySound, name, "track");
  if (!clip) return false;
  for (engine::AudioSource* s : audioSource)
    if (s->clip() == *clip && s->isPlaying()) {
      s->stop();
      return true;
    }
  return false;
}

// The setting is read after the wait, inside turnOnMusic, so an effect switched off during the
// delay stays silent.
engine::Routine SoundController::dlayMusic(int name, float time) {
  co_await engine::WaitSeconds{time};
  turnOnMusic(name);
}

engine::Routine SoundController::dlaySound(int name, float time) {
  co_await engine::WaitSeconds{time};
  turnOnSound(name);
}

void SoundController::turnOnMusic(int name, float time) {
  startRoutine(dlayMusic(name, time));
}

void SoundController::turnOnSound(int name, float time) {
  startRoutine(dlaySound(name, time));
}

bool SoundController::checkMusic(int name) const {
  const std::string* clip = clipName(StaticVar::keyMusic, name, "effect");
  if (!clip) return false;
  for (const engine::AudioSource* s : audioSource)
    if (s->clip() == *clip) return s->isPlaying();
  return false;
}

bool SoundController::checkSound(int name) const {
  const std::string* clip = clipName(StaticVar::keySound, name, "track");
  if (!clip) return false;
  for (const engine::AudioSource* s : audioSource)
    if (s->clip() == *clip) return s->isPlaying();
  return false;
}

void SoundController::Vibrate(int64_t milliseconds) {
  if (checkVibration()) engine::device().vibrate(milliseconds);
}

void SoundController::setSound(engine::ObjectHandle) {
  // Read before anything is stored, because checkSound() reads the same key that is written below.
  bool wasOn = checkSound();
  Vibrate(kToggleVibration);
  if (!wasOn) {
    // Must precede turnOnSound, whose gate reads the stored value: with the old 1 still there it
    // would refuse the track.
    storeSetting(kMusicKey, 0);
    turnOnSound(screenTrack_);
  } else {
    storeSetting(kMusicKey, 1);
    stopTracks();
  }
  // Comes last so that the marks show the value just stored.
  loadSettingPanel();
}

void SoundController::setMusic(engine::ObjectHandle) {
  bool wasOn = checkMusic();
  Vibrate(kToggleVibration);
  // Effects still sounding are cut by the gate at the next request, not here.
  storeSetting(kSoundKey, wasOn ? 1 : 0);
  loadSettingPanel();
}

void SoundController::setVibration(engine::ObjectHandle) {
  // When switching off, nothing vibrates; when switching on, the store must come before Vibrate,
  // which checks the setting itself.
  if (!checkVibration()) {
    storeSetting(kVibrationKey, 0);
    // The feedback says "vibration is on now".
    Vibrate(kToggleVibration);
  } else {
    storeSetting(kVibrationKey, 1);
  }
  loadSettingPanel();
}

void SoundController::setNotication(engine::ObjectHandle) {
  // The argument is evaluated before the write, so on (0) becomes 1 and off becomes 0. The Vibrate
  // after it is felt only when the setting has just become on.
  storeSetting(kVibrationKey, checkVibration() ? 1 : 0);
  Vibrate(kToggleVibration);
  loadSettingPanel();
}

void SoundController::setPanels(engine::ObjectHandle settingPanel,
                                engine::ObjectHandle pausePanel) {
  settingPanel_ = settingPanel;
  pausePanel_ = pausePanel;
  loadSettingPanel();
}

void SoundController::loadSettingPanel() {
  // setPanels may call this before the component has a world; the handles are kept, and start()
  // refreshes them later.
  if (!attached()) return;
  engine::World& w = world();
  // Every screen comes through here, so the accessibility settings reach it before it plays.
  applyAccessibility(w);
  bool musicOff = !checkSound();
  bool effectsOff = !checkMusic();
  // Panels are held as handles and looked up on each refresh, so one that went away with its
  // screen is skipped.
  if (engine::GameObject* panel = w.get(settingPanel_)) {
    if (engine::GameObject* rows = panel->child(0)) {
      showChild(rows->child(2), 1, musicOff);
      showChild(rows->child(3), 1, effectsOff);
      showChild(rows->child(4), 1, !checkVibration());
      showChild(rows->child(6), 1, !reducedMotion());
      showChild(rows->child(7), 1, !largeText());
    }
  }
  if (engine::GameObject* panel = w.get(pausePanel_)) {
    if (engine::GameObject* rows = panel->child(1)) {
      showChild(rows->child(0), 0, musicOff);
      showChild(rows->child(1), 0, effectsOff);
      showChild(rows->child(2), 0, !reducedMotion());
      showChild(rows->child(3), 0, !largeText());
    }
  }
}

void SoundController::switchTrack(int track) {
  // A bad index is logged here and leaves both the playing track and screenTrack_ as they were.
  if (!clipName(StaticVar::keySound, track, "track")) return;
  // Remembered even when music is off, since setSound starts this track when music returns.
  screenTrack_ = track;
  for (size_t k = 0; k < StaticVar::keySound.size(); ++k)
    if (static_cast<int>(k) != track) turnOffSound(static_cast<int>(k));
  turnOnSound(track);
}

// Leaves screenTrack_ alone, so a later switch back to on still knows which track to start.
void SoundController::stopTracks() {
  for (size_t k = 0; k < StaticVar::keySound.size(); ++k) turnOffSound(static_cast<int>(k));
}

SoundController& createSoundController(engine::World& world) {
  if (SoundController::instance) return *SoundController::instance;
  engine::GameObject& obj = world.create("SoundController");
  obj.keepAcrossScreens();
  for (const std::string& effect : StaticVar::keyMusic)
    obj.addComponent<engine::AudioSource>(effect);
  for (const std::string& track : StaticVar::keySound)
    obj.addComponent<engine::AudioSource>(track, /*loop=*/true);
  // Added after the sources because awake() collects only those already on the object.
  return obj.addComponent<SoundController>();
}

}  // namespace ui
