// The battle's panels: victory with its stars, defeat, pause with the sound toggles, the
// notice, the first-appearance shield notices, the gem gift, the tutorial reward and the
// "Ready?" / "Go!" intro.
#pragma once

#include "screens/campaign/campaign_layout.h"

namespace ui {
class UIController;
}

namespace screens::battle {

/// The pause panel alone, for other battle screens: child 1 the music and effects toggles,
/// child 2 the menu and resume buttons.
engine::GameObject& buildPausePanel(engine::GameObject& canvas, ui::UIController& ui);

PanelParts buildPanels(engine::GameObject& canvas, ui::UIController& ui, PanelActions actions);

}  // namespace screens::battle
