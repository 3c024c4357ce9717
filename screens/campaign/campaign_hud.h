// The battle HUD: hero portrait and health, enemies-remaining bar with this level's and the
// next level's numbers, skill icons, purse, pause, and the heal and shield buttons.
#pragma once

#include "screens/campaign/campaign_layout.h"

namespace ui {
class UIController;
}

namespace campaign {
class BattleHud;
}

namespace screens::battle {

/// The heal and shield buttons press `buttons`'.
HudParts buildHud(engine::GameObject& canvas, ui::UIController& ui, campaign::BattleHud& buttons);

}  // namespace screens::battle
