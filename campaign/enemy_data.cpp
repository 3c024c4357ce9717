// The enemy record's defaults.
#include "campaign/enemy_data.h"

#include "campaign/level_data.h"
#include "core/static_var.h"
#include "engine/random.h"

namespace campaign {

// Fills an enemy's record in two stages: construction gives defaults and a drawn attack cycle,
// then loadKindNumbers overwrites what depends on kind and level, with enemyKind turning an id
// text into that kind.
EnemyData::EnemyData() : speedAttack(engine::random().range(2.5f, 3.5f)) {}

// Delegating first keeps the random speedAttack; maxForce, crit and arrow stay at the header's
// defaults.
EnemyData::EnemyData(std::string id, int32_t bloodMax, int32_t dameMax, int32_t intelligence,
                     float speed, int32_t gold)
    : EnemyData() {
  this->id = std::move(id);
  this->bloodMax = bloodMax;
  this->dameMax = dameMax;
  this->intelligence = intelligence;
  this->speed = speed;
  this->gold = gold;
}

EnemyRole roleOf(EnemyKind kind) {
  return kind == EnemyKind::Archer || kind == EnemyKind::Witch ? EnemyRole::Archer
                                                               : EnemyRole::Walker;
}

std::optional<EnemyKind> kindAt(int index) {
  if (index < 0 || index >= kEnemyKindCount) return std::nullopt;
  return static_cast<EnemyKind>(index);
}

std::optional<EnemyKind> enemyKind(std::string_view id) {
  const auto& ids = core::StaticVar::enemyID;
  // The position found becomes the kind, so enemyID must keep the enum's order: a match at 3 gives
  // Witch.
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[i] == id) return kindAt(static_cast<int>(i));
  return std::nullopt;
}

void loadKindNumbers(EnemyData& data, EnemyKind kind, const EnemyLevelStats* level) {
  // Without a level record, health and damage keep what data already held.
  if (level) {
    data.bloodMax = level->hp;
    data.dameMax = level->dmg;
  }
  data.speed = core::StaticVar::speedEnemy[kindIndex(kind)];
  data.gold = core::StaticVar::goldEnemy[kindIndex(kind)];
}

}  // namespace campaign
