// The bird hunt's one door to the screen's UI parts, the sound controller and the services:
// sounds, coin effects, the way back to the menu, the hunt track and videos.
#pragma once

#include <functional>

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
/// A rewarded video; `done(true)` only when the reward was earned.
void showRewardedVideo(std::function<void(bool rewarded)> done);
/// The hunt track replaces the menu track.
void playHuntTrack();
void prepareNativeAd();
void askPromotion();
void revealNativeAd();

}  // namespace birdhunt::hunt_ui
