// Tests of the hero record: its defaults, constructor order and level scaling.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/archer_data.h"

namespace core {
namespace {

// Checks the hero record and the stat functions behind it. The first tests pin what a record holds
// when built without data and where the long constructor puts each argument. The stat tests set
// base damage, base health and a level, call deriveStats and compare the derived maxima with a
// table. The rest pin the rounding of the gain, extreme levels, and how gem slots and tier
// together limit capacity.
TEST(ArcherData, BuiltWithoutDataHasTheNamedDefaults) {
  const ArcherData a;
  EXPECT_EQ(a.id, "Archer_0");
  EXPECT_EQ(a.name, "Archer_0");
  EXPECT_EQ(a.bloodDefault, 30);
  EXPECT_EQ(a.bloodMax, 30);
  EXPECT_EQ(a.dameDefault, 20);
  EXPECT_EQ(a.dameMax, 20);
  EXPECT_EQ(a.maxSlotGem, 1);
  EXPECT_EQ(a.rareLevel, 0);
  EXPECT_EQ(a.mana, 100);
  EXPECT_EQ(a.cost, "100_10");
  EXPECT_EQ(a.level, 0);
  EXPECT_FLOAT_EQ(a.crit, 1.5f);
  EXPECT_FLOAT_EQ(a.maxForce, 50.f);
  EXPECT_EQ(a.arrow, "1_typeA");
  EXPECT_TRUE(a.gem.empty());
  EXPECT_TRUE(a.skill.empty());
  EXPECT_TRUE(a.item.empty());
}

TEST(ArcherData, FullConstructorTakesItsArgumentsInOrder) {
  // Distinct values, so that two swapped arguments of the same type show.
  const ArcherData a("Archer_7", 11, 12, 13, 14, "Tirant", 15, 2, 16, "120000_0",
                     {"Gem_Fire_Level1"}, {"Gem_Ice_Level2"}, {"Item_Arrow_1"}, 4);
  EXPECT_EQ(a.id, "Archer_7");
  EXPECT_EQ(a.bloodDefault, 11);
  // The constructor stores the maxima as given and derives nothing: at level 4 a base of 11 would
  // grow to 24 (11 x 2.197), yet the 12 stays.
  EXPECT_EQ(a.bloodMax, 12);
  EXPECT_EQ(a.dameDefault, 13);
  EXPECT_EQ(a.dameMax, 14);
  EXPECT_EQ(a.name, "Tirant");
  EXPECT_EQ(a.maxSlotGem, 15);
  EXPECT_EQ(a.rareLevel, 2);
  EXPECT_EQ(a.mana, 16);
  EXPECT_EQ(a.cost, "120000_0");
  EXPECT_EQ(a.gem, std::vector<std::string>{"Gem_Fire_Level1"});
  EXPECT_EQ(a.skill, std::vector<std::string>{"Gem_Ice_Level2"});
  EXPECT_EQ(a.item, std::vector<std::string>{"Item_Arrow_1"});
  EXPECT_EQ(a.level, 4);
  // Never passed in: the same as a record built without data.
  EXPECT_FLOAT_EQ(a.crit, 1.5f);
  EXPECT_FLOAT_EQ(a.maxForce, 50.f);
  EXPECT_EQ(a.arrow, "1_typeA");
}

struct StatCase {
  int32_t damage, hp;
  int level;
  int32_t dameMax, bloodMax;
  const char* why;
};

// Level n multiplies the base by 1.3 to the power n - 1 and rounds to the nearest whole number,
// halves to the even one: 10 at level 3 is 16.9, so 17. The row with 95 relies on float, since an
// exact 123.5 would go to 124.
TEST(ArcherStats, DerivedStatsFollowTheLevelTable) {
  const StatCase cases[] = {
      {3, 10, 1, 3, 10, "level 1 is the stored value"},
      {3, 10, 2, 4, 13, ""},
      {3, 10, 3, 5, 17, ""},
      {3, 10, 10, 32, 106, "top level"},
      {5, 95, 2, 6, 123, "6.5 goes to the even 6; 95 x 1.3 is just under 123.5 in float"},
      {50, 15, 3, 84, 25, "Angel at level 3: 84.5 in double math, just under it in float"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.damage) + "/" + std::to_string(c.hp) + " at level " +
                 std::to_string(c.level) + " " + c.why);
    ArcherData a;
    a.dameDefault = c.damage;
    a.bloodDefault = c.hp;
    a.level = c.level;
    a.deriveStats();
    EXPECT_EQ(a.dameMax, c.dameMax);
    EXPECT_EQ(a.bloodMax, c.bloodMax);
    // The bases must survive, or deriving twice would compound the growth.
    EXPECT_EQ(a.dameDefault, c.damage);
    EXPECT_EQ(a.bloodDefault, c.hp);
  }
}

// The gain is rounded from the unrounded growth, not taken as the difference of two rounded stats.
// Base 3 at level 9 is 24.47, and 0.3 of that is 7.34, so 7, while 32 - 24 would give 8.
TEST(ArcherStats, GainIsRoundedOnItsOwn) {
  struct Case {
    int32_t base;
    int level;
    int32_t gain;
  };
  const Case cases[] = {
      {3, 1, 1},   // 0.9
      {10, 1, 3},  // 2.9999995
      {10, 2, 4},  // 3.9
      {3, 9, 7},   // the shown stats go 24 -> 32, the gain shows 7
      {3, 5, 3},   // 9 -> 11, gain 3
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.base) + " at level " + std::to_string(c.level));
    EXPECT_EQ(statGain(c.base, c.level), c.gain);
  }
}

// Growth beyond int32_t stops at the limit on the base's side of zero, and a hugely negative level
// shrinks the value to 0.
TEST(ArcherStats, AbsurdLevelsStayInRange) {
  EXPECT_EQ(statAtLevel(50, 5000), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(statAtLevel(-50, 5000), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(statAtLevel(50, -5000), 0);
}

// Capacity is the smaller of the slot count and three per tier; the highest tier is slots / 3, but
// at least 1. With 4 slots at tier 2 that is min(4, 6) = 4 and 4 / 3 = 1.
TEST(ArcherData, GemCapacityAndHighestTier) {
  struct Case {
    int32_t slots, tier;
    int capacity, highest;
  };
  const Case cases[] = {
      {9, 1, 3, 3}, {9, 2, 6, 3}, {9, 3, 9, 3},  // shipped heroes
      {9, 0, 0, 3},                              // no tier yet
      {4, 2, 4, 1},                              // slots bound the capacity
      {2, 1, 2, 1},                              // fewer than three slots still give one tier
      {0, 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("slots " + std::to_string(c.slots) + " tier " + std::to_string(c.tier));
    ArcherData a;
    a.maxSlotGem = c.slots;
    a.rareLevel = c.tier;
    EXPECT_EQ(a.gemCapacity(), c.capacity);
    EXPECT_EQ(a.highestTier(), c.highest);
  }
}

}  // namespace
}  // namespace core
