// Tests for the campaign's level tables: the committed data holds its shape and its curve, and
// bad tables give no record and one line naming the table and the level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "campaign/level_data.h"
#include "core/static_var.h"
#include "engine/resources/resources.h"

namespace {

using campaign::EnemyInfoLevel;
using campaign::kCompositionCount;
using campaign::kEnemyKindCount;
using campaign::LevelData;
using campaign::LevelInfo;

// The committed tables must have exactly this many levels. Numbered from zero, they run from 0 to
// 299 and fill 20 pages of 15.
constexpr int kLevels = 300;
constexpr int kPage = 15;
// Kinds are indexed in the order archer, shield bearer, bomber, witch, boss.
constexpr int kBoss = 4;

// A throwaway data folder with a MapData/ inside.
class TempData {
 public:
  // The process id keeps test programs running at the same time apart, and the counter separates
  // the folders made within one process.
  TempData() {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("bowrider-level-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(dir_ / "MapData");
  }
  ~TempData() {
    // The error code overload is used so that a failed removal does not throw out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // A copy would share the folder, and whichever object was destroyed first would delete it under
  // the other.
  TempData(const TempData&) = delete;
  TempData& operator=(const TempData&) = delete;

  void write(const std::string& file, const std::string& text) const {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read straight away.
    std::ofstream(dir_ / "MapData" / file, std::ios::binary) << text;
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

// What one wave holds on average, by kind.
std::array<double, kEnemyKindCount> perWave(const LevelInfo& info) {
  // Weights are parts of 10000. A composition with two archers and a weight of 2500 adds 0.25 x 2
  // = 0.5 archers to the average wave.
  std::array<double, kEnemyKindCount> out{};
  for (int c = 0; c < kCompositionCount; ++c)
    for (int k = 0; k < kEnemyKindCount; ++k)
      out[k] += info.weights[c] / 10000.0 * campaign::compositionCounts(c)[k];
  return out;
}

// Chance that a wave brings kind `kind` at all.
double chanceOf(const LevelInfo& info, int kind) {
  // Unlike perWave, this counts a composition once however many of the kind it holds: two archers
  // at weight 2500 add 0.25 to the chance, not 0.5.
  double chance = 0;
  for (int c = 0; c < kCompositionCount; ++c)
    if (campaign::compositionCounts(c)[kind] > 0) chance += info.weights[c] / 10000.0;
  return chance;
}

// Health the hero must shoot off in an average play: the size of a level's fight.
double workload(const LevelInfo& map, const EnemyInfoLevel& enemies) {
  const auto wave = perWave(map);
  double hp = 0;
  for (int k = 0; k < kEnemyKindCount; ++k) hp += wave[k] * enemies.kinds[k].hp;
  // Half an enemy of 6 health per wave makes 3, and over ten waves 30.
  return hp * map.wave;
}

class CommittedLevels : public testing::Test {
 protected:
  void SetUp() override {
    for (int level = 0; level < kLevels; ++level) {
      auto m = data.levelInfo(level);
      auto e = data.enemyInfoLevel(level);
      // A missing level stops the set-up, and the test body is then not run. Records are added in
      // order, so the index in both vectors is the level number.
      ASSERT_TRUE(m && e) << "level " << level;
      maps.push_back(*m);
      enemies.push_back(*e);
    }
  }
  // This is the average number of one kind in a whole play: 0.05 per wave over 10 waves gives 0.5.
  double expected(int level, int kind) const {
    return perWave(maps[level])[kind] * maps[level].wave;
  }

  // GoogleTest builds a new fixture for each test, so each test has its own reader over the real
  // data folder.
  LevelData data{engine::dataFolder()};
  std::vector<LevelInfo> maps;
  std::vector<EnemyInfoLevel> enemies;
};

TEST_F(CommittedLevels, EveryLevelIsThereWithWeightsOfExactlyTheWholeRoll) {
  EXPECT_EQ(data.mapLevelCount(), kLevels);
  EXPECT_EQ(data.enemyLevelCount(), kLevels);
  for (int level = 0; level < kLevels; ++level) {
    SCOPED_TRACE(level);
    int sum = 0;
    for (int w : maps[level].weights) sum += w;
    // The reader refuses only sums above the total and accepts smaller ones, so only this check
    // finds committed weights that fall short.
    EXPECT_EQ(sum, campaign::kWeightTotal);
  }
  // The level after the last is not silently a level of nothing.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(data.levelInfo(kLevels));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("MapData\\Mapdata has no level 300"),
            std::string::npos);
}

TEST_F(CommittedLevels, EachPageEndsInABossLevelHarderThanItsNeighbours) {
  // Levels 0 and 1 are scripted and do not follow the curve, so the comparison starts at 2.
  for (int level = 2; level < kLevels; ++level) {
    SCOPED_TRACE(level);
    // Pages end at levels 14, 29, 44 and so on.
    const bool last = level % kPage == kPage - 1;
    if (!last) {
      // Bosses are kept for the ends of pages early on.
      if (level < 4 * kPage) {
        // This covers levels below 60. Comparing with exactly zero is fine, since nothing is added
        // to the sum when no composition with a boss has weight.
        EXPECT_EQ(chanceOf(maps[level], kBoss), 0);
      }
      continue;
    }
    // The chance of meeting no boss in a play is (1 - boss) to the power of the wave count. A
    // chance of 0.3 is enough with 7 waves, which leaves about 0.08, but not with 6, which leaves
    // about 0.12.
    const double boss = chanceOf(maps[level], kBoss);
    EXPECT_GT(boss, chanceOf(maps[level - 1], kBoss));
    // Waves are drawn one by one: a boss level must meet a boss in nearly every play.
    EXPECT_LE(std::pow(1 - boss, maps[level].wave), 0.1);
    const double here = workload(maps[level], enemies[level]);
    // The boss level must be more than a fifth heavier than the level before it, and also than the
    // one after it, so the start of the next page is a relief.
    EXPECT_GT(here, 1.2 * workload(maps[level - 1], enemies[level - 1]));
    // Level 299 ends the last page and has no level after it to compare with.
    if (level + 1 < kLevels) {
      EXPECT_GT(here, 1.2 * workload(maps[level + 1], enemies[level + 1]));
    }
    EXPECT_GT(maps[level].wave, maps[level - 1].wave);
  }
}

TEST_F(CommittedLevels, BombersAndWitchesComeInGently) {
  for (int kind : {2, 3}) {
    SCOPED_TRACE(core::StaticVar::enemyID[kind]);
    int first = -1;
    // The search stops at the first level that can bring the kind. If there is none, first stays
    // -1 and the assertion below ends the test before it is used as an index.
    for (int level = 2; level < kLevels && first < 0; ++level)
      if (expected(level, kind) > 0) first = level;
    ASSERT_GE(first, 4) << "a new kind waits for the first levels to be learnt";
    ASSERT_LT(first, kPage) << "and still arrives on the first page";
    // Its first levels bring less than one of it a play, then more.
    for (int level = first; level < first + 3; ++level) EXPECT_LT(expected(level, kind), 1.0);
    EXPECT_LT(chanceOf(maps[first], kind), 0.1);
    // Two pages, or 30 levels, later the expected number must have more than doubled.
    EXPECT_GT(expected(first + 2 * kPage, kind), 2 * expected(first, kind));
  }
}

TEST_F(CommittedLevels, TheCampaignGrowsInWavesLengthsAndStrength) {
  for (int page = 1; page < kLevels / kPage; ++page) {
    SCOPED_TRACE(page);
    // Pages are compared at their first levels, so the boss levels at their ends do not distort
    // the trend.
    const int start = page * kPage, before = start - kPage;
    EXPECT_GE(maps[start].wave, maps[before].wave);
    EXPECT_GE(maps[start].maxTime, maps[before].maxTime);
    for (int k = 0; k < kEnemyKindCount; ++k)
      EXPECT_GE(enemies[start].kinds[k].hp, enemies[before].kinds[k].hp);
    // Only the archer's aim is compared here, because walkers get a fixed value that does not come
    // from the table.
    EXPECT_GE(enemies[start].kinds[0].intelligence, enemies[before].kinds[0].intelligence);
  }
  // Level 285, the first of the last page, is measured against level 2, the first one that is not
  // scripted.
  EXPECT_GE(maps[kLevels - kPage].wave, 2 * maps[2].wave);
  EXPECT_GE(maps[kLevels - kPage].maxTime, 2 * maps[2].maxTime);
}

TEST_F(CommittedLevels, TheScriptedLevelsAreGentleOnTheFirstHero) {
  const auto heroes = nlohmann::json::parse(core::StaticVar::archerInforDefault);
  const int damage = heroes.at(0).at("Damage").get<int>();
  const int health = heroes.at(0).at("HP").get<int>();
  for (int level : {0, 1}) {
    SCOPED_TRACE(level);
    // The script's archer, shield bearer and witch fall to two body hits each and their blows
    // leave the first hero most of its health.
    for (int k : {0, 1, 3}) {
      EXPECT_LE(enemies[level].kinds[k].hp, 2 * damage);
      // The division is in whole numbers, so a tenth is rounded down: 95 health would allow a blow
      // of 9.
      EXPECT_LE(enemies[level].kinds[k].dmg, health / 10);
    }
  }
}

TEST(LevelData, ReadsTypedRecordsFromTextsAndKeepsThem) {
  // The table texts are passed in directly, so no folder is needed. Compositions that the text
  // does not name must read as weight zero.
  LevelData data(
      std::string(R"([{"Wave":3,"MinTime":8,"MaxTime":12.5,"1 0 0 0 0":6000,"0 1 0 0 0":4000}])"),
      std::string(R"([{"HPArrow":6,"DMGArrow":1,"IntelligenceArrow":20,"HPShield":9,"DMGShield":2,)"
                  R"("HPBoom":4,"DMGBoom":3,"HPWitch":5,"DMGWitch":0,"IntelligenceWitch":100,)"
                  R"("HPBoss":40,"DMGBoss":5,"IntelligenceShield":99,"Note":"unread"}])"));
  const auto map = data.levelInfo(0);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->wave, 3);
  EXPECT_FLOAT_EQ(map->minTime, 8);
  EXPECT_FLOAT_EQ(map->maxTime, 12.5);
  std::array<int, kCompositionCount> weights{};
  weights[0] = 6000;
  weights[2] = 4000;  // "0 1 0 0 0" is the third composition
  EXPECT_EQ(map->weights, weights);

  const auto e = data.enemyInfoLevel(0);
  ASSERT_TRUE(e);
  // Each row holds health, damage and aim. The text gives IntelligenceShield as 99, but the shield
  // bearer is expected to have the fixed walker value, so that key is ignored just like the note.
  const int expected[kEnemyKindCount][3] = {{6, 1, 20},
                                            {9, 2, campaign::kWalkerIntelligence},
                                            {4, 3, campaign::kWalkerIntelligence},
                                            {5, 0, 100},
                                            {40, 5, campaign::kWalkerIntelligence}};
  for (int k = 0; k < kEnemyKindCount; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(e->kinds[k].hp, expected[k][0]);
    EXPECT_EQ(e->kinds[k].dmg, expected[k][1]);
    EXPECT_EQ(e->kinds[k].intelligence, expected[k][2]);
  }
}

TEST(LevelData, ReadsEachFileOnceAndServesLaterLevelsFromWhatItRead) {
  TempData folder;
  // Neither record has any weights, and both are still accepted.
  folder.write("Mapdata.json", R"([{"Wave":1,"MinTime":1,"MaxTime":2},{"Wave":2,"MinTime":1,)"
                               R"("MaxTime":2}])");
  LevelData data(folder.dir());
  // This first lookup loads the file, so it must come before the file is overwritten. Level 1 has
  // not been asked for yet and must still come from memory.
  ASSERT_TRUE(data.levelInfo(0));
  // A battle per level must not reread the table; the game's files do not change under it.
  folder.write("Mapdata.json", "not JSON any more");
  const auto second = data.levelInfo(1);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->wave, 2);
  // Equal addresses show that the game shares one reader, and so one reading of the tables.
  EXPECT_EQ(&campaign::gameLevelData(), &campaign::gameLevelData());
}

TEST(LevelData, BadTablesGiveNoRecordAndOneLineNamingTableAndLevel) {
  const std::string goodMap = R"({"Wave":3,"MinTime":8,"MaxTime":12,"1 0 0 0 0":10000})";
  const std::string goodEnemy =
      R"({"HPArrow":6,"DMGArrow":1,"IntelligenceArrow":20,"HPShield":9,"DMGShield":2,)"
      R"("HPBoom":4,"DMGBoom":3,"HPWitch":5,"DMGWitch":1,"IntelligenceWitch":30,)"
      R"("HPBoss":40,"DMGBoss":5})";
  auto mapWith = [&](const std::string& change) {
    auto j = nlohmann::ordered_json::parse(goodMap);
    // In a merge patch, null removes a key and any other value replaces or adds one. {"Wave":null}
    // therefore tests a missing key, and a new weight of 1 beside the 10000 makes the sum 10001.
    j.merge_patch(nlohmann::ordered_json::parse(change));
    return "[" + j.dump() + "]";
  };
  auto enemyWith = [&](const std::string& change) {
    auto j = nlohmann::ordered_json::parse(goodEnemy);
    j.merge_patch(nlohmann::ordered_json::parse(change));
    return "[" + j.dump() + "]";
  };
  struct Case {
    const char* what;
    bool enemyTable;
    std::optional<std::string> text;  // nullopt: no file at all
    int level;
    // This is only a part of the expected line, which lets the cases leave out the temporary path
    // and the exact file size.
    std::string message;  // after "LEVEL: error: "
  };
  // Nine nested arrays are one more than the eight levels allowed.
  const std::string tooDeep = std::string(9, '[') + std::string(9, ']');
  // Spaces between two brackets are valid JSON, so the size, two bytes over the limit, is the only
  // reason to refuse this text.
  const std::string tooBig = "[" + std::string(campaign::levelDataLimits().maxBytes, ' ') + "]";
  // Two cases depend on exact numbers. 18446744073709551615 is the largest unsigned 64-bit value;
  // converted to a signed type it would turn into -1 and be reported as less than 1. The long text
  // is cut to 40 characters: the opening quote, 36 letters and three dots.
  const Case cases[] = {
      {"missing", false, std::nullopt, 0, "MapData\\Mapdata not found under "},
      {"missing", true, std::nullopt, 3, "MapData\\EnemyDataLevel not found under "},
      {"not JSON", false, "[{\"Wave\":3,", 0,
       "MapData\\Mapdata cannot be read (not JSON); no data for level 0"},
      {"not an array", false, goodMap, 0,
       "MapData\\Mapdata is not an array of levels; no data for level 0"},
      {"too deep", true, tooDeep, 2,
       "MapData\\EnemyDataLevel cannot be read (nested more than 8 deep); no data for level 2"},
      {"too big", false, tooBig, 1, "bytes, more than 4194304"},
      {"level missing", false, "[" + goodMap + "]", 1, "MapData\\Mapdata has no level 1"},
      {"level missing", true, "[]", 0, "MapData\\EnemyDataLevel has no level 0"},
      {"negative level", false, "[" + goodMap + "]", -1, "MapData\\Mapdata has no level -1"},
      {"record not an object", false, "[" + goodMap + ",[1]]", 1,
       "MapData\\Mapdata level 1: not an object"},
      {"no waves", false, mapWith(R"({"Wave":null})"), 0, "MapData\\Mapdata level 0: no \"Wave\""},
      {"long text for waves", false, mapWith("{\"Wave\":\"" + std::string(5000, 'x') + "\"}"), 0,
       "\"Wave\" is \"" + std::string(36, 'x') + "..., not an integer"},
      {"waves as text", false, mapWith(R"({"Wave":"3"})"), 0,
       "level 0: \"Wave\" is \"3\", not an integer"},
      {"waves as fraction", false, mapWith(R"({"Wave":3.5})"), 0,
       "\"Wave\" is 3.5, not an integer"},
      {"no waves at all", false, mapWith(R"({"Wave":0})"), 0, "\"Wave\" is 0, less than 1"},
      {"negative waves", false, mapWith(R"({"Wave":-2})"), 0, "\"Wave\" is -2, less than 1"},
      {"absurd waves", false, mapWith(R"({"Wave":51})"), 0, "\"Wave\" is 51, more than 50"},
      {"waves past 64 bits", false, mapWith(R"({"Wave":18446744073709551615})"), 0,
       "\"Wave\" is 18446744073709551615, more than 50"},
      {"time as text", false, mapWith(R"({"MinTime":"8"})"), 0,
       "\"MinTime\" is \"8\", not a number"},
      {"negative time", false, mapWith(R"({"MinTime":-1})"), 0,
       "\"MinTime\" is -1, outside 0..120 seconds"},
      {"absurd time", false, mapWith(R"({"MaxTime":121})"), 0,
       "\"MaxTime\" is 121, outside 0..120 seconds"},
      {"times crossed", false, mapWith(R"({"MinTime":13})"), 0,
       "level 0: \"MinTime\" 13 is above \"MaxTime\" 12"},
      {"weight as fraction", false, mapWith(R"({"0 0 0 1 0":0.5})"), 0,
       "\"0 0 0 1 0\" is 0.5, not an integer"},
      {"negative weight", false, mapWith(R"({"0 0 0 1 0":-1})"), 0,
       "\"0 0 0 1 0\" is -1, less than 0"},
      {"weights past the roll", false, mapWith(R"({"0 0 0 1 0":1})"), 0,
       "level 0: weights sum to 10001, more than 10000"},
      {"no health", true, enemyWith(R"({"HPBoss":null})"), 0,
       "MapData\\EnemyDataLevel level 0: no \"HPBoss\""},
      {"no aim", true, enemyWith(R"({"IntelligenceWitch":null})"), 0, "no \"IntelligenceWitch\""},
      {"health as text", true, enemyWith(R"({"HPArrow":"6"})"), 0,
       "\"HPArrow\" is \"6\", not an integer"},
      {"no health left", true, enemyWith(R"({"HPShield":0})"), 0, "\"HPShield\" is 0, less than 1"},
      {"absurd health", true, enemyWith(R"({"HPBoss":100001})"), 0,
       "\"HPBoss\" is 100001, more than 100000"},
      {"healing blow", true, enemyWith(R"({"DMGBoom":-3})"), 0, "\"DMGBoom\" is -3, less than 0"},
      {"aim past sure", true, enemyWith(R"({"IntelligenceArrow":101})"), 0,
       "\"IntelligenceArrow\" is 101, more than 100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case gets its own folder and reader, because a reader keeps what it has read.
    TempData folder;
    const char* file = c.enemyTable ? "EnemyDataLevel.json" : "Mapdata.json";
    if (c.text) folder.write(file, *c.text);
    LevelData data(folder.dir());
    testing::internal::CaptureStderr();
    // The lookup itself reads the table and prints the error, so it has to happen while stderr is
    // captured.
    const bool got = c.enemyTable ? data.enemyInfoLevel(c.level).has_value()
                                  : data.levelInfo(c.level).has_value();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(got);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(err.rfind("LEVEL: error: ", 0), 0u) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_NE(err.find("level " + std::to_string(c.level)), std::string::npos) << err;
  }
}

TEST(LevelData, ATableGivenAsNoTextIsMissingForEveryLevel) {
  LevelData data(std::nullopt, std::nullopt);
  // The second level shows that a missing table is reported at each lookup, not just at the first.
  for (int level : {0, 7}) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(data.levelInfo(level));
    EXPECT_FALSE(data.enemyInfoLevel(level));
    const std::string err = testing::internal::GetCapturedStderr();
    // Each of the two tables adds one line for the level asked for.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_NE(err.find("MapData\\Mapdata is missing; no data for level " + std::to_string(level)),
              std::string::npos);
  }
}

}  // namespace
