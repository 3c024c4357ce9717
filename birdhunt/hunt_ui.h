// The bird hunt's one door to the screen's UI parts and the sound controller: sounds, coin
// effects, the way back to the menu and the hunt track.
#pragma once


#include "engine/math.h"
#include "engine/object/handle.h"

namespace engine {
class GameObject;
}

namespace birdhunt::hunt_ui {

/// Sound effect `index` of StaticVar::keyMusic (the hunt's are archery/sounds.h).
void playSound(int index);
/// Back to the menu screen through the screen's flow.
void backToMenu();
/// The shot bird's coin and its "+N" label at world point `at` (no gold credited here).
void enemyCoinEffect(int coin, engine::Vec2 at);
/// The result card's coins, as the campaign's (ui::cardCoins).
bool cardCoins(engine::GameObject* panel, engine::GameObject* spot, int amount, float delay,
               bool fromZero);
/// The hunt track replaces the menu track.
void playHuntTrack();

}  // namespace birdhunt::hunt_ui
