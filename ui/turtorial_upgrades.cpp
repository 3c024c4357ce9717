// The upgrades tutorial: marking, the daily-panel case and the overlay of the current step.
#include "ui/turtorial_upgrades.h"

#include <string>

#include "engine/object/game_object.h"
#include "engine/scene/world.h"
#include "game/tutorial_steps.h"
#include "ui/menu_controller.h"
#include "ui/tutorial_panel.h"

namespace ui {

TurtorialUpgrades::TurtorialUpgrades() {
  addOperation("setTutorial", [this](const engine::Value& v) {
    // Only an int counts here; a value of another type is ignored, so no step is marked by
    // accident.
    if (const auto* i = std::get_if<int>(&v)) setTutorial(*i);
  });
}

TurtorialUpgrades::~TurtorialUpgrades() {
  game::detach(game::views().upgradesTutorial, static_cast<game::TutorialView*>(this));
}

void TurtorialUpgrades::awake() {
  if (!claimInstance()) return;
  game::attach(game::views().upgradesTutorial, static_cast<game::TutorialView*>(this));
  // A panel handed over by the screen's builder is kept; the first child is only the fallback.
  if (tutorialPanel.isNull())
    if (engine::GameObject* first = gameObject().child(0)) tutorialPanel = first->handle();
}

void TurtorialUpgrades::start() {
  // A copy that lost the claim must not poll, or two objects would drive overlays.
  if (instance != this) return;
  startRoutine(delayCheckTutorial());
}

int TurtorialUpgrades::checkTutorial() const {
  return game::currentTutorialStep(game::kUpgradesTutorial);
}

void TurtorialUpgrades::setTutorial(int i) {
  // A refused step changes nothing on screen: its overlay stays and no extra look is scheduled.
  if (!game::markUpgradesStep(i)) return;
  setStepOverlay(world(), tutorialPanel, i, false);
  if (gameObject().activeInHierarchy()) startRoutine(checkNextFrame());
}

bool TurtorialUpgrades::checkDaily() const {
  const MenuController* menu = wiring.menu.find();
  // Without a menu, or with its panel gone, this answers false and the steps show normally.
  engine::GameObject* daily = menu ? world().get(menu->dailyPanel) : nullptr;
  return daily && daily->activeInHierarchy();
}

engine::Routine TurtorialUpgrades::delayCheckTutorial() {
  for (;;) {
    // The wait comes first, so the first look happens half a second after start.
    co_await engine::WaitRealSeconds{kCheckSeconds};
    if (!showCurrent()) co_return;
  }
}

bool TurtorialUpgrades::showCurrent() {
  // Two covers at once would each block the other's control: the first-play tutorial goes
  // first, as the daily panel does.
  if (checkDaily() || game::currentTutorialStep(game::kFirstPlayTutorial) <
                          game::tutorialSteps(game::kFirstPlayTutorial)) {
    // Overlays 1 to 4 are hidden before 0 is shown, but no step is marked. Polling goes on, so the
    // current step returns once the other cover is gone.
    for (int k = 1; k < kSteps; ++k) setStepOverlay(world(), tutorialPanel, k, false);
    setStepOverlay(world(), tutorialPanel, 0, true);
    return !game::tutorialFinished(game::kUpgradesTutorial);
  }
  const int step = checkTutorial();
  // At step 2, overlays 0 and 1 are hidden and 2 is shown. At step 5 everything is hidden and the
  // loop ends.
  hideOverlaysBefore(world(), tutorialPanel, step);
  if (step >= kSteps) return false;
  setStepOverlay(world(), tutorialPanel, step, true);
  return !game::tutorialFinished(game::kUpgradesTutorial);
}

engine::Routine TurtorialUpgrades::checkNextFrame() {
  co_await engine::NextFrame{};
  showCurrent();
}

// While the quiet overlay stands in for a later step, that step's own overlay is hidden, so this
// returns null.
engine::GameObject* TurtorialUpgrades::shownOverlay() const {
  engine::GameObject* o = stepOverlay(world(), tutorialPanel, checkTutorial());
  return o && o->activeInHierarchy() ? o : nullptr;
}

}  // namespace ui
