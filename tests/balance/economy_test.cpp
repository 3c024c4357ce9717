#include "tools/balance/economy.h"

#include <gtest/gtest.h>

namespace balance {
namespace {

// The same drops on every level.
std::vector<double> flatDrops(size_t n, double gold = 100) {
  return std::vector<double>(n, gold);
}

TEST(Economy, CampaignIsMonotoneAffordableAndNeverAboveTheMax) {
  const Tables t = Tables::builtIn();
  const auto run = modelCampaign(flatDrops(300, 400), t);
  ASSERT_EQ(run.size(), 300u);
  const HeroPick top = maxedHero(t);
  for (size_t i = 0; i < run.size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    const LevelEconomy& e = run[i];
    EXPECT_EQ(e.level, int(i));
    EXPECT_GE(e.goldLeft, 0);
    EXPECT_GE(e.diamondsLeft, 0);
    EXPECT_LE(e.goldLeft, e.goldEarned);
    EXPECT_LE(e.diamondsLeft, e.diamondsEarned);
    EXPECT_GE(e.hero.level, 1);
    EXPECT_LE(e.hero.level, kMaxHeroLevel);
    EXPECT_GE(e.hero.tier, 1);
    EXPECT_LE(e.hero.power, top.power);
    if (i == 0) continue;
    EXPECT_GE(e.goldEarned, run[i - 1].goldEarned);
    EXPECT_GE(e.diamondsEarned, run[i - 1].diamondsEarned);
    EXPECT_GE(e.hero.power, run[i - 1].hero.power);
  }
  // The campaign's pay buys something beyond the first hero.
  EXPECT_GT(run.back().hero.power, run.front().hero.power);
}

TEST(Economy, FirstLevelFightsWithTheFreeHeroAndTheStarterGold) {
  const Tables t = Tables::builtIn();
  const auto run = modelCampaign(flatDrops(3), t);
  ASSERT_EQ(run.size(), 3u);
  EXPECT_EQ(run[0].goldEarned, 1000);
  EXPECT_EQ(run[0].hero.id, t.roster[0].id);
  // The tutorial's 5000 arrives after level 1.
  EXPECT_GE(run[2].goldEarned - run[1].goldEarned, 5000);
}

TEST(Economy, SpendingEqualsTheStepsPrices) {
  // One hero, two levels' and one tier's prices: every coin left is accounted for.
  Tables t;
  t.roster = {{"A", 10, 10, 0, 0, 2}};
  t.levelUp = {100, 200};
  t.tierUp = {0, 500};
  t.goldEnemy = {10};
  Assumptions a;
  a.starterGold = 0;
  a.tutorialGold = 0;
  a.levelsPerDay = 1e9;  // daily rewards out of the way
  a.triesPerWin = 1;
  a.videoShare = 0;
  const auto run = modelCampaign(flatDrops(20, 50), t, a);
  const LevelEconomy& last = run.back();
  EXPECT_EQ(last.hero.level, 3);
  EXPECT_EQ(last.hero.tier, 2);
  EXPECT_EQ(last.goldEarned - last.goldLeft, 100 + 200 + 500);
}

TEST(Economy, DiamondHeroesWaitForTheirDiamonds) {
  Tables t = Tables::builtIn();
  Assumptions a;
  a.levelsPerDay = 1;  // 90 diamonds a week
  const auto run = modelCampaign(flatDrops(60, 400), t, a);
  for (const LevelEconomy& e : run)
    for (const ShopHero& h : t.roster)
      if (h.id == e.hero.id && h.diamonds > 0) {
        EXPECT_GE(e.diamondsEarned, h.diamonds) << e.level;
      }
}

TEST(Economy, LevelDropsFollowTheWaveMix) {
  const std::vector<int> gold = {10, 20, 40, 10, 50};
  struct Case {
    const char* json;
    std::vector<double> want;
  };
  const Case cases[] = {
      // Three waves, half one archer and half two shield bearers: 3 * (5 + 20).
      {R"([{"Wave":3,"MinTime":5.0,"MaxTime":5.0,"1 0 0 0 0":5000,"0 2 0 0 0":5000}])", {75}},
      // A boss wave in a tenth of waves.
      {R"([{"Wave":2,"0 0 0 0 1":1000,"1 0 0 0 0":9000}])", {2 * (5 + 9)}},
      // No waves or no mix: nothing dropped, the next level still read.
      {R"([{"Wave":0,"1 0 0 0 0":1},{"Wave":2},{"Wave":1,"0 0 1 0 0":1}])", {0, 0, 40}},
      {R"({"not":"a list"})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const auto drops = levelDrops(c.json, gold);
    ASSERT_EQ(drops.size(), c.want.size());
    for (size_t i = 0; i < drops.size(); ++i) EXPECT_NEAR(drops[i], c.want[i], 1e-9);
  }
}

TEST(Economy, EnemyPowerSumsHealthTimesBlowOverAnAveragePlay) {
  // Two waves, each an archer or two shield bearers, half and half: one archer and two shield
  // bearers a play.
  const std::string map = R"([{"Wave":2,"1 0 0 0 0":1,"0 2 0 0 0":1},{"Wave":1,"0 0 0 0 1":1}])";
  const std::string row =
      R"("HPArrow":10,"DMGArrow":2,"HPShield":20,"DMGShield":3,"HPBoom":1,"DMGBoom":1,)"
      R"("HPWitch":1,"DMGWitch":1,"HPBoss":100,"DMGBoss":5)";
  struct Case {
    const char* name;
    std::string enemies;
    std::vector<double> want;
  };
  const Case cases[] = {
      {"both levels", "[{" + row + "},{" + row + "}]", {1 * 10 * 2 + 2 * 20 * 3, 500}},
      // The second level is missing; a kind without DMG counts nothing.
      {"short table", "[{" + row + "}]", {140, 0}},
      {"kind lacks DMG", R"([{"HPArrow":10,"HPShield":20,"DMGShield":3},{}])", {120, 0}},
      {"not a table", "nope", {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto power = enemyPower(map, c.enemies);
    ASSERT_EQ(power.size(), c.want.size());
    for (size_t i = 0; i < power.size(); ++i) EXPECT_NEAR(power[i], c.want[i], 1e-9);
  }
}

}  // namespace
}  // namespace balance
