// ArcherData: hero record constructors and level scaling.
#include "core/archer_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace core {

ArcherData::ArcherData(std::string id, int32_t bloodDefault, int32_t bloodMax, int32_t dameDefault,
                       int32_t dameMax, std::string name, int32_t maxSlotGem, int32_t rareLevel,
                       int32_t mana, std::string cost, std::vector<std::string> gem,
                       std::vector<std::string> skill, std::vector<std::string> item, int32_t level)
    : id(std::move(id)),
      bloodDefault(bloodDefault),
      bloodMax(bloodMax),
      dameDefault(dameDefault),
      dameMax(dameMax),
      name(std::move(name)),
      maxSlotGem(maxSlotGem),
      rareLevel(rareLevel),
      mana(mana),
      cost(std::move(cost)),
      level(level),
      gem(std::move(gem)),
      skill(std::move(skill)),
      item(std::move(item)) {}

void ArcherData::deriveStats() {
  dameMax = statAtLevel(dameDefault, level);
  bloodMax = statAtLevel(bloodDefault, level);
}

int ArcherData::gemCapacity() const {
  // 64-bit so that a damaged tier cannot overflow the product.
  const int64_t byTier = int64_t{3} * rareLevel;
  return static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(maxSlotGem, byTier)));
}

int ArcherData::highestTier() const {
  const int tiers = maxSlotGem / 3;
  return tiers == 0 ? 1 : tiers;
}

float levelFactor(int level) {
  // The power is taken in double and narrowed once, so the factor is the float nearest the
  // true power of the float 1.3.
  return static_cast<float>(std::pow(static_cast<double>(1.3f), static_cast<double>(level) - 1));
}

int32_t roundStat(float value) {
  if (std::isnan(value)) return 0;
  const float r = std::nearbyint(value);  // default rounding mode: halves to even
  if (r >= 2147483648.f) return std::numeric_limits<int32_t>::max();
  if (r <= -2147483648.f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

int32_t statAtLevel(int32_t base, int level) {
  return roundStat(levelFactor(level) * static_cast<float>(base));
}

int32_t statGain(int32_t base, int level) {
  return roundStat((levelFactor(level + 1) - levelFactor(level)) * static_cast<float>(base));
}

}  // namespace core
