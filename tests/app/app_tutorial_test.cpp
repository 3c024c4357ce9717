// End-to-end: a new player's first minutes, played headless from a fresh store by the built-in
// player and by a script of presses that follows the overlays; and a run stopped half-way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/app_runner.h"

namespace {

using apptest::lines;
using apptest::RunResult;
using apptest::Stored;
using apptest::storedValue;
using apptest::fs::path;

// The first-play tutorial's steps (the first 29 flags) all done.
bool firstPlayDone(const std::string& flags) {
  std::string done = "1";
  for (int i = 1; i < 29; ++i) done += ",1";
  return flags.rfind(done, 0) == 0;
}

// The first battle as the script plays it (with --seed 1): the hand's drag once the battle is
// on, a few more like it for the enemy archer, then flat shots for those who walk up.
std::string firstBattle() {
  std::string s = "wait 2.6\n";
  for (int i = 0; i < 6; ++i) s += "drag 576 478 482 537 0.3\nwait 0.7\n";
  for (int i = 0; i < 34; ++i) s += "drag 576 478 470 478 0.3\nwait 0.7\n";
  return s;
}

// Every other step: the control each overlay lights, pressed as a player would. A press on
// anything else would land on the overlay's cover and fail the script.
constexpr const char* kMenuSteps = R"(press TutorialNext_8
expect-screen Menu
wait 1.5
press CampaignPanel/Card/CloseButton
wait 0.8
press BagButton
wait 0.8
press CraftTab
wait 0.8
press Craft/CraftPage1/Gem_Ice_Level1
wait 0.8
press CraftButton
wait 1.5
press TutorialNext_13
wait 0.8
press Received/Card/Ok
wait 0.8
press BagPanel/Card/CloseButton
wait 0.8
press ShopButton
wait 0.8
press ChestsTab
wait 0.8
press Chest_1
wait 1.5
press ChestAnimation/CloseButton
wait 0.8
press ShopPanel/Card/CloseButton
wait 0.8
press HeroButton
wait 0.8
press Archer_1/InfoButton
wait 0.8
press GemButton
wait 0.8
press GemPicker/Pages/Page1/Gem_Ice_Level1
wait 0.8
press TutorialNext_24
expect-screen Campaign
)";

class AppTutorial : public testing::Test {
 protected:
  void SetUp() override {
    dir = apptest::freshDir("tutorial");
    save = dir / "save.db";
  }
  void TearDown() override { apptest::fs::remove_all(dir); }

  RunResult run(const std::vector<std::string>& args) { return apptest::runGame(dir, args); }
  RunResult autoplay(int seconds) {
    return run({"--headless", "--save", save.string(), "--seed", "1", "--autoplay", "--seconds",
                std::to_string(seconds)});
  }
  std::string text(const std::string& key) {
    return storedValue(save, key).value_or(Stored{}).second;
  }
  /// The furthest level a battle line of `r` reports.
  static int furthestBattle(const RunResult& r) {
    int furthest = -1;
    for (const std::string& l : lines(r.out)) {
      int level = -1;
      if (std::sscanf(l.c_str(), "battle: %*s level=%d", &level) == 1)
        furthest = std::max(furthest, level);
    }
    return furthest;
  }

  path dir, save;
};

TEST_F(AppTutorial, AutoplayOnAFreshStoreFollowsTheHandToTheFinishAndItsRewardOnce) {
  const RunResult r = autoplay(600);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> out = lines(r.out);
  // The first battle, the menu's lessons, then on into the campaign.
  const auto menu = std::find(out.begin(), out.end(), "screen: Menu");
  ASSERT_NE(menu, out.end()) << r.out;
  EXPECT_NE(std::find(menu + 1, out.end(), "screen: Menu"), out.end()) << "back after battle 1";
  EXPECT_GE(furthestBattle(r), 3) << r.out;

  EXPECT_TRUE(firstPlayDone(text("Turtorial"))) << text("Turtorial");
  EXPECT_EQ(storedValue(save, "TutorialFinish"), Stored("int", "1"));
  EXPECT_EQ(storedValue(save, "TutorialFinishEarn"), Stored("int", "1"));
  EXPECT_EQ(storedValue(save, "TutorialChestGift"), Stored("int", "1"));
  // Nothing else pays diamonds on this way: they are the reward's 10.
  EXPECT_EQ(storedValue(save, "Diamond"), Stored("int", "10"));
  EXPECT_EQ(r.err.find("nothing to point at"), std::string::npos) << r.err;

  const RunResult again = autoplay(120);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(storedValue(save, "Diamond"), Stored("int", "10")) << "the reward is paid once";
}

TEST_F(AppTutorial, ARunStoppedHalfWayStartsOverFromAFreshStore) {
  ASSERT_EQ(run({"--headless", "--save", save.string(), "--seconds", "1"}).exitCode, 0);
  const std::string freshFlags = text("Turtorial");
  const std::string freshBag = text("GemBag");

  ASSERT_EQ(autoplay(25).exitCode, 0);
  const std::string halfWay = text("Turtorial");
  ASSERT_NE(halfWay, freshFlags) << "the first battle was played";
  ASSERT_FALSE(firstPlayDone(halfWay)) << "and the tutorial was not finished: " << halfWay;
  ASSERT_TRUE(storedValue(save, "TurtorialGemLv1"));

  const RunResult next = run({"--headless", "--save", save.string(), "--seconds", "1"});
  ASSERT_EQ(next.exitCode, 0) << next.err;
  EXPECT_NE(next.err.find("the save starts fresh"), std::string::npos) << next.err;
  EXPECT_EQ(text("Turtorial"), freshFlags);
  EXPECT_EQ(text("GemBag"), freshBag);
  EXPECT_EQ(storedValue(save, "Coin"), Stored("int", "1000"));
  for (const char* gone : {"TurtorialGemLv1", "TutorialChestGift", "TutorialFinish"})
    EXPECT_EQ(storedValue(save, gone), std::nullopt) << gone;
}

TEST_F(AppTutorial, AScriptPressingWhatTheOverlaysLightFinishesTheTutorial) {
  const path file = dir / "steps.txt";
  std::ofstream(file, std::ios::binary)
      << "expect-screen Menu\nwait 1.5\npress PlayButton\nwait 1\npress Level_1\n"
         "expect-screen Campaign\nwait 1.2\npress TutorialNext_5\n"
      << firstBattle() << kMenuSteps;
  const RunResult r =
      run({"--headless", "--save", save.string(), "--seed", "1", "--script", file.string()});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("battle: win level=0"), std::string::npos) << r.out;
  EXPECT_TRUE(firstPlayDone(text("Turtorial"))) << text("Turtorial");
  EXPECT_EQ(storedValue(save, "TutorialFinish"), Stored("int", "1"));
  // The reward comes at the end of the battle the last step started.
  EXPECT_EQ(storedValue(save, "TutorialFinishEarn"), std::nullopt);
  const int gold = std::stoi(text("Coin"));
  ASSERT_EQ(run({"--headless", "--save", save.string(), "--seed", "1", "--level", "1", "--autoplay",
                 "--seconds", "60"})
                .exitCode,
            0);
  EXPECT_EQ(storedValue(save, "TutorialFinishEarn"), Stored("int", "1"));
  EXPECT_EQ(storedValue(save, "Diamond"), Stored("int", "10"));
  EXPECT_GE(std::stoi(text("Coin")), gold + 5000);
}

TEST_F(AppTutorial, TheUpgradesTutorialLevelsTheHeroUpOnTheMenu) {
  // Past the first-play tutorial, back after the lost battle that began the upgrades one.
  ASSERT_EQ(run({"--headless", "--save", save.string(), "--seconds", "1"}).exitCode, 0);
  std::string done = "1", started = "1";
  for (int i = 1; i < 62; ++i) done += ",1";
  for (int i = 1; i < 59; ++i) started += ",0";
  apptest::execSql(save, "UPDATE store SET value = '" + done + "' WHERE key = 'Turtorial';" +
                             "UPDATE store SET value = '" + started +
                             "' WHERE key = 'TurtorialUpgrades';"
                             "UPDATE store SET value = 5000 WHERE key = 'Coin';"
                             "INSERT INTO store VALUES ('TutorialFinish', 'int', 1);"
                             "INSERT INTO store VALUES ('TutorialFinishEarn', 'int', 1);");
  const path file = dir / "steps.txt";
  // Today's reward opens by itself, and the tutorial waits behind it.
  std::ofstream(file, std::ios::binary) << R"(expect-screen Menu
wait 1.6
press DailyPanel/Card/Frame/CloseButton
wait 1
press TutorialNext_1
wait 0.8
press HeroButton
wait 0.8
press Archer_1/InfoButton
wait 0.8
press LevelUpButton
wait 1
)";
  const RunResult r =
      run({"--headless", "--save", save.string(), "--seed", "1", "--script", file.string()});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(storedValue(save, "TutorialUpgrades"), Stored("int", "1"));
  EXPECT_EQ(storedValue(save, "Coin"), Stored("int", "3000")) << "the level-up's 2000";
  const nlohmann::json heroes = nlohmann::json::parse(text("CharacterSave"), nullptr, false);
  ASSERT_TRUE(heroes.is_array());
  EXPECT_EQ(heroes.at(0).value("Level", 0), 2);
}

}  // namespace
