// The Menu screen's own builders and the references they hand to its controllers.
#pragma once

#include "engine/object/handle.h"
#include "screens/menu/menu_build.h"

namespace screens::menu {

struct MenuParts {
  // Top bar.
  engine::ObjectHandle goldText, diamondText, poolGold, poolDiamond;
  // The mode carousel (child 0 / child 0: the three entries).
  engine::ObjectHandle center;
  // Buttons that open panels, wired once every panel is built; a bottom-bar button shows
  // only when its panel exists.
  engine::ObjectHandle settingButton, dailyButton;
  engine::ObjectHandle heroButton, bagButton, shopButton, missionButton;
  // Panels.
  engine::ObjectHandle campaignPanel, dailyPanel, settingPanel, missionPanel;
  // Overlays.
  engine::ObjectHandle noticationTextPanel, noticationText, commingSoonPanel, freeRuby;
  engine::ObjectHandle effectLayer, coinEffectPool, diamondEffectPool;
  engine::ObjectHandle dontTouchPanel, blackBG;
};

/// Logo, gold and diamond counters with their spend labels, free diamonds, settings.
void buildTopBar(MenuBuild& m, MenuParts& parts);
/// The three mode entries, their arrows and the play button.
void buildModeCarousel(MenuBuild& m, MenuParts& parts);
/// Hero, bag, shop, missions and daily buttons; they open `m`'s panels.
void buildBottomBar(MenuBuild& m, MenuParts& parts);
/// Points the menu's buttons at the panels built; hides those with no panel to open.
void wireMenuButtons(const MenuBuild& m, const MenuParts& parts);
/// The campaign level map: 20 pages of 15 levels, stars and the star exchange.
void buildLevelMap(MenuBuild& m, MenuParts& parts);
/// The seven days of rewards, their notices and the chest display.
void buildDailyPanel(MenuBuild& m, MenuParts& parts);
/// Music, sound effects and vibration toggles.
void buildSettingsPanel(MenuBuild& m, MenuParts& parts);
/// Notice, coming-soon and free-diamonds panels, fly-to pieces, input blocker and cover.
void buildMenuOverlays(MenuBuild& m, MenuParts& parts);

}  // namespace screens::menu
