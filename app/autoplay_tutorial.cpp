// The tutorial step on screen, as the built-in player reads it; a screen may carry neither
// tutorial.
#include "app/autoplay_tutorial.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "ui/turtorial.h"
#include "ui/turtorial_upgrades.h"

namespace app {

namespace {
ui::TutorialMove moveOf(engine::GameObject* overlay) {
  auto* step = overlay ? overlay->getComponent<ui::TutorialOverlay>() : nullptr;
  return step ? step->move() : ui::TutorialMove{};
}

// An overlay shows only as a shown child of its shown panel. Asked every frame, so this look
// comes before reading the tutorial's step from the save.
bool mayShow(engine::World& world, engine::ObjectHandle panel) {
  engine::GameObject* p = world.get(panel);
  if (!p || !p->activeInHierarchy()) return false;
  for (engine::GameObject* c : p->children())
    if (c->activeSelf()) return true;
  return false;
}
}  // namespace

ui::TutorialMove tutorialMove(engine::World& world) {
  if (ui::Turtorial* t = ui::Turtorial::instance; t && mayShow(world, t->tutorialPanel))
    if (const ui::TutorialMove m = moveOf(t->shownOverlay());
        m.kind != ui::TutorialMove::Kind::None)
      return m;
  if (ui::TurtorialUpgrades* t = ui::TurtorialUpgrades::instance;
      t && mayShow(world, t->tutorialPanel))
    return moveOf(t->shownOverlay());
  return {};
}

}  // namespace app
