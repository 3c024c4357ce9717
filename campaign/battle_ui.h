// The battle's one door to the screen's UI parts, the sound controller and the tutorials:
// floating figures, labels, sounds, vibration, result panels and screen changes.
#pragma once

#include <string>

#include "archery/sounds.h"
#include "engine/math.h"
#include "engine/object/handle.h"
#include "game/screen_flow.h"
#include "ui/result_card.h"
#include "ui/round_ui.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace campaign::battle_ui {

/// Sound effects by position in StaticVar::keyMusic, beside the bow's (archery/sounds.h).
enum Sound : int {
  kSoundEnemyDead = 6,
  kSoundHeroDead = 8,
  kSoundJavelinAttack = 9,
  kSoundHeadShot = 17,
};
using archery::kSoundArrowHit;
using archery::kSoundBoom;

/// A health change figure 9.5 units above `character`: "-5" for damage, "+5" for healing.
void showHealthFigure(engine::World& world, engine::Vec2 character, int amount);
/// A head-shot label at `at`; false when none is free.
bool showHeadShot(engine::World& world, engine::Vec2 at);

using ui::round::playSound;
void vibrate(int milliseconds);

using ui::round::enemyCoinEffect;

/// Result panels of the screen; null when the screen has none.
engine::GameObject* winPanel();
engine::GameObject* deadPanel();
engine::GameObject* gemEarnNotice();
engine::GameObject* pauseButton();
/// The victory panel's stars reveal `stars` of three.
void revealStars(int stars);

/// A result card's coins (ui/result_card.h).
using ui::cardCoins;

/// Leaves for another screen through the screen's flow.
using ui::round::reset;

/// Marks first-play tutorial steps 0..step done.
void setTutorial(int step);
/// Starts the upgrades tutorial at `step` (its overlay shows where a screen has one).
void startUpgradesTutorial(int step);

/// The battle track replaces the menu track.
inline void playBattleTrack() {
  ui::round::playRoundTrack();
}

}  // namespace campaign::battle_ui
