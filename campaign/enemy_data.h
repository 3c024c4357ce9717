// EnemyData: the numbers of one campaign enemy, shared by walkers and enemy archers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace campaign {

struct EnemyData {
  std::string id = "Enemy_Witch";
  int32_t bloodMax = 5;
  int32_t dameMax = 2;
  float speedAttack = 3;  // seconds per attack cycle; drawn in 2.5..3.5 when made
  float maxForce = 35;
  float speed = 5;
  float crit = 1.5f;
  int32_t intelligence = 25;  // aiming skill 0..100
  std::string arrow = "1_typeA";
  int32_t gold = 10;

  /// The defaults, with speedAttack drawn from the game's random source.
  EnemyData();
  EnemyData(std::string id, int32_t bloodMax, int32_t dameMax, int32_t intelligence, float speed,
            int32_t gold);
};

struct EnemyLevelStats;

/// The kind position of `id` in StaticVar::enemyID; -1 when it is none of them.
int enemyKind(std::string_view id);

/// The numbers of kind `kind` (a valid position): health and damage from this level's record
/// when there is one, speed and gold from the static tables.
void loadKindNumbers(EnemyData& data, int kind, const EnemyLevelStats* level);

}  // namespace campaign
