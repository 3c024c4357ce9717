// End-to-end: mission counters raised by real battles and hunts played headless, and a finished
// mission claimed on the menu's missions panel through the real pointer.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/app_runner.h"

namespace {

using apptest::lines;
using apptest::RunResult;
using apptest::Stored;
using apptest::storedValue;
using apptest::fs::path;

class AppMissions : public testing::Test {
 protected:
  void SetUp() override {
    dir = apptest::freshDir("missions");
    save = dir / "save.db";
    // A player past the first-play tutorial: the store is kept and the missions button shows.
    ASSERT_EQ(
        apptest::runGame(dir, {"--headless", "--save", save.string(), "--seconds", "1"}).exitCode,
        0);
    std::string done;
    for (int i = 0; i < 59; ++i) done += i ? ",1" : "1";
    apptest::execSql(save, "UPDATE store SET value = '" + done +
                               "' WHERE key = 'Turtorial';"
                               "INSERT INTO store VALUES ('TutorialFinish', 'int', 1);");
  }
  void TearDown() override { apptest::fs::remove_all(dir); }

  RunResult play(const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--headless", "--save", save.string(), "--seed", "7"};
    args.insert(args.end(), extra.begin(), extra.end());
    return apptest::runGame(dir, args);
  }
  /// The stored integer, -1 when absent.
  int number(const std::string& key) {
    const auto v = storedValue(save, key);
    return v && v->first == "int" ? std::stoi(v->second) : -1;
  }
  std::string text(const std::string& key) {
    return storedValue(save, key).value_or(Stored{}).second;
  }
  void setInt(const std::string& key, int v) {
    apptest::execSql(save, "INSERT OR REPLACE INTO store VALUES ('" + key + "', 'int', " +
                               std::to_string(v) + ");");
  }
  void setText(const std::string& key, const std::string& v) {
    apptest::execSql(save,
                     "INSERT OR REPLACE INTO store VALUES ('" + key + "', 'text', '" + v + "');");
  }
  /// Today as the game writes it, "dd:MM:yyyy".
  static std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[40];
    std::snprintf(text, sizeof text, "%02d:%02d:%04d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900);
    return text;
  }
  /// Whether daily kind `k` is one of the day's four as the stored record says.
  bool drawnToday(int k) {
    const std::string record = text("DateMission");
    return record.rfind(today(), 0) == 0 &&
           record.find("_" + std::to_string(k), 10) != std::string::npos;
  }

  path dir, save;
};

TEST_F(AppMissions, LevelsAndAHuntRaiseTheCountersTheirEventsFeed) {
  const RunResult battles = play({"--level", "0", "--autoplay", "--seconds", "200"});
  ASSERT_EQ(battles.exitCode, 0) << battles.err;
  int played = 0, won = 0, threeStars = 0;
  for (const std::string& l : lines(battles.out)) {
    if (l.rfind("battle: ", 0) != 0) continue;
    ++played;
    won += l.rfind("battle: win", 0) == 0;
    threeStars += l.find("stars=3") != std::string::npos;
  }
  ASSERT_GE(won, 2) << battles.out;
  EXPECT_EQ(number("TryHardProcess"), played);
  EXPECT_EQ(number("PowerUpProcess"), number("LevelCampaign"));
  EXPECT_GE(number("RampageProcess"), won * 3) << "the first levels send three enemies";
  EXPECT_GT(number("HeadshotProcess"), 0);
  EXPECT_GT(number("AliveProcess"), 0);
  // Daily kinds count only when they are the day's.
  ASSERT_TRUE(drawnToday(9)) << text("DateMission");
  EXPECT_EQ(number("TimesPlayProcess"), drawnToday(1) ? played : -1);
  EXPECT_EQ(number("AbsoluteVictoryProcess"), drawnToday(3) ? threeStars : -1);
  EXPECT_EQ(number("HeadShotTimesProcess"), drawnToday(5) ? number("HeadshotProcess") : -1);

  const int rampage = number("RampageProcess"), bounty = number("BountyHuntersProcess");
  const RunResult hunt = play({"--mode", "birdhunt", "--autoplay", "--seconds", "120"});
  ASSERT_EQ(hunt.exitCode, 0) << hunt.err;
  int hunts = 0;
  for (const std::string& l : lines(hunt.out)) hunts += l.rfind("hunt: ", 0) == 0;
  ASSERT_GE(hunts, 1) << hunt.out;
  EXPECT_EQ(number("TryHardProcess"), played + hunts);
  EXPECT_GT(number("RampageProcess"), rampage) << "birds shot are kills";
  EXPECT_GT(number("BountyHuntersProcess"), bounty) << "golden birds are bounties";
  if (drawnToday(1)) {
    EXPECT_EQ(number("TimesPlayProcess"), played + hunts);
  }
}

TEST_F(AppMissions, ClaimingFinishedMissionsOnThePanelPaysEachRewardOnce) {
  // Today's draw holds "Times Play" (three played: 500 gold) and "Try Hard" stands at 10 (one
  // diamond); the daily reward is taken, so its panel stays shut.
  setText("DateMission", today() + "_1_3_5_9");
  for (const char* k : {"TimesPlay", "AbsoluteVictory", "HeadShotTimes", "CompleteAllMissions"}) {
    setInt(k, 0);
    setInt(std::string(k) + "Process", 0);
  }
  setInt("TimesPlayProcess", 3);
  setInt("TryHardProcess", 10);
  setText("DailySave", today() + "_0_1");
  const int gold = number("Coin"), gems = number("Diamond");

  const path steps = dir / "steps.txt";
  std::ofstream(steps) << "wait 1\n"
                          "press MissionButton\n"
                          "press ReceiveDaily_2\n"
                          "wait 1\n"
                          "press GreatButton\n"
                          "press AchievementsTab\n"
                          "press ReceiveGroup_4\n"
                          "wait 8\n"
                          "press GreatButton\n"
                          "wait 1\n";
  const RunResult r = play({"--script", steps.string()});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(number("Coin"), gold + 500);
  EXPECT_EQ(number("Diamond"), gems + 1);
  EXPECT_EQ(number("TimesPlay"), 3);
  EXPECT_EQ(number("TryHard"), 10);

  // Back on the menu the claimed levels are claimed still: the buttons are gone (the claim
  // button is on the achievements tab; the panel opens on the daily one).
  std::ofstream(steps)
      << "wait 1\npress MissionButton\npress AchievementsTab\npress ReceiveGroup_4\n";
  // Offline and headless the panel has nothing to wait for: game time tells it all.
  const RunResult again = play({"--script", steps.string(), "--script-game-time"});
  EXPECT_EQ(again.exitCode, 3) << "no claim button to press";
  EXPECT_NE(again.err.find("press ReceiveGroup_4: no button"), std::string::npos) << again.err;
  EXPECT_EQ(number("Coin"), gold + 500);
  EXPECT_EQ(number("Diamond"), gems + 1);
}

}  // namespace
