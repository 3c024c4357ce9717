// The hunt HUD: the gold won so far, the birds-done bar, the five miss marks, the purse,
// the pause button and "Pos" where the end coins burst.
#pragma once

#include "screens/birdhunt/hunt_layout.h"

namespace engine {
class GameObject;
}
namespace ui {
class UIController;
}

namespace screens::hunt {

/// Width of the birds-done bar when every bird is done; its height is 32.
inline constexpr float kProcessWidth = 930;

HudParts buildHud(engine::GameObject& canvas, ui::UIController& ui);

}  // namespace screens::hunt
