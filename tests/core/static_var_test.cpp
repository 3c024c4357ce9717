// Tests of the built-in tables' shape and of the shared choice, aim and display helpers.
#include "core/static_var.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/dont_destroy_onload.h"
#include "core/ledger.h"
#include "core/mode.h"
#include "core/save_game.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/random.h"
#include "engine/store/settings_store.h"

namespace {

using core::StaticVar;
using nlohmann::json;

// Follows std::getline: an empty text gives no parts, an empty part between two separators is
// kept, and a single trailing separator adds nothing. "8000_0" split on '_' gives "8000" and "0".
// Counts taken from the result therefore catch a doubled separator but not one left at the very
// end.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, sep)) out.push_back(part);
  return out;
}

// Callers compare the result with a complete set of names, so a field that is missing, added or
// misspelled fails the check. The order of the fields does not matter. Asking an array's iterator
// for a key throws in nlohmann::json, which also fails the test.
std::set<std::string> keysOf(const json& obj) {
  std::set<std::string> out;
  for (auto it = obj.begin(); it != obj.end(); ++it) out.insert(it.key());
  return out;
}

// ---- Lists ----

TEST(StaticVarLists, SizesMatchTheirUsers) {
  struct Case {
    const char* name;
    size_t size, expected;
  };
  const std::vector<Case> cases = {
      {"mode", StaticVar::mode.size(), 4},
      {"keySaveGame", StaticVar::keySaveGame.size(), 21},
      {"keySound", StaticVar::keySound.size(), 2},
      {"keyMusic", StaticVar::keyMusic.size(), 19},
      {"animationName", StaticVar::animationName.size(), 7},
      {"tierCost", StaticVar::tierCost.size(), 3},
      {"enemyID", StaticVar::enemyID.size(), 5},
      {"gemID", StaticVar::gemID.size(), 24},
      {"skillID", StaticVar::skillID.size(), 8},
      {"skillPercent", StaticVar::skillPercent.size(), 8},
      {"itemID", StaticVar::itemID.size(), 3},
      // Indexed by enemy kind position.
      {"speedEnemy", StaticVar::speedEnemy.size(), StaticVar::enemyID.size()},
      {"goldEnemy", StaticVar::goldEnemy.size(), StaticVar::enemyID.size()},
      {"goldBird", StaticVar::goldBird.size(), StaticVar::enemyID.size()},
  };
  // EXPECT rather than ASSERT lets one run report every list whose size is off, each with its
  // name.
  for (const auto& c : cases) EXPECT_EQ(c.size, c.expected) << c.name;
}

TEST(StaticVarLists, PositionsCodeDependsOn) {
  // Save keys and effects are addressed by position all over the game.
  EXPECT_EQ(StaticVar::keySaveGame[1], "Coin");
  // The texts are compared exactly, unusual spellings included, so tidying a key in the table
  // fails here just as moving it does.
  EXPECT_EQ(StaticVar::keySaveGame[6], "CharacterOwn");
  EXPECT_EQ(StaticVar::keySaveGame[10], "Turtorial");
  EXPECT_EQ(StaticVar::keySaveGame[17], "StarEarn");
  EXPECT_EQ(StaticVar::keySaveGame[18], "TurtorialUpgrades");
  EXPECT_EQ(StaticVar::keySaveGame[19], "ReduceMotion");
  EXPECT_EQ(StaticVar::keySaveGame[20], "LargeText");
  // A set drops duplicates, so equal sizes mean that no two save keys share a text.
  EXPECT_EQ(
      std::set<std::string>(StaticVar::keySaveGame.begin(), StaticVar::keySaveGame.end()).size(),
      StaticVar::keySaveGame.size());
  EXPECT_EQ(StaticVar::keyMusic[10], "JewelUpgrdes");
  EXPECT_EQ(StaticVar::keyMusic[18], "Upgrades");
  EXPECT_EQ(StaticVar::animationName[6], "die");
  EXPECT_EQ(StaticVar::enemyID[4], "Enemy_Boss");
  EXPECT_EQ(StaticVar::skillID[7], "Thunder");
  EXPECT_FLOAT_EQ(StaticVar::speedEnemy[2], 20.f);
  EXPECT_EQ(StaticVar::goldEnemy[4], 50);
}

// Each element takes three neighbouring positions, one per level. Position 7 gives element 7 / 3 =
// 2 and level 7 % 3 + 1 = 2, so it must be "Gem_" + skillID[2] + "_Level2". Eight elements with
// three levels fill the 24 positions.
TEST(StaticVarLists, GemIdsFollowElementAndLevel) {
  for (size_t i = 0; i < StaticVar::gemID.size(); ++i) {
    const std::string want =
        "Gem_" + StaticVar::skillID[i / 3] + "_Level" + std::to_string(i % 3 + 1);
    EXPECT_EQ(StaticVar::gemID[i], want) << "position " << i;
  }
}

TEST(StaticVarLists, TutorialFlagTexts) {
  const auto first = split(StaticVar::turtorialKey, ',');
  ASSERT_EQ(first.size(), 62u);
  // A new player's text starts with flags 0 to 2 set and the other 59 clear, whereas the upgrades
  // text below starts with none set.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], i < 3 ? "1" : "0") << i;

  const auto upgrades = split(StaticVar::turtorialKeyUpgrades, ',');
  ASSERT_EQ(upgrades.size(), 59u);
  for (const auto& f : upgrades) EXPECT_EQ(f, "0");
}

// ---- JSON tables ----

TEST(StaticVarJson, EveryTableIsAJsonArray) {
  const std::vector<std::pair<const char*, const std::string*>> tables = {
      {"archerInforDefault", &StaticVar::archerInforDefault},
      {"levelDefault", &StaticVar::levelDefault},
      {"gemParameterLevel", &StaticVar::gemParameterLevel},
      {"skillParameter", &StaticVar::skillParameter},
      {"itemParameter", &StaticVar::itemParameter},
      {"levelUpgradeHero", &StaticVar::levelUpgradeHero},
      {"chestRandom", &StaticVar::chestRandom},
      {"gemSaveDefault", &StaticVar::gemSaveDefault},
      {"itemSaveDefault", &StaticVar::itemSaveDefault},
      {"keySpawnEnemy", &StaticVar::keySpawnEnemy},
  };
  for (const auto& [name, text] : tables) {
    // With exceptions off, a bad text yields a discarded value instead of throwing, so the loop
    // goes on to the remaining tables. A discarded value is not an array either, so both
    // expectations then fail for that name.
    const json j = json::parse(*text, nullptr, /*allow_exceptions=*/false);
    EXPECT_FALSE(j.is_discarded()) << name << " does not parse";
    EXPECT_TRUE(j.is_array()) << name;
  }
}

TEST(StaticVarJson, Heroes) {
  const json heroes = json::parse(StaticVar::archerInforDefault);
  ASSERT_EQ(heroes.size(), 10u);
  const std::set<std::string> fields = {"ID",      "Name", "Level",     "HP",  "Damage", "Mana",
                                        "SlotGem", "Cost", "RareLevel", "Gem", "Skill",  "Item"};
  for (size_t i = 0; i < heroes.size(); ++i) {
    const json& h = heroes[i];
    // Compares the whole set of fields, so adding a field to the hero table means extending the
    // list above as well.
    EXPECT_EQ(keysOf(h), fields) << i;
    EXPECT_EQ(h["ID"], "Archer_" + std::to_string(i + 1));
    EXPECT_TRUE(h["Name"].is_string());
    EXPECT_EQ(h["Level"], 1);
    EXPECT_EQ(h["SlotGem"], 9);
    EXPECT_EQ(h["RareLevel"], 1);
    for (const char* list : {"Gem", "Skill", "Item"}) {
      EXPECT_TRUE(h[list].is_array() && h[list].empty()) << i << " " << list;
    }
    // Cost is "<gold>_<diamonds>": the first seven sell for gold, the last three for diamonds.
    const auto cost = split(h["Cost"].get<std::string>(), '_');
    // Must stop the test here, because both parts are indexed right below.
    ASSERT_EQ(cost.size(), 2u) << i;
    // Comparing two truth values checks both directions at once. Hero 0 with "8000_0" gives true
    // == true here and false == false on the next line, so each hero has a price above zero in
    // exactly one currency.
    EXPECT_EQ(std::stoi(cost[0]) > 0, i < 7) << i;
    EXPECT_EQ(std::stoi(cost[1]) > 0, i >= 7) << i;
  }
  EXPECT_EQ(heroes[0]["Name"], "Common");
  EXPECT_EQ(heroes[0]["Cost"], "8000_0");
  EXPECT_EQ(heroes[3]["Name"], "Veldra-14");
  EXPECT_EQ(heroes[9]["Name"], "Angel");
  EXPECT_EQ(heroes[9]["HP"], 120);
  EXPECT_EQ(heroes[9]["Damage"], 50);
  EXPECT_EQ(heroes[9]["Mana"], 200);
}

TEST(StaticVarJson, LevelStarsCoverEveryCampaignLevel) {
  const json chapters = json::parse(StaticVar::levelDefault);
  ASSERT_EQ(chapters.size(), 20u);
  for (const json& c : chapters) {
    EXPECT_EQ(keysOf(c), (std::set<std::string>{"ChapterId", "Level"}));
    // The chapter number is 0 in every chapter, so it cannot be used to find one; only the
    // position in the array tells chapters apart.
    EXPECT_EQ(c["ChapterId"], 0);
    ASSERT_EQ(c["Level"].size(), 15u);
  }
  // Campaign level L lives at chapter L / 15, entry L % 15, for L in 0..299.
  for (int level = 0; level < 300; ++level) {
    // Level 37, for example, is chapter 37 / 15 = 2, entry 37 % 15 = 7. The entry's own ID
    // restarts at 0 in each chapter and so equals the remainder, not the campaign level.
    const json& entry = chapters[level / 15]["Level"][level % 15];
    EXPECT_EQ(keysOf(entry), (std::set<std::string>{"ID", "Star"})) << level;
    EXPECT_EQ(entry["ID"], level % 15) << level;
    EXPECT_EQ(entry["Star"], 0) << level;
  }
}

TEST(StaticVarJson, ElementTables) {
  const json gems = json::parse(StaticVar::gemParameterLevel);
  const json skills = json::parse(StaticVar::skillParameter);
  ASSERT_EQ(gems.size(), 8u);
  ASSERT_EQ(skills.size(), 8u);
  // Both tables share the order of skillID, so one index serves all three lists. Reordering any of
  // them alone breaks the name checks.
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(keysOf(gems[i]), (std::set<std::string>{"Name", "Level1", "Level2", "Level3"}));
    EXPECT_EQ(gems[i]["Name"], StaticVar::skillID[i]);
    EXPECT_EQ(gems[i]["Level1"], 5);
    EXPECT_EQ(gems[i]["Level2"], 10);
    EXPECT_EQ(gems[i]["Level3"], 15);

    EXPECT_EQ(keysOf(skills[i]),
              (std::set<std::string>{"Name", "Duration", "Cooldown", "ManaCost"}));
    // The first skill's name carries a trailing blank in the table. It is pinned as it stands, so
    // a trimmed name would fail.
    EXPECT_EQ(skills[i]["Name"], i == 0 ? std::string("Fire ") : StaticVar::skillID[i]);
    EXPECT_EQ(skills[i]["Duration"], 5);
    EXPECT_EQ(skills[i]["ManaCost"], 100);
    // Positions 0 to 4 cool down in 10 and positions 5 to 7 in 20.
    EXPECT_EQ(skills[i]["Cooldown"], i < 5 ? 10 : 20) << StaticVar::skillID[i];
  }
}

TEST(StaticVarJson, Items) {
  const json items = json::parse(StaticVar::itemParameter);
  ASSERT_EQ(items.size(), 3u);
  for (const json& it : items) {
    EXPECT_EQ(keysOf(it), (std::set<std::string>{"ID", "Name", "Duration"}));
    EXPECT_EQ(it["ID"], it["Name"]);
    EXPECT_EQ(it["Duration"], 10);
  }
  EXPECT_EQ(items[1]["ID"], "MultipleArrow");
}

TEST(StaticVarJson, HeroLevelUpSteps) {
  const json steps = json::parse(StaticVar::levelUpgradeHero);
  ASSERT_EQ(steps.size(), 29u);
  for (size_t i = 0; i < steps.size(); ++i) {
    const json& s = steps[i];
    EXPECT_EQ(keysOf(s), (std::set<std::string>{"Level", "HP", "DMG", "Gold", "Ruby"}));
    const int level = s["Level"];
    // The table starts at level 2, since a hero already begins at level 1. Entry i therefore
    // describes the step up to level i + 2, and 29 entries end at level 30.
    EXPECT_EQ(level, static_cast<int>(i) + 2);
    EXPECT_EQ(s["Gold"], 2000 * (level - 1));
    EXPECT_EQ(s["HP"], 30);
    EXPECT_EQ(s["DMG"], 30);
    EXPECT_EQ(s["Ruby"], 0);
  }
  // Literal values for both ends keep the check independent of the formula in the loop: 2000 * (2
  // - 1) = 2000 and 2000 * (30 - 1) = 58000.
  EXPECT_EQ(steps.front()["Gold"], 2000);
  EXPECT_EQ(steps.back()["Level"], 30);
  EXPECT_EQ(steps.back()["Gold"], 58000);
}

TEST(StaticVarJson, ChestWeightsSumToTheRoll) {
  const json chests = json::parse(StaticVar::chestRandom);
  ASSERT_EQ(chests.size(), 4u);
  for (size_t c = 0; c < chests.size(); ++c) {
    EXPECT_EQ(chests[c]["ID"], "Chest" + std::to_string(c + 1));
    // One ID, five weights and five amounts make 11 fields, so together with the contains checks
    // below nothing else can be in the entry.
    EXPECT_EQ(chests[c].size(), 11u);
    int sum = 0;
    for (int n = 0; n < 5; ++n) {
      const std::string w = "Gem" + std::to_string(n), a = "CountGem" + std::to_string(n);
      // Reading an absent key from a const json object is undefined, so presence has to be
      // established before the two lookups that follow.
      ASSERT_TRUE(chests[c].contains(w) && chests[c].contains(a)) << c << " " << n;
      EXPECT_GE(chests[c][a].get<int>(), 0);
      sum += chests[c][w].get<int>();
    }
    // A sum of 100 leaves no roll of 0..99 uncovered. With a smaller sum the remaining rolls would
    // fall back to position 0 and quietly favour Gem0.
    EXPECT_EQ(sum, 100) << chests[c]["ID"];
  }
  EXPECT_EQ(chests[0]["CountGem0"], 9000);
  EXPECT_EQ(chests[1]["CountGem0"], 40000);
  EXPECT_EQ(chests[3]["Gem4"], 55);
  EXPECT_EQ(chests[3]["CountGem2"], 6);
}

TEST(StaticVarJson, EmptyStacksFollowTheirIdLists) {
  const std::vector<std::pair<const std::string*, const std::vector<std::string>*>> cases = {
      {&StaticVar::gemSaveDefault, &StaticVar::gemID},
      {&StaticVar::itemSaveDefault, &StaticVar::itemID},
  };
  for (const auto& [text, ids] : cases) {
    const json stacks = json::parse(*text);
    // The stacks are matched to ids by position, so the sizes must agree before the loop indexes
    // both.
    ASSERT_EQ(stacks.size(), ids->size());
    for (size_t i = 0; i < ids->size(); ++i) {
      EXPECT_EQ(keysOf(stacks[i]), (std::set<std::string>{"type", "amount", "info"}));
      EXPECT_EQ(stacks[i]["type"], (*ids)[i]);
      EXPECT_EQ(stacks[i]["info"], (*ids)[i]);
      EXPECT_EQ(stacks[i]["amount"], 0);
    }
  }
}

TEST(StaticVarJson, SpawnCompositions) {
  const json waves = json::parse(StaticVar::keySpawnEnemy);
  ASSERT_EQ(waves.size(), 33u);
  std::set<std::string> seen;
  // Adds up each enemy kind over all waves, so the last loop can show that no kind is left out of
  // the table.
  std::vector<int> kindUsed(5, 0);
  for (const json& w : waves) {
    // Each wave is an array holding a single text, not the text itself; the shape is settled
    // before w[0] is read as a string.
    ASSERT_TRUE(w.is_array() && w.size() == 1 && w[0].is_string()) << w.dump();
    const std::string text = w[0];
    // Texts are map-data keys: single blanks, five counts, no duplicates.
    EXPECT_TRUE(seen.insert(text).second) << text;
    const auto counts = split(text, ' ');
    ASSERT_EQ(counts.size(), 5u) << text;
    int total = 0;
    for (int kind = 0; kind < 5; ++kind) {
      // One character per count keeps the digit arithmetic below valid. A count such as "10" stops
      // the test here, while a doubled blank inside the text already gives a sixth part above.
      ASSERT_EQ(counts[kind].size(), 1u) << text;
      const int n = counts[kind][0] - '0';
      ASSERT_TRUE(n >= 0 && n <= 9) << text;
      total += n;
      kindUsed[kind] += n;
    }
    EXPECT_TRUE(total >= 1 && total <= 3) << text;
  }
  for (int kind = 0; kind < 5; ++kind) EXPECT_GT(kindUsed[kind], 0) << StaticVar::enemyID[kind];
  EXPECT_EQ(waves[0][0], "1 0 0 0 0");
  EXPECT_EQ(waves[32][0], "0 1 1 1 0");
}

// ---- Weighted choice ----

TEST(StaticVarRandomNumber, EveryRollOfTheRange) {
  // Passing each roll explicitly removes chance from the test: all k rolls are tried once, so the
  // counts must match exactly rather than roughly.
  struct Case {
    std::vector<int> weights;
    int k;
    std::map<int, int> picks;  // position -> how many rolls in 0..k-1 choose it
  };
  // In the first row the weights add up to 80 and form four bands: rolls 0..19 pick position 1,
  // 20..39 position 3, 40..59 position 4 and 60..79 position 6. Positions with weight 0 have no
  // band and must not appear in the result.
  const std::vector<Case> cases = {
      {{0, 20, 0, 20, 20, 0, 20, 0}, 80, {{1, 20}, {3, 20}, {4, 20}, {6, 20}}},
      {{50, 50}, 100, {{0, 50}, {1, 50}}},
      // Rolls 20..99 are not covered by the weights and fall back to position 0.
      {{10, 10}, 100, {{0, 90}, {1, 10}}},
      {{0, 0, 5}, 5, {{2, 5}}},
      {{}, 10, {{0, 10}}},
      {{7}, 1, {{0, 1}}},
  };
  for (const auto& c : cases) {
    std::map<int, int> got;
    for (int r = 0; r < c.k; ++r) ++got[StaticVar::randomNumber(c.weights, c.k, r)];
    EXPECT_EQ(got, c.picks) << "k " << c.k;
  }
}

// The counts above would still match if the band of position 1 were shifted. This pins its edges:
// roll 9 gives 0, rolls 10 and 19 give 1, roll 20 gives 0.
TEST(StaticVarRandomNumber, FallbackBandIsExact) {
  for (int r = 0; r < 100; ++r)
    EXPECT_EQ(StaticVar::randomNumber({10, 10}, 100, r), (r >= 10 && r < 20) ? 1 : 0) << r;
}

TEST(StaticVarRandomNumber, ChestOutcomesMatchTheirWeights) {
  for (const json& chest : json::parse(StaticVar::chestRandom)) {
    std::vector<int> weights;
    for (int n = 0; n < 5; ++n) weights.push_back(chest["Gem" + std::to_string(n)]);
    std::vector<int> got(5, 0);
    // Each of the 100 rolls is used once and the weights sum to 100, so the number of hits per
    // position must equal its weight.
    for (int r = 0; r < 100; ++r) ++got[StaticVar::randomNumber(weights, 100, r)];
    EXPECT_EQ(got, weights) << chest["ID"];
  }
}

// A range without rolls gives position 0 even though that position has weight 0 here, and a roll
// passed along with it changes nothing.
TEST(StaticVarRandomNumber, EmptyRollGivesZero) {
  for (int k : {0, -3}) {
    EXPECT_EQ(StaticVar::randomNumber({0, 5}, k), 0) << k;
    EXPECT_EQ(StaticVar::randomNumber({0, 5}, k, 0), 0) << k;
  }
}

TEST(StaticVarRandomNumber, WithoutModeStillDrawsWithinWeights) {
  // The draw takes another path once a Mode exists, so the test is only meaningful while there is
  // none.
  ASSERT_EQ(core::Mode::instance, nullptr);
  engine::random().seed(7);
  std::map<int, int> got;
  for (int i = 0; i < 4000; ++i) ++got[StaticVar::randomNumber(StaticVar::skillPercent, 80)];
  // Only four positions may turn up; a fallback to position 0 would show as a fifth entry. Each
  // position is expected in a quarter of the 4000 draws, and the fixed seed keeps the outcome
  // repeatable.
  ASSERT_EQ(got.size(), 4u);
  for (const auto& [pos, n] : got) {
    EXPECT_GT(StaticVar::skillPercent[pos], 0) << pos;
    EXPECT_NEAR(n, 1000, 150) << pos;
  }
}

// gtest builds a fresh fixture for each test, so a pool replaced in one test does not carry over
// to the next.
class StaticVarWithMode : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::random().seed(11);
    mode = &world.create("Mode").addComponent<core::Mode>();
    ASSERT_EQ(core::Mode::instance, mode);
  }
  engine::World world;
  core::Mode* mode = nullptr;
};

TEST_F(StaticVarWithMode, RollsComeFromThePoolModuloK) {
  // 113 % 100 = 13 lies in the second weight's band; 105 % 100 = 5 in the first.
  mode->randomNumber = {113, 113, 113};
  // The pool holds equal numbers, so it does not matter which entry a call picks. Twenty calls on
  // a pool of three, and later of one, also show that the pool does not run out.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(StaticVar::randomNumber({10, 10}, 100), 1);
  mode->randomNumber = {105};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(StaticVar::randomNumber({10, 10}, 100), 0);
}

TEST_F(StaticVarWithMode, ElementDrawIsEvenOverNonZeroWeights) {
  std::map<int, int> got;
  for (int i = 0; i < 8000; ++i) ++got[StaticVar::randomNumber(StaticVar::skillPercent, 80)];
  ASSERT_EQ(got.size(), 4u);
  // Here the pool is the one Mode sets up itself: 8000 draws over four equal bands give about 2000
  // each.
  for (int pos : {1, 3, 4, 6}) EXPECT_NEAR(got[pos], 2000, 250) << pos;
}

// ---- Aim point ----

// Distinct x per case, so each result tells which case was taken.
const std::vector<engine::Vec2> kPoints = {{100, 50}, {100, 30}, {102, 20}, {102, 0}};

enum class Aim { Upper, Lower, HighMiss, LowMiss, Wrong };

// Each case has its own x, and y must lie in that case's closed range. Seen from kPoints, Upper
// spans the first two points, HighMiss lies 15 to 30 above the top one and LowMiss 15 to 30 below
// the bottom one. Comparing x exactly works because these small whole numbers have exact float
// values.
Aim classify(engine::Vec2 p) {
  auto within = [&](float lo, float hi) { return p.y >= lo && p.y <= hi; };
  if (p.x == 100 && within(30, 50)) return Aim::Upper;
  if (p.x == 107 && within(0, 15)) return Aim::Lower;
  if (p.x == 90 && within(65, 80)) return Aim::HighMiss;
  if (p.x == 92 && within(-30, -15)) return Aim::LowMiss;
  return Aim::Wrong;
}

// The map holds only outcomes that occurred. Comparing it with a one-entry map therefore proves
// that nothing else happened, count() gives 0 for an absent outcome, and at() throws for one,
// failing the test.
std::map<Aim, int> shoot(int intelligence, int times) {
  std::map<Aim, int> got;
  for (int i = 0; i < times; ++i)
    ++got[classify(StaticVar::caculatorDestinationShoot(kPoints, intelligence))];
  return got;
}

TEST(StaticVarAim, TooFewPointsGiveOrigin) {
  const std::vector<engine::Vec2> three(kPoints.begin(), kPoints.begin() + 3);
  EXPECT_EQ(StaticVar::caculatorDestinationShoot(three, 50), (engine::Vec2{0, 0}));
  // The vector type is spelled out because the function also has an overload for object pointers,
  // and a bare {} would not say which is meant.
  EXPECT_EQ(StaticVar::caculatorDestinationShoot(std::vector<engine::Vec2>{}, 50),
            (engine::Vec2{0, 0}));
}

TEST(StaticVarAim, WithoutSaveTheTutorialCountsAsRunning) {
  ASSERT_EQ(core::SaveGame::instance, nullptr);
  engine::random().seed(3);
  // Skill 100 would not miss in normal play, so 200 low misses out of 200 show that the tutorial
  // rule overrides skill when no save object exists.
  EXPECT_EQ(shoot(100, 200), (std::map<Aim, int>{{Aim::LowMiss, 200}}));
}

TEST(StaticVarAim, ObjectsAreReadInWorldSpace) {
  ASSERT_EQ(core::SaveGame::instance, nullptr);
  engine::World world;
  auto& archer = world.create("Archer");
  archer.transform().localPosition = {40, 10, 0};
  std::vector<engine::GameObject*> objects;
  for (size_t i = 0; i < kPoints.size(); ++i) {
    auto& p = world.create("Point" + std::to_string(i), &archer);
    // The archer's offset is subtracted so that the world positions come out equal to kPoints. If
    // the local positions were used instead, x would be 40 too small and classify would answer
    // Wrong.
    p.transform().localPosition = {kPoints[i].x - 40, kPoints[i].y - 10, 0};
    objects.push_back(&p);
  }
  engine::random().seed(5);
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(classify(StaticVar::caculatorDestinationShoot(objects, 100)), Aim::LowMiss);
  // Leaves three objects, which must give the origin just as three plain points do.
  objects.pop_back();
  EXPECT_EQ(StaticVar::caculatorDestinationShoot(objects, 100), (engine::Vec2{0, 0}));
}

class StaticVarAimWithSave : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store is dereferenced below, so a failed open has to end the setup here.
    ASSERT_NE(store, nullptr);
    engine::random().seed(2024);
    world.create("Mode").addComponent<core::Mode>();
    save = &world.create("Save").addComponent<core::SaveGame>(*store);
    ASSERT_EQ(core::SaveGame::instance, save);
    launch = &world.create("Launch").addComponent<core::DontDestroyOnload>();
  }
  // Marks the first tutorial as finished and, on request, the upgrades tutorial too. Tests call it
  // before shooting, because an unfinished first tutorial forces the low miss whatever the skill.
  // Calling it again to add the second mark is fine.
  void finishTutorials(bool upgradesToo) {
    ASSERT_TRUE(save->commit("finish tutorials", [&](core::Profile& p) {
      core::setMark(p, "TutorialFinish", 1);
      if (upgradesToo) core::setMark(p, "TutorialUpgrades", 1);
      return true;
    }));
  }
  // Declared first so the world (and the save object holding it) goes first.
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
  engine::World world;
  core::SaveGame* save = nullptr;
  core::DontDestroyOnload* launch = nullptr;
};

TEST_F(StaticVarAimWithSave, FirstPlayTutorialAlwaysMissesLow) {
  ASSERT_FALSE(save->checkKey("TutorialFinish"));
  for (int skill : {0, 50, 100})
    EXPECT_EQ(shoot(skill, 300), (std::map<Aim, int>{{Aim::LowMiss, 300}})) << skill;
}

TEST_F(StaticVarAimWithSave, BestShooterNeverMisses) {
  finishTutorials(true);
  const auto got = shoot(100, 4000);
  // count() is 0 or 1 for a map, so a zero sum means that none of the three outcomes occurred even
  // once.
  EXPECT_EQ(got.count(Aim::HighMiss) + got.count(Aim::LowMiss) + got.count(Aim::Wrong), 0u);
  // Weights 5 / 95: about one shot in twenty goes for the upper zone.
  EXPECT_NEAR(got.at(Aim::Upper), 200, 60);
  EXPECT_NEAR(got.at(Aim::Lower), 3800, 60);
}

TEST_F(StaticVarAimWithSave, WorstShooterAlwaysMissesSixtyFortyHighLow) {
  finishTutorials(true);
  const auto got = shoot(0, 4000);
  EXPECT_EQ(got.count(Aim::Upper) + got.count(Aim::Lower) + got.count(Aim::Wrong), 0u);
  // With no skill, all the weight goes to the misses, 60 high and 40 low, which makes 2400 and
  // 1600 of 4000 shots.
  EXPECT_NEAR(got.at(Aim::HighMiss), 2400, 150);
  EXPECT_NEAR(got.at(Aim::LowMiss), 1600, 150);
}

TEST_F(StaticVarAimWithSave, HalfWeightsRoundToEven) {
  finishTutorials(true);
  // Skill 10 gives weights 0.5, 9.5, 54, 36: the half rounds down to 0, so never the upper zone.
  const auto got = shoot(10, 4000);
  // Skill 10 leaves 10 for hits, split 5 / 95, and 90 for misses, split 60 / 40. After rounding,
  // the weights are 0, 10, 54 and 36. Had the 0.5 become 1, about 40 of the 4000 shots would go to
  // the upper zone, so seeing none is telling.
  EXPECT_EQ(got.count(Aim::Upper) + got.count(Aim::Wrong), 0u);
  EXPECT_NEAR(got.at(Aim::Lower), 400, 80);
}

// Skill 0 otherwise always misses, so any upper hit here can come only from the tutorial rule. The
// rule needs both an open upgrades tutorial and a level above 5, and the test removes one
// condition at a time.
TEST_F(StaticVarAimWithSave, OpenUpgradesTutorialPastLevelFiveAimsHigh) {
  finishTutorials(false);
  launch->level = 6;
  EXPECT_EQ(shoot(0, 300), (std::map<Aim, int>{{Aim::Upper, 300}}));

  // Level 5 is not past the threshold, and a finished upgrades tutorial lifts it.
  launch->level = 5;
  EXPECT_EQ(shoot(0, 300).count(Aim::Upper), 0u);
  launch->level = 6;
  finishTutorials(true);
  EXPECT_EQ(shoot(0, 300).count(Aim::Upper), 0u);
}

// ---- Small helpers ----

TEST(StaticVarHelpers, TargetForcePart) {
  // Only the exact tag "Head" counts as a head hit; the match is case-sensitive, and the other
  // tags, the empty one included, become the body.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"Head", "head"}, {"Body", "body"}, {"head", "body"}, {"", "body"}, {"Untagged", "body"}};
  for (const auto& [tag, part] : cases) EXPECT_EQ(StaticVar::setTargetForce(tag), part) << tag;
}

TEST(StaticVarHelpers, GoldDisplayBothForms) {
  // Rows sit on the edges of each form. Up to 9999 the number is shown whole; from 10000 it is
  // divided by 1000 and from 1000000 by a million, dropping the rest, so 15999 gives "15K" and
  // 1500000 gives "1M". From 1000000000 on the display is "0", and negative values are shown
  // unshortened.
  const std::vector<std::pair<int, const char*>> cases = {
      {0, "0"},          {9999, "9999"},  {10000, "10K"},  {15999, "15K"},
      {999999, "999K"},  {1000000, "1M"}, {1500000, "1M"}, {999999999, "999M"},
      {1000000000, "0"}, {INT_MAX, "0"},  {-5, "-5"},      {-250000, "-250000"},
  };
  for (const auto& [value, shown] : cases) {
    EXPECT_EQ(StaticVar::convertGoldIntToString(value), shown) << value;
    // The text form must agree with the number form for the same value, negative and very large
    // ones included.
    EXPECT_EQ(StaticVar::convertGoldIntToString(std::to_string(value)), shown) << value;
  }
}

TEST(StaticVarHelpers, GoldDisplayOfOddTexts) {
  // Surrounding blanks, one leading plus and leading zeros are accepted. Text that is not wholly a
  // number, such as "12x" or "+-5", shows "0", and so does 99999999999, which does not fit an int.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {" 42 ", "42"}, {"+15000", "15K"},    {"", "0"},    {"abc", "0"}, {"12x", "0"},
      {"+-5", "0"},   {"99999999999", "0"}, {"007", "7"},
  };
  for (const auto& [text, shown] : cases)
    EXPECT_EQ(StaticVar::convertGoldIntToString(std::string_view(text)), shown) << text;
}

}  // namespace
