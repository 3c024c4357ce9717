// What the built-in player does while a tutorial overlay shows: what the hand shows.
#pragma once

#include "ui/tutorial_overlay.h"

namespace engine {
class World;
}

namespace app {

/// The tap or drag the overlay of the current tutorial step points at now, in canvas units;
/// Kind::None when no overlay shows one (a hint, a step still waiting, no tutorial on screen).
ui::TutorialMove tutorialMove(engine::World& world);

}  // namespace app
