// Tests of gem records: descriptions, effect words, skills and their percentages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/gem_data.h"
#include "heroes/hero_controller.h"

namespace core {
namespace {

// Checks how a gem's type text, such as Gem_Ice_Level2, drives everything else about it. The
// GemData tests cover splitting the text into parts, finding the element's effect word and
// building the description from both. The GemSkill tests go through HeroController, which turns a
// hero's gem list into skills and looks up the percentage of each. Unknown or incomplete text is
// expected to yield empty words or 0, not an error.
TEST(GemData, DescriptionNamesElementLevelAndChance) {
  struct Case {
    const char* type;
    const char* info;
  };
  const Case cases[] = {
      {"Gem_Ice_Level2",
       "Skill jewel: Ice.\nLevel: 2.\nMatch 3 identical jewels on the character to receive 10% "
       "freeze effect arrow"},
      {"Gem_Light_Level3",
       "Skill jewel: Light.\nLevel: 3.\nMatch 3 identical jewels on the character to receive 15% "
       "healing effect arrow"},
      {"Gem_Thunder_Level1",
       "Skill jewel: Thunder.\nLevel: 1.\nMatch 3 identical jewels on the character to receive "
       "5% 3 units of lightning shock effect arrow"},
      // An element outside the list has no effect word.
      {"Gem_Water_Level1",
       "Skill jewel: Water.\nLevel: 1.\nMatch 3 identical jewels on the character to receive 5% "
       " effect arrow"},
      // A type without its parts still yields a text instead of failing.
      {"Gem",
       "Skill jewel: .\nLevel: .\nMatch 3 identical jewels on the character to receive 0% "
       " effect arrow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The passed description is replaced.
    const GemData g(c.type, 4, "stale");
    EXPECT_EQ(g.type, c.type);
    EXPECT_EQ(g.amount, 4);
    EXPECT_EQ(g.info, c.info);
  }
}

// Without a type no description is built at all, unlike the type "Gem" above, which still gets the
// full sentence with blanks in it.
TEST(GemData, BuiltWithoutDataIsEmpty) {
  const GemData g;
  EXPECT_EQ(g.type, "");
  EXPECT_EQ(g.amount, 0);
  EXPECT_EQ(g.info, "");
}

// The lookup is case-sensitive: "Fire" has a word, while "fire" gets the empty text, as any
// unlisted element here does.
TEST(GemData, EffectWordOfEachElement) {
  const std::pair<const char*, const char*> words[] = {
      {"Fire", "explosion spread"},
      {"Ice", "freeze"},
      {"Metal", "push away"},
      {"Nature", "legs tied"},
      {"Earth", "slow down speed"},
      {"Dark", "shot through"},
      {"Light", "healing"},
      {"Thunder", "3 units of lightning shock"},
      {"fire", ""},
      {"", ""},
  };
  for (const auto& [element, word] : words) EXPECT_EQ(effectWord(element), word) << element;
}

// Parts are split at underscores and counted from 0. Asking past the last part gives empty text,
// and text without an underscore is itself part 0.
TEST(GemData, IdParts) {
  EXPECT_EQ(idPart("Gem_Fire_Level1", 0), "Gem");
  EXPECT_EQ(idPart("Gem_Fire_Level1", 1), "Fire");
  EXPECT_EQ(idPart("Gem_Fire_Level1", 2), "Level1");
  EXPECT_EQ(idPart("Gem_Fire_Level1", 3), "");
  EXPECT_EQ(idPart("12", 0), "12");
  EXPECT_EQ(idPart("", 1), "");
}

// Three equal gems make one skill named after the gem, and two make none. Sets are not merged, so
// six equal gems give the same skill twice.
TEST(GemSkill, OneSkillPerSetOfThree) {
  struct Case {
    std::vector<std::string> gem;
    std::vector<std::string> skill;
  };
  const Case cases[] = {
      {{}, {}},
      {{"Gem_Ice_Level1", "Gem_Ice_Level1"}, {}},
      {{"Gem_Ice_Level1", "Gem_Ice_Level1", "Gem_Ice_Level1"}, {"Gem_Ice_Level1"}},
      {{"Gem_Dark_Level2", "Gem_Dark_Level2", "Gem_Dark_Level2", "Gem_Fire_Level3",
        "Gem_Fire_Level3", "Gem_Fire_Level3"},
       {"Gem_Dark_Level2", "Gem_Fire_Level3"}},
      {std::vector<std::string>(6, "Gem_Fire_Level3"), {"Gem_Fire_Level3", "Gem_Fire_Level3"}},
  };
  for (const auto& c : cases) {
    ArcherData hero;
    // The skills are computed from the gem list alone here; the hero's other fields keep their
    // defaults.
    hero.gem = c.gem;
    EXPECT_EQ(heroes::HeroController::caculatorSkill(hero), c.skill) << c.gem.size() << " gems";
  }
}

// Both the element and the level word must be found in the table, otherwise the result is 0. This
// differs from the description, which still shows 5% for Gem_Water_Level1 although the table gives
// that gem 0.
TEST(GemSkill, PercentageComesFromTheGemTable) {
  const std::pair<const char*, int> cases[] = {
      {"Gem_Fire_Level1", 5},
      {"Gem_Ice_Level2", 10},
      {"Gem_Thunder_Level3", 15},
      {"Gem_Water_Level1", 0},  // element not in the table
      {"Gem_Fire_Level4", 0},   // level word not in the row
      {"Gem_Fire", 0},
      {"", 0},
  };
  for (const auto& [skill, percent] : cases)
    EXPECT_EQ(heroes::HeroController::caculatorGemNumeral(skill), percent) << skill;
}

}  // namespace
}  // namespace core
