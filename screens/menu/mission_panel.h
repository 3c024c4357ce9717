// The missions panel of the menu and its reward popup.
#pragma once

#include "screens/menu/menu_build.h"
#include "screens/menu/menu_parts.h"

namespace ui {
class MissionController;
}

namespace screens::menu {

/// The missions controller on `m.controllers`, added on first use.
ui::MissionController& missionController(MenuBuild& m);

/// Builds the missions panel (hidden) and its reward popup into m.canvas, hands them to the
/// missions controller and sets parts.missionPanel; puts the "something to claim" dot on
/// parts.missionButton. The tabs are "DailyTab" and "AchievementsTab"; the claim buttons
/// "ReceiveDaily_1" to "_10" and "ReceiveGroup_1" to "_16" (kind position from 1); the
/// popup's button "GreatButton"; the panel's "CloseButton".
void buildMissionPanel(MenuBuild& m, MenuParts& parts);

}  // namespace screens::menu
