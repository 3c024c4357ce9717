// The battle's calls into the screen's UI parts and what stands behind them.
#include "campaign/battle_ui.h"

#include "campaign/star_fx_controller.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "game/sound.h"
#include "game/tutorial_steps.h"
#include "ui/field_labels.h"
#include "ui/ui_controller.h"

namespace campaign::battle_ui {

namespace {

// Passes the battle's requests on to the screen's UI, vibration and the tutorial steps. Panels are
// looked up anew on each call through the one UI controller, in that controller's world. Where the
// screen lacks the controller or the labels, the lookups give null and the label calls show
// nothing, so callers need only test what they get back.
ui::UIController* controller() {
  return ui::UIController::instance;
}

// `field` says which of the controller's handles to read, so one lookup serves all the panels.
engine::GameObject* uiObject(engine::ObjectHandle ui::UIController::*field) {
  ui::UIController* c = controller();
  return c ? c->world().get(c->*field) : nullptr;
}

}  // namespace

// std::to_string writes the minus itself, so only the plus is added: 5 gives "+5", -5 gives "-5"
// and 0 gives "0".
void showHealthFigure(engine::World& /*world*/, engine::Vec2 character, int amount) {
  if (ui::FieldLabels* l = ui::FieldLabels::instance)
    l->showFigure(l->dameListText, character + engine::Vec2{0, 9.5f},
                  amount > 0 ? "+" + std::to_string(amount) : std::to_string(amount));
}

bool showHeadShot(engine::World& /*world*/, engine::Vec2 at) {
  ui::FieldLabels* l = ui::FieldLabels::instance;
  return l && l->showFigure(l->headShotListText, at, "HEADSHOT!");
}

void vibrate(int milliseconds) {
  game::vibrate(milliseconds);
}

engine::GameObject* winPanel() {
  return uiObject(&ui::UIController::winPanel);
}

engine::GameObject* deadPanel() {
  return uiObject(&ui::UIController::deadPanel);
}

engine::GameObject* gemEarnNotice() {
  return uiObject(&ui::UIController::noticationGemEarn);
}

engine::GameObject* pauseButton() {
  return uiObject(&ui::UIController::pauseButton);
}

void revealStars(int stars) {
  engine::GameObject* panel = winPanel();
  if (auto* fx = panel ? panel->getComponentInChildren<StarFxController>() : nullptr)
    fx->ea = stars;
}

void setTutorial(int step) {
  game::setTutorial(step);
}

// Acts only while the tutorial stands at exactly `step`, so a player already past it is not set
// back.
void startUpgradesTutorial(int step) {
  // Its overlays are the menu's; the battle marks where it stands, and the menu picks it up.
  if (game::currentTutorialStep(game::kUpgradesTutorial) != step) return;
  game::setUpgradesTutorial(step);
  engine::logInfo("TUTORIAL", "upgrades tutorial starts at step " + std::to_string(step));
}

}  // namespace campaign::battle_ui
