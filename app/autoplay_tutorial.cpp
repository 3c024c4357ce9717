// The tutorial step on screen, as the built-in player reads it.
#include "app/autoplay_tutorial.h"

#include "engine/object/game_object.h"
#include "ui/turtorial.h"
#include "ui/turtorial_upgrades.h"

namespace app {

namespace {
ui::TutorialMove moveOf(engine::GameObject* overlay) {
  auto* step = overlay ? overlay->getComponent<ui::TutorialOverlay>() : nullptr;
  return step ? step->move() : ui::TutorialMove{};
}
}  // namespace

ui::TutorialMove tutorialMove(engine::World& /*world*/) {
  if (ui::Turtorial* t = ui::Turtorial::instance)
    if (const ui::TutorialMove m = moveOf(t->shownOverlay());
        m.kind != ui::TutorialMove::Kind::None)
      return m;
  if (ui::TurtorialUpgrades* t = ui::TurtorialUpgrades::instance) return moveOf(t->shownOverlay());
  return {};
}

}  // namespace app
