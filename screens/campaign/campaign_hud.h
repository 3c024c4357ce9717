// The battle HUD: hero portrait and health, enemies-remaining bar with this level's and the
// next level's numbers, skill icons, purse, pause, and the heal and shield buttons.
#pragma once

#include "screens/campaign/campaign_layout.h"

namespace ui {
class UIController;
}

namespace screens::campaign {

HudParts buildHud(engine::GameObject& canvas, ui::UIController& ui);

}  // namespace screens::campaign
