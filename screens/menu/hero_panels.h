// The menu's hero screens: the hero list ("HeroPanel") and the hero information panel with
// its gem view and gem picker.
#pragma once

#include "screens/menu/menu_build.h"

namespace heroes {
class HeroController;
}

namespace screens {

/// Builds both panels hidden under the canvas, sets m.heroPanel and m.infoPanel, and hands
/// their parts to `heroes`, which fills them.
void buildHeroPanels(MenuBuild& m, heroes::HeroController& heroes);

}  // namespace screens
