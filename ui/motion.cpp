// Reads and flips the accessibility settings and applies them to the engine.
#include "ui/motion.h"

#include <string>

#include "core/save_game.h"
#include "engine/log.h"
#include "engine/object/wiring.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "ui/sound_controller.h"

namespace ui {

namespace {
// The stored value is inverted: 0 means on and 1 means off. The key check has to come first,
// because the fallback passed to getKey is 0 and would turn a missing setting on. A stored 7 reads
// as off and sets the caller's flag, so it is logged once.
bool settingOn(std::string_view key, bool& logged) {
  // Optional: asked for by anything that moves, the save's first screen included; nothing
  // stored reads as the first-run value, off.
  const core::SaveGame* save = core::SaveGame::instance;
  if (!save || !save->checkKey(key)) return false;
  const int v = save->getKey(key, 0);
  if (v != 0 && v != 1 && !logged) {
    logged = true;
    engine::logError("SETTINGS", "'" + std::string(key) + "' holds " + std::to_string(v) +
                                     "; reading it as off");
  }
  return v == 0;
}

bool gMotionLogged = false;
bool gTextLogged = false;

void store(std::string_view key, bool on, engine::World& world) {
  core::SaveGame* save = engine::required<core::SaveGame>("the accessibility settings");
  if (!save) return;
  save->setKey(on ? 0 : 1, key);
  save->save();
  applyAccessibility(world);
  // Optional: a bare screen has no sound to confirm the switch with.
  if (SoundController* sound = SoundController::instance) {
    sound->Vibrate(40);
    sound->loadSettingPanel();
  }
}
}  // namespace

bool reducedMotion() {
  return settingOn(kReduceMotionKey, gMotionLogged);
}

bool largeText() {
  return settingOn(kLargeTextKey, gTextLogged);
}

void applyAccessibility(engine::World& world) {
  world.tweens().setReducedMotion(reducedMotion());
  engine::setTextScale(largeText() ? kLargeTextScale : 1.f);
}

void toggleReducedMotion(engine::World& world) {
  // Flips what the setting reads as, not the raw number: a stray 7 reads as off, so the toggle
  // stores 0 and turns it on.
  store(kReduceMotionKey, !reducedMotion(), world);
}

void toggleLargeText(engine::World& world) {
  store(kLargeTextKey, !largeText(), world);
}

}  // namespace ui
