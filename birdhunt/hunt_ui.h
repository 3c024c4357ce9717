// The bird hunt's one door to the screen's UI parts: sounds, coin effects, the result card,
// the way back to the menu and the hunt track, through the doors every round uses.
#pragma once

#include "ui/result_card.h"
#include "ui/round_ui.h"

namespace birdhunt::hunt_ui {

/// Sound effect `index` of StaticVar::keyMusic (the hunt's are archery/sounds.h).
using ui::round::playSound;
/// Back to the menu screen through the screen's flow.
void backToMenu();
/// The shot bird's coin and its "+N" label (no gold credited here).
using ui::round::enemyCoinEffect;
/// The result card's coins, as the campaign's.
using ui::cardCoins;
/// The hunt track replaces the menu track.
inline void playHuntTrack() {
  ui::round::playRoundTrack();
}

}  // namespace birdhunt::hunt_ui
