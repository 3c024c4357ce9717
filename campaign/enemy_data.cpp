// The enemy record's defaults.
#include "campaign/enemy_data.h"

#include "engine/random.h"

namespace campaign {

EnemyData::EnemyData() : speedAttack(engine::random().range(2.5f, 3.5f)) {}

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

}  // namespace campaign
