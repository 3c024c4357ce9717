// EnemyData: the numbers of one campaign enemy, shared by walkers and enemy archers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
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

/// The enemy kinds, numbered as StaticVar::enemyID, the level tables and the enemy pool are.
enum class EnemyKind : int { Archer = 0, Shield = 1, Bomber = 2, Witch = 3, Boss = 4 };

/// How a kind takes the field: walkers come in from the right edge and strike; archers (the
/// witch too) jump onto a free spot and shoot.
enum class EnemyRole { Walker, Archer };
EnemyRole roleOf(EnemyKind kind);

/// The kind's position in StaticVar::enemyID and the per-kind tables.
constexpr size_t kindIndex(EnemyKind kind) {
  return static_cast<size_t>(kind);
}
/// The kind at table position `index`; nullopt past the kinds.
std::optional<EnemyKind> kindAt(int index);
/// The kind whose StaticVar::enemyID is `id`; nullopt when it is none of them.
std::optional<EnemyKind> enemyKind(std::string_view id);

struct EnemyLevelStats;

/// The numbers of `kind`: health and damage from this level's record when there is one, speed
/// and gold from the static tables.
void loadKindNumbers(EnemyData& data, EnemyKind kind, const EnemyLevelStats* level);

}  // namespace campaign
