// The in-game stand-in for the platform's share sheet: a panel with the screenshot's preview,
// the subject and the text, a button to the store page and a Close button.
#pragma once

#include "services/share_sheet.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace screens {

/// Shows `request` in the share panel of `world`'s screen, building the panel on first use;
/// it goes with the screen. Returns the panel.
engine::GameObject& showSharePanel(engine::World& world, const Veldra::Services::ShareRequest& r);

/// Makes the share panel the game's share sheet.
void installSharePanel();

}  // namespace screens
