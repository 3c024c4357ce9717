// The shop's panels on the menu screen: heroes, diamond offers and chests, the chest opening,
// the hero preview and the prize and new-hero notices.
#pragma once

#include "screens/menu/menu_build.h"

namespace ui {
class ShopController;
}

namespace screens {

/// The shop controller on `m.controllers`, added on first use (panel builders that bind to it
/// may run in any order).
ui::ShopController& shopController(MenuBuild& m);

/// Builds the shop panel (hidden) into m.canvas, hands its parts to the shop controller and
/// sets m.shopPanel. Buttons are named for what they do: the hero entries "Archer_N" with
/// "BuyGold", "BuyRuby" and "Preview" inside, "BuyRubySale_1"/"_2", "Chest_1" to "Chest_4"
/// with "ChestInfo_1" to "ChestInfo_4", the tabs "HeroesTab", "OffersTab", "ChestsTab", and
/// "CloseButton" on each panel.
void buildShopPanels(MenuBuild& m);

}  // namespace screens
