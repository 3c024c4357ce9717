// The gem bag's panel on the menu screen: the bag grid with its detail box and the crafting
// bench with its grid, board, effect and received panel.
#pragma once

#include "screens/menu/menu_build.h"

namespace heroes {
class BagController;
}

namespace screens {

/// The bag controller, on its own object "BagController" under the screen's root, made on
/// first use so that builders binding to it ("sellectHero", "sellectSwitch", "switchAddGem",
/// "switchRemoveGem" with the pressed object's handle as argument) may run in any order. The
/// hero screens hand it their hero list (heroPanel) and gem picker (gemPicker).
heroes::BagController& bagController(MenuBuild& m);

/// Builds the bag panel (hidden) into m.canvas and sets m.bagPanel. Its tabs are "BagTab" and
/// "CraftTab", the pages turn with "PrevPage" / "NextPage", the bench crafts with
/// "CraftButton"; filled cells carry their gem ids as names.
void buildBagPanels(MenuBuild& m);

}  // namespace screens
