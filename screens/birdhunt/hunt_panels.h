// The hunt's panels: the won and lost results with the gold counter, the double-gold button
// and the way back, pause with the sound toggles, the notice and the "Ready?" / "Go!" intro.
#pragma once

#include "screens/birdhunt/hunt_layout.h"

namespace engine {
class GameObject;
}
namespace ui {
class UIController;
}

namespace screens::hunt {

/// Result panels: child 0 the card; its child 0 the gold row (child 0 the "+ N" counter), its
/// child 1 the double-gold button "DoubleGold"; the card's "Buttons" row holds "Menu" and
/// "Replay".
PanelParts buildPanels(engine::GameObject& canvas, ui::UIController& ui, PanelActions actions);

}  // namespace screens::hunt
