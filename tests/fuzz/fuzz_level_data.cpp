// Fuzz target: the campaign's map and enemy tables as a battle reads them, from any text.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "campaign/level_data.h"
#include "engine/json/json_reader.h"
#include "tests/fuzz/fuzz_game.h"

namespace {

// Levels past this many are read the same way; a bound keeps each input quick.
constexpr int kLevelsTried = 64;

void checkMap(const campaign::LevelInfo& info) {
  fuzz::expect(info.wave >= 1 && info.wave <= campaign::kMaxWaves, "1 to 50 waves");
  fuzz::expect(std::isfinite(info.minTime) && std::isfinite(info.maxTime), "finite wave lengths");
  fuzz::expect(info.minTime >= 0 && info.minTime <= info.maxTime &&
                   info.maxTime <= campaign::kMaxWaveSeconds,
               "0 <= MinTime <= MaxTime <= 120");
  int sum = 0;
  for (int w : info.weights) {
    fuzz::expect(w >= 0 && w <= campaign::kWeightTotal, "each weight within the roll");
    sum += w;
  }
  fuzz::expect(sum <= campaign::kWeightTotal, "the weights fit in the roll");
}

void checkEnemies(const campaign::EnemyInfoLevel& info) {
  for (const auto& k : info.kinds) {
    fuzz::expect(k.hp >= 1 && k.hp <= campaign::kMaxEnemyHp, "health 1 to 100000");
    fuzz::expect(k.dmg >= 0 && k.dmg <= campaign::kMaxEnemyDmg, "damage 0 to 10000");
    fuzz::expect(k.intelligence >= 0 && k.intelligence <= campaign::kMaxIntelligence,
                 "aim 0 to 100");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::setVerbose(false);
  engine::setErrorsShown(false);
  const std::string input(fuzz::asText(data, size));
  // The same text as both tables: the seeds carry records with the keys of both.
  campaign::LevelData tables(input, input);

  // Every record of an array is a level, good or bad; anything else holds none.
  const auto parsed = engine::parseJson(input, campaign::levelDataLimits());
  const int count = parsed && parsed->is_array() ? static_cast<int>(parsed->size()) : 0;
  fuzz::expect(tables.mapLevelCount() == count, "the map table holds one level per record");
  fuzz::expect(tables.enemyLevelCount() == count, "the enemy table holds one level per record");

  for (int level = -1; level <= std::min(count, kLevelsTried); ++level) {
    const auto map = tables.levelInfo(level);
    const auto enemies = tables.enemyInfoLevel(level);
    if (level < 0 || level >= count)
      fuzz::expect(!map && !enemies, "no record for a level the table does not hold");
    if (map) checkMap(*map);
    if (enemies) checkEnemies(*enemies);
    // A battle asks again on every replay; the kept copy answers the same.
    const auto again = tables.levelInfo(level);
    fuzz::expect(again.has_value() == map.has_value() &&
                     (!map || (again->weights == map->weights && again->wave == map->wave)),
                 "a level reads the same twice");
  }
  return 0;
}
