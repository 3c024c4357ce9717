// What a battle and a hunt both ask of the screen's UI parts: the paused-aware sound, the
// dropped coin's label, the result card's coins, the way to another screen and the round's
// track. Each mode's door names these as its own.
#pragma once

#include "engine/math.h"
#include "game/screen_flow.h"

namespace engine {
class GameObject;
}

namespace ui::round {

/// Sound effect `index` of StaticVar::keyMusic, quiet while the game is paused.
void playSound(int index);
/// The dropped coin and its "+N" label at world point `at` (no gold is credited here).
void enemyCoinEffect(int coin, engine::Vec2 at);
/// Leaves for `to` through the screen's flow.
void reset(game::Destination to);
/// The round's track replaces the menu's.
void playRoundTrack();

}  // namespace ui::round
