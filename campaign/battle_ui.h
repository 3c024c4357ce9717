// The battle's one door to the screen's UI parts, the sound controller and the tutorials:
// floating figures, labels, sounds, vibration, result panels and screen changes.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/object/handle.h"
#include "game/screen_flow.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace campaign::battle_ui {

/// Sound effects by position in StaticVar::keyMusic.
enum Sound : int {
  kSoundBoom = 2,
  kSoundEnemyDead = 6,
  kSoundHeroDead = 8,
  kSoundJavelinAttack = 9,
  kSoundArrowHit = 14,
  kSoundBowHit = 15,
  kSoundBowThrow = 16,
  kSoundHeadShot = 17,
};

/// A health change figure 9.5 units above `character`: "-5" for damage, "+5" for healing.
void showHealthFigure(engine::World& world, engine::Vec2 character, int amount);
/// A head-shot label at `at`; false when none is free.
bool showHeadShot(engine::World& world, engine::Vec2 at);

void playSound(int index);
void vibrate(int milliseconds);

/// The dropped coin and its "+N" label at `at` (no gold is credited here).
void enemyCoinEffect(int coin, engine::Vec2 at);

/// Result panels of the screen; null when the screen has none.
engine::GameObject* winPanel();
engine::GameObject* deadPanel();
engine::GameObject* gemEarnNotice();
engine::GameObject* pauseButton();
/// The victory panel's stars reveal `stars` of three.
void revealStars(int stars);

/// A result card's coins of `amount`, already committed: they burst out of the first child of
/// `spot` (the battle's coin spot) after `delay` seconds and fly to the card's "+ N" label (see
/// ResultCoins); the label (from "+ 0" with `fromZero`) and the HUD's gold rise as they land.
/// False when nothing flies; the figures then show the whole amount at once.
bool cardCoins(engine::GameObject* panel, engine::GameObject* spot, int amount, float delay,
               bool fromZero);

/// Leaves for `to` through the screen's flow.
void reset(game::Destination to);

/// Marks first-play tutorial steps 0..step done.
void setTutorial(int step);
/// Starts the upgrades tutorial at `step` (its overlay shows where a screen has one).
void startUpgradesTutorial(int step);

/// The battle track replaces the menu track.
void playBattleTrack();

}  // namespace campaign::battle_ui
