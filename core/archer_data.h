// ArcherData: one hero record of the roster, and the level scaling of its battle stats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace core {

/// Every field is public: battle code reads the chosen hero's record directly.
struct ArcherData {
  std::string id = "Archer_0";
  int32_t bloodDefault = 30;  // hit points at level 1
  int32_t bloodMax = 30;      // at `level`; derived, never stored
  int32_t dameDefault = 20;   // arrow damage at level 1
  int32_t dameMax = 20;       // at `level`; derived, never stored
  float maxForce = 50;
  std::string name = "Archer_0";
  int32_t maxSlotGem = 1;
  int32_t rareLevel = 0;  // tier: skill slots unlocked
  int32_t mana = 100;
  std::string cost = "100_10";  // gold "_" diamonds; "0" asks nothing of that currency
  int32_t level = 0;
  float crit = 1.5f;
  std::string arrow = "1_typeA";
  std::vector<std::string> gem;  // sorted; three identical entries per set
  std::vector<std::string> skill;
  std::vector<std::string> item;

  ArcherData() = default;
  ArcherData(std::string id, int32_t bloodDefault, int32_t bloodMax, int32_t dameDefault,
             int32_t dameMax, std::string name, int32_t maxSlotGem, int32_t rareLevel, int32_t mana,
             std::string cost, std::vector<std::string> gem, std::vector<std::string> skill,
             std::vector<std::string> item, int32_t level);

  /// Sets dameMax and bloodMax from the level-1 values and `level`.
  void deriveStats();
  /// Gems the hero can hold now: three per tier, never more than maxSlotGem.
  int gemCapacity() const;
  /// The tier cap: one tier per three gem slots, at least 1.
  int highestTier() const;
};

/// 1.3 to the power (level - 1) in single precision, the precision the stats were tuned in.
float levelFactor(int level);
/// Nearest integer with halves to the even neighbour, clamped to the int32 range.
int32_t roundStat(float value);
/// A level-1 stat scaled to `level`.
int32_t statAtLevel(int32_t base, int level);
/// What the next level adds to a stat, rounded on its own (so it may differ by one from the
/// difference of two rounded stats).
int32_t statGain(int32_t base, int level);

}  // namespace core
