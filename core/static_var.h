// StaticVar: the game's built-in tables (lists and JSON texts) and a few shared operations.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace core {

/// Filled once at start-up and never written again. JSON tables are kept as text: each user
/// parses its own copy, and several of them are the first-run values of save keys, so their
/// field names are part of the save format.
struct StaticVar {
  static const std::string version;
  /// Play mode names; "Survival" has no screen.
  static const std::vector<std::string> mode;
  /// The main save keys; code names a key by its position, so the order is fixed.
  static const std::vector<std::string> keySaveGame;
  /// Background tracks: 0 menu, 1 battle.
  static const std::vector<std::string> keySound;
  /// Sound effects, asked for by position.
  static const std::vector<std::string> keyMusic;
  /// Character animations, chosen by position.
  static const std::vector<std::string> animationName;
  /// First-play tutorial flags: the first three steps start done.
  static const std::string turtorialKey;
  static const std::string turtorialKeyUpgrades;
  /// The 10 built-in heroes (JSON array).
  static const std::string archerInforDefault;
  /// Stars of 20 chapters x 15 levels, all 0; campaign level L is chapter L / 15, entry L % 15.
  static const std::string levelDefault;
  static const std::string gemParameterLevel;
  static const std::string skillParameter;
  static const std::string itemParameter;
  /// One row per target level 2..30.
  static const std::string levelUpgradeHero;
  /// Tier-up gold price by current tier.
  static const std::vector<int> tierCost;
  /// The position is the enemy kind number used across battle code.
  static const std::vector<std::string> enemyID;
  /// 4 chests, five outcome weights (sum 100) and amounts each.
  static const std::string chestRandom;
  /// Position = element * 3 + (gem level - 1).
  static const std::vector<std::string> gemID;
  /// The position is the element number.
  static const std::vector<std::string> skillID;
  /// Element weights for randomNumber(skillPercent, 80).
  static const std::vector<int> skillPercent;
  static const std::string gemSaveDefault;
  static const std::vector<std::string> itemID;
  static const std::string itemSaveDefault;
  /// Per enemy kind position.
  static const std::vector<float> speedEnemy;
  static const std::vector<int> goldEnemy;
  static const std::vector<int> goldBird;
  /// 33 wave compositions: counts per enemy kind, as one text per entry.
  static const std::string keySpawnEnemy;
  static constexpr float Angles = 1;
  static constexpr float maxForce = 225;
  static constexpr float maxForceBot = 250;

  /// Weighted choice of a position in `probabilityEnemy` with a roll of size k, drawn from the
  /// Mode pool (or the random source directly when no Mode exists).
  static int randomNumber(const std::vector<int>& probabilityEnemy, int k);
  /// The same choice for a given roll r (0 <= r < k): the first position whose running sum
  /// exceeds r, or 0 when the weights sum to no more than r.
  static int randomNumber(const std::vector<int>& weights, int k, int r);

  /// Where an enemy archer aims, given the player's four reference points in world space
  /// (0 highest, 3 lowest) and the shooter's skill 0..100.
  static engine::Vec2 caculatorDestinationShoot(const std::vector<engine::Vec2>& points,
                                                int intelligenceShot);
  static engine::Vec2 caculatorDestinationShoot(const std::vector<engine::GameObject*>& points,
                                                int intelligenceShot);

  /// The ragdoll part that takes a dying character's impulse for a hit tag.
  static std::string setTargetForce(std::string_view tag);

  /// Short display form of an amount: digits below 10000, then "K", then "M", "0" beyond.
  static std::string convertGoldIntToString(int i);
  static std::string convertGoldIntToString(std::string_view k);
};

}  // namespace core
