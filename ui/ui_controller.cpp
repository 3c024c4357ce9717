// The screen's frame: start-up, the development keys, the pause panel and the forwards.
#include "ui/ui_controller.h"

#include <variant>

#include "engine/input/input.h"
#include "engine/object/wiring.h"
#include "engine/scene/world.h"
#include "game/screen_flow.h"
#include "game/sound.h"
#include "ui/popups.h"
#include "ui/sound_controller.h"

namespace ui {

// Subscribes to the per-frame update and exposes methods as named operations that take an
// engine::Value. Each handler checks the type the value holds, so one of another type is ignored
// without an error; buttonMusic disregards its value.
UIController::UIController() {
  useHooks(engine::kHookUpdate);
  addOperation("reset", [this](const engine::Value& v) {
    if (auto* i = std::get_if<int>(&v)) reset(*i);
  });
  // Accepts a bool or an int: 0 resumes and any other number pauses, so 2 acts like true.
  addOperation("pause", [this](const engine::Value& v) {
    if (auto* b = std::get_if<bool>(&v)) pause(*b);
    if (auto* i = std::get_if<int>(&v)) pause(*i != 0);
  });
  addOperation("showAds", [this](const engine::Value& v) {
    if (auto* b = std::get_if<bool>(&v)) showAds(*b);
  });
  addOperation("buttonMusic", [this](const engine::Value&) { buttonMusic(); });
}

void UIController::awake() {
  claimInstance();
}

void UIController::start() {
  refreshToggles();
}

void UIController::update() {
  if (!developmentKeys_) return;
  const engine::Input& in = world().input();
  if (in.keyPressed(engine::Key::R)) reset(1);
  // Any scale other than exactly 1 goes back to 1: 1 becomes 0, but 0.5 becomes 1, not 0.
  if (in.keyPressed(engine::Key::P)) {
    engine::Clock& c = world().clock();
    c.setTimeScale(c.timeScale() == 1 ? 0 : 1);
  }
}

// An index that destinationOf maps to nothing leaves the screen as it is.
void UIController::reset(int i) {
  if (const auto to = game::destinationOf(i)) game::goTo(*to);
}

void UIController::pause(bool b) {
  if (game::ScreenFlow* flow = engine::required<game::ScreenFlow>("UIController::pause"))
    flow->pause(b);
}

void UIController::showAds(bool b) {
  if (game::ScreenFlow* flow = engine::required<game::ScreenFlow>("UIController::showAds"))
    flow->showAds(b);
}

void UIController::openPause() {
  engine::GameObject* panel = world().get(pausePanel);
  // A panel already active returns here, so a repeated call doesn't replay the sound or the popup.
  if (!panel || panel->activeSelf()) return;
  buttonMusic();
  panel->setActive(true);
  refreshToggles();
  popupScalePause(world(), pausePanel);
}

void UIController::resumeGame() {
  pause(false);
  buttonMusic();
  popupScaleOff(pausePanel);
}

void UIController::popupScaleOff(engine::ObjectHandle g) {
  // The ui:: prefix is required: inside the class the plain name finds this one-argument member,
  // which hides the free function.
  ui::popupScaleOff(world(), g);
}

void UIController::onMusic(int i) {
  game::playEffectWhileRunning(world(), i);
}

void UIController::setSound(engine::ObjectHandle g) {
  if (SoundController* s = SoundController::instance) s->setSound(g);
}

void UIController::setMusic(engine::ObjectHandle g) {
  if (SoundController* s = SoundController::instance) s->setMusic(g);
}

void UIController::setVibration(engine::ObjectHandle g) {
  if (SoundController* s = SoundController::instance) s->setVibration(g);
}

// Runs at start and again on each opening of the pause panel; without a SoundController instance
// it does nothing.
void UIController::refreshToggles() {
  if (SoundController* s = SoundController::instance) s->setPanels(settingPanel, pausePanel);
}

}  // namespace ui
