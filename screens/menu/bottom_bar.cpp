// The menu's bottom bar: heroes and bag on the left, missions, shop and the daily reward on
// the right; and the wiring of every menu button that opens a panel.
#include <string>

#include "core/save_game.h"
#include "engine/object/wiring.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/menu/menu_parts.h"
#include "screens/menu/menu_widgets.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "ui/menu_controller.h"

namespace screens::menu {

namespace {
constexpr engine::Vec2 kTile{176, 176};

engine::GameObject& tile(engine::GameObject& canvas, const char* name, engine::Vec2 anchor,
                         engine::Vec2 offset, const char* panel, const char* icon,
                         const std::string& caption) {
  engine::GameObject& slot =
      battle::anchored(canvas, std::string(name) + "Slot", anchor, offset, kTile);
  engine::GameObject& b = battle::iconButton(slot, name, panel, {0, 0}, kTile, {});
  b.getComponent<engine::Image>()->preserveAspect = false;
  uiImage(b, "Icon", {0, -18}, {118, 118}, {1, 1, 1, 1}, icon)
      .getComponent<engine::Image>()
      ->preserveAspect = true;
  // As wide as the tile, so larger text stays on it.
  battle::label(b, "Caption", {0, 58}, {kTile.x, 56}, caption, 34, palette::kCream, 4);
  return b;
}

void opens(engine::World& w, engine::ObjectHandle button, engine::ObjectHandle panel) {
  engine::GameObject* b = w.get(button);
  if (!b) return;
  // A button with nothing to open stays hidden rather than doing nothing.
  b->parent()->setActive(!panel.isNull());
  if (panel.isNull()) return;
  b->getComponent<engine::Button>()->onClick = [&w, panel] {
    if (engine::GameObject* p = w.get(panel)) openPanel(*p);
  };
}
}  // namespace

void buildBottomBar(MenuBuild& m, MenuParts& parts) {
  parts.heroButton = tile(m.canvas, "HeroButton", {0, 1}, {30, -26}, "Sprites\\UI\\PanelBlue",
                          "Sprites\\Characters\\Archer_1\\Portrait", "HEROES")
                         .handle();
  parts.bagButton = tile(m.canvas, "BagButton", {0, 1}, {226, -26}, "Sprites\\UI\\PanelPurple",
                         "Sprites\\Gem\\Gem_Fire_Level3", "BAG")
                        .handle();
  parts.missionButton = tile(m.canvas, "MissionButton", {1, 1}, {-422, -26},
                             "Sprites\\UI\\PanelGreen", "Sprites\\UI\\IconTarget", "MISSIONS")
                            .handle();
  parts.shopButton = tile(m.canvas, "ShopButton", {1, 1}, {-226, -26}, "Sprites\\UI\\PanelOrange",
                          "Sprites\\Chest\\Chest1", "SHOP")
                         .handle();
  parts.dailyButton = tile(m.canvas, "DailyButton", {1, 1}, {-30, -26}, "Sprites\\UI\\PanelRed",
                           "Sprites\\UI\\IconGift", "DAILY")
                          .handle();
}

void wireMenuButtons(const MenuBuild& m, const MenuParts& parts) {
  engine::World& w = m.world;
  opens(w, parts.heroButton, m.heroPanel);
  opens(w, parts.bagButton, m.bagPanel);
  opens(w, parts.shopButton, m.shopPanel);
  opens(w, parts.settingButton, parts.settingPanel);
  core::SaveGame* save = engine::required<core::SaveGame>("the menu's mission button");
  const bool tutorialOver = save && save->checkKey("TutorialFinish");

  // Missions, like the daily reward, wait for the end of the first-play tutorial; the panel
  // redraws each time it opens.
  opens(w, parts.missionButton, parts.missionPanel);
  if (engine::GameObject* missions = w.get(parts.missionButton)) {
    if (!tutorialOver) missions->parent()->setActive(false);
    const engine::ObjectHandle panel = parts.missionPanel;
    const engine::ObjectHandle controllers = m.controllers.handle();
    missions->getComponent<engine::Button>()->onClick = [&w, panel, controllers] {
      engine::GameObject* p = w.get(panel);
      if (!p) return;
      openPanel(*p);
      engine::sendMessage(w, controllers, "loadMission");
    };
  }

  // The daily panel shows today's state each time it opens; rewards start once the first-play
  // tutorial is over, and so does the button.
  if (engine::GameObject* daily = w.get(parts.dailyButton)) {
    daily->setActive(tutorialOver);
    const engine::ObjectHandle panel = parts.dailyPanel;
    const engine::ObjectHandle controllers = m.controllers.handle();
    daily->getComponent<engine::Button>()->onClick = [&w, panel, controllers] {
      engine::GameObject* p = w.get(panel);
      if (!p) return;
      openPanel(*p);
      engine::sendMessage(w, controllers, "loadDaily");
    };
  }
}

}  // namespace screens::menu
