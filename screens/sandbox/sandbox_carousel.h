// The sandbox's crate carousel: a snapping list of cards that each drop a number of crates.
#pragma once

#include "engine/object/game_object.h"

namespace screens {

class SandboxController;

/// Cards "DROP 1" to "DROP 15" in a snapping list under the title, with arrows either side.
void buildCrateCarousel(engine::GameObject& canvas, SandboxController& controller);

}  // namespace screens
