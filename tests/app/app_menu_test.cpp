// End-to-end tests of the main menu: the built executable driven headless by --script over a
// save prepared as a player's would be, then the save read back with sqlite3.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/app_runner.h"

namespace {

using apptest::RunResult;
using apptest::Stored;
using apptest::storedValue;
using apptest::fs::path;
using Json = nlohmann::json;

// Both amounts are written into the save before a test and used again in its expected sums. The
// gold has to cover the longest visit, which spends 73000 (10000 + 12000 + 1000 + 20000 + 30000).
constexpr int kGold = 200000;
constexpr int kDiamonds = 500;

// State passes from one run of the game to the next through save.db: SetUp prepares it, script()
// plays a visit over it, and the readers below look into it after the game has exited. A test that
// needs another starting point edits the store before its own run.
class AppMenu : public testing::Test {
 protected:
  void SetUp() override {
    dir = apptest::freshDir("menu");
    save = dir / "save.db";
    // A first run writes the fresh store; then the player has finished the first-play and
    // upgrades tutorials, saved up and found a few gems.
    ASSERT_EQ(run({"--headless", "--save", save.string(), "--seconds", "1"}).exitCode, 0);
    // Builds 62 flags as "1,1,...,1"; the first has no comma before it, so the list has no empty
    // entry.
    std::string done;
    for (int i = 0; i < 62; ++i) done += i ? ",1" : "1";
    // UPDATE changes nothing when the key has no row, so the run above must come first to create
    // these rows. The two tutorial-finished keys are inserted instead.
    apptest::execSql(save, "UPDATE store SET value = '" + done +
                               "' WHERE key IN ('Turtorial', 'TurtorialUpgrades');"
                               "INSERT INTO store VALUES ('TutorialFinish', 'int', 1);"
                               "INSERT INTO store VALUES ('TutorialUpgrades', 'int', 1);" +
                               "UPDATE store SET value = " + std::to_string(kGold) +
                               " WHERE key = 'Coin';" + "UPDATE store SET value = " +
                               std::to_string(kDiamonds) + " WHERE key = 'Diamond';" +
                               "UPDATE store SET value = 15 WHERE key = 'StarEarn';");
    // Three of each is what the long visit uses up: three fire gems for one craft and three ice
    // gems for the hero.
    setBag({{"Gem_Fire_Level1", 3}, {"Gem_Ice_Level1", 3}});
  }
  void TearDown() override { apptest::fs::remove_all(dir); }

  RunResult run(const std::vector<std::string>& args) { return apptest::runGame(dir, args); }

  // Plays the steps in one run of the game over the current save. The stream is a temporary, so
  // the file is flushed and closed before the game starts to read it; a second call overwrites the
  // first call's steps. The fixed seed keeps the random draws from changing between test runs.
  RunResult script(const std::string& steps) {
    const path file = dir / "steps.txt";
    std::ofstream(file, std::ios::binary) << steps;
    return run({"--headless", "--save", save.string(), "--seed", "3", "--script", file.string()});
  }

  // A missing key gives a null value and malformed text a discarded one, since the parse is told
  // not to throw. Callers that index the result have to check its shape first.
  Json json(const std::string& key) {
    const auto v = storedValue(save, key);
    return v ? Json::parse(v->second, nullptr, false) : Json();
  }
  // Returns -1 for a missing key. The stored kind is not looked at, and std::stoi throws when the
  // value does not begin with a number.
  int number(const std::string& key) {
    const auto v = storedValue(save, key);
    return v ? std::stoi(v->second) : -1;
  }
  // A missing key reads as an empty string, so the two cases look the same to the caller.
  std::string text(const std::string& key) {
    return storedValue(save, key).value_or(Stored{}).second;
  }

  // Looks for the first bag entry of that type; an entry without an amount counts as 0. An unknown
  // id fails the test but lets it go on with -1, which then shows up in the sums as well.
  int gems(const std::string& id) {
    for (const Json& g : json("GemBag"))
      if (g.value("type", "") == id) return g.value("amount", 0);
    ADD_FAILURE() << id << " is not in the bag";
    return -1;
  }
  // Reads the whole bag, changes the amounts in memory and writes it all back. An id the bag does
  // not list is skipped, not added. The dumped JSON stands between single quotes in the SQL, so no
  // string in the bag may contain one.
  void setBag(const std::vector<std::pair<std::string, int>>& amounts) {
    Json bag = json("GemBag");
    for (Json& g : bag)
      for (const auto& [id, n] : amounts)
        if (g.value("type", "") == id) g["amount"] = n;
    apptest::execSql(save, "UPDATE store SET value = '" + bag.dump() + "' WHERE key = 'GemBag';");
  }

  path dir, save;
};

// Compares whole lines, so a search for "script: press Chest_1" is not met by a line that merely
// begins with it.
bool has(const std::string& out, const std::string& line) {
  for (const std::string& l : apptest::lines(out))
    if (l == line) return true;
  return false;
}

TEST_F(AppMenu, OneVisitThroughEveryPanelLeavesExactlyItsResultsInTheStore) {
  const std::string shots = dir.string();
  const RunResult r = script(
      "expect-screen Menu\n"
      "# the daily panel opens by itself: day 1 pays 1000 gold\n"
      "wait 1.5\n"
      "press Day_1\n"
      "wait 4\n"
      "screenshot " +
      shots +
      "/daily.png\n"
      "press CloseButton\n"
      "# twelve of the fifteen stars become 10 diamonds\n"
      "press PlayButton\n"
      "wait 1\n"
      "press ClaimStars\n"
      "wait 4\n"
      "press CloseButton\n"
      "# chest 1 for 10000 gold\n"
      "press ShopButton\n"
      "press ChestsTab\n"
      "press Chest_1\n"
      "wait 5\n"
      "screenshot " +
      shots +
      "/chest.png\n"
      "press ChestAnimation/CloseButton\n"
      "# Archer_2 for 12000 gold\n"
      "press HeroesTab\n"
      "press Archer_2/Price/BuyGold\n"
      "wait 2\n"
      "press NoticationCharacter/Card/Ok\n"
      "press ShopPanel/Card/CloseButton\n"
      "# three Gem_Fire_Level1 and 1000 gold make one Gem_Fire_Level2\n"
      "press BagButton\n"
      "press CraftTab\n"
      "press Gem_Fire_Level1\n"
      "press CraftButton\n"
      "wait 1.5\n"
      "press Received/Card/Ok\n"
      "wait 1.5\n"
      "press BagPanel/Card/CloseButton\n"
      "# the new hero: four levels (2000 to 8000), the tier level 5 opens (30000), three\n"
      "# ice gems set\n"
      "press HeroButton\n"
      "wait 1\n"
      "press Archer_2/InfoButton\n"
      "wait 0.5\n"
      "press LevelUpButton\n"
      "wait 1.2\n"
      "press LevelUpButton\n"
      "wait 1.2\n"
      "press LevelUpButton\n"
      "wait 1.2\n"
      "press LevelUpButton\n"
      "wait 1.2\n"
      "press TierUpButton\n"
      "wait 1.2\n"
      "press GemButton\n"
      "wait 0.5\n"
      "press Gem_Ice_Level1\n"
      "wait 0.5\n"
      "screenshot " +
      shots + "/gems.png\n");
  // Stops here on failure: the store checks below describe a visit played to its last step.
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "script: press Chest_1"));
  // The size floor tells a rendered picture from an empty or nearly empty file.
  for (const char* shot : {"daily.png", "chest.png", "gems.png"})
    EXPECT_GT(apptest::fs::file_size(dir / shot), 10000u) << shot;

  // The date is matched by shape so the test can run on any day. The ending _0_1 is the first day,
  // counted from 0, marked as claimed.
  EXPECT_TRUE(std::regex_match(text("DailySave"), std::regex(R"(\d\d:\d\d:\d{4}_0_1)")))
      << text("DailySave");
  EXPECT_EQ(number("StarEarn"), 3);
  EXPECT_EQ(number("Diamond"), kDiamonds + 10);
  EXPECT_EQ(text("CharacterOwn"), "Archer_1,Archer_2");
  EXPECT_EQ(text("CharacterChoose"), "Archer_2");

  // The chest gave either gold or gems of one of the four chest elements.
  int chestGems = 0;
  // Whatever is counted here came from the chest: the three ice gems from SetUp are on the hero by
  // now, and fire, the crafted element, is left out of the list.
  for (const char* element : {"Ice", "Nature", "Earth", "Light"})
    for (int level = 1; level <= 3; ++level)
      chestGems += gems(std::string("Gem_") + element + "_Level" + std::to_string(level));
  // No gems means the chest paid 9000 gold; gems mean it paid none.
  const int chestGold = chestGems == 0 ? 9000 : 0;
  EXPECT_TRUE(chestGems == 0 || chestGems == 2 || chestGems == 1) << chestGems;
  // With gems from the chest this comes to 200000 - 72000 = 128000, and with gold to 137000. The
  // 20000 is the four level-ups together (2000 + 4000 + 6000 + 8000), the 30000 the tier.
  EXPECT_EQ(number("Coin"), kGold + 1000 - 10000 + chestGold - 12000 - 1000 - 20000 - 30000);

  EXPECT_EQ(gems("Gem_Fire_Level1"), 0);
  EXPECT_EQ(gems("Gem_Fire_Level2"), 1);
  const Json heroes = json("CharacterSave");
  // The array is const, and indexing a const JSON array past its end is undefined, so the size is
  // checked before heroes[1] is taken.
  ASSERT_TRUE(heroes.is_array() && heroes.size() > 1);
  const Json& yaki = heroes[1];
  EXPECT_EQ(yaki.value("ID", ""), "Archer_2");
  // Four level-ups end at 5, so the hero starts at level 1; the one tier-up takes RareLevel to 2.
  EXPECT_EQ(yaki.value("Level", 0), 5);
  EXPECT_EQ(yaki.value("RareLevel", 0), 2);
  // The script presses Gem_Ice_Level1 once, and that one press fills all three places. Three equal
  // gems give a single Skill entry.
  EXPECT_EQ(yaki["Gem"], Json::parse(R"(["Gem_Ice_Level1","Gem_Ice_Level1","Gem_Ice_Level1"])"));
  EXPECT_EQ(yaki["Skill"], Json::parse(R"(["Gem_Ice_Level1"])"));
}

TEST_F(AppMenu, DailyRewardsOverSeveralDaysPayEachDayOnce) {
  // Each run is one day; before the next, the claim is moved back a day, as a night would.
  struct Day {
    const char* tile;
    int gold;
    int diamonds;
  };
  // The expected pay of each tile; the totals below add it up from day to day.
  const Day days[] = {{"Day_1", 1000, 0}, {"Day_2", 0, 20}, {"Day_3", 5000, 0}};
  int gold = kGold, diamonds = kDiamonds;
  for (size_t i = 0; i < std::size(days); ++i) {
    SCOPED_TRACE(days[i].tile);
    // The tile is pressed twice in one visit, with time for the first payout to finish, so a
    // second payment would show in the balance.
    const RunResult r = script(std::string("expect-screen Menu\nwait 1.5\npress ") + days[i].tile +
                               "\nwait 4\npress " + days[i].tile + "\nwait 4\n");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    gold += days[i].gold;
    diamonds += days[i].diamonds;
    EXPECT_EQ(number("Coin"), gold) << "a second tap pays nothing";
    EXPECT_EQ(number("Diamond"), diamonds);
    const std::string record = text("DailySave");
    // Cutting at the first underscore drops the date. On the second pass, for Day_2, the rest must
    // be "_1_1".
    EXPECT_EQ(record.substr(record.find('_')), "_" + std::to_string(i) + "_1");
    // The same day again: the panel stays shut and nothing is paid.
    const RunResult again = script("expect-screen Menu\nwait 1.5\nlist\n");
    EXPECT_FALSE(has(again.out, "button: Menu/Canvas/DailyPanel/Card/" + std::string(days[i].tile)))
        << again.out;
    EXPECT_EQ(number("Coin"), gold);
    // Swaps the date for a fixed one in the past and keeps the rest, so "_0_1" becomes
    // "01:01:2020_0_1". The next run then sees a claim from an earlier day and offers the
    // following tile.
    apptest::execSql(save, "UPDATE store SET value = '01:01:2020" +
                               record.substr(record.find('_')) + "' WHERE key = 'DailySave';");
  }
}

TEST_F(AppMenu, TheMapStartsTheChosenLevelAndTheBattleComesBackToItsPage) {
  // Level 41 is the furthest: the map opens on page 3; the player turns back to page 2.
  apptest::execSql(save,
                   "UPDATE store SET value = 40 WHERE key = 'LevelCampaign';"
                   "UPDATE store SET value = '0_0_0' WHERE key = 'DailySave';");
  // The two list steps print the buttons before the page is turned and after the battle, and the
  // checks below compare the two printouts.
  const RunResult r = script(
      "expect-screen Menu\n"
      "wait 1.5\n"
      "press DailyPanel/Card/Frame/CloseButton\n"
      "press PlayButton\n"
      "wait 1\n"
      "list\n"
      "press PreviousPage\n"
      "wait 1\n"
      "press Level_18\n"
      "expect-screen Campaign\n"
      "wait 1\n"
      "press PauseButton\n"
      "wait 1\n"
      "press PausePanel/Buttons/Menu\n"
      "expect-screen Menu\n"
      "# the unclaimed daily reward opens over the map again\n"
      "wait 1.5\n"
      "press DailyPanel/Card/Frame/CloseButton\n"
      "list\n");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const std::vector<std::string> out = apptest::lines(r.out);
  const auto firstList = std::find(out.begin(), out.end(), "script: list");
  // Starting one past the first match keeps the same line from being found twice.
  const auto secondList = std::find(firstList + 1, out.end(), "script: list");
  ASSERT_NE(secondList, out.end());
  // Looks for a "button: " line that ends with the given text. The slash in "/Level_18" makes the
  // match cover the whole last part of the path, and the length test keeps the subtraction from
  // wrapping on short lines.
  auto listed = [&](auto from, auto to, const std::string& level) {
    return std::any_of(from, to, [&](const std::string& l) {
      return l.size() > level.size() &&
             l.compare(l.size() - level.size(), level.size(), level) == 0 &&
             l.rfind("button: ", 0) == 0;
    });
  };
  EXPECT_TRUE(listed(firstList, secondList, "/Level_41")) << "opens on the furthest level's page";
  EXPECT_FALSE(listed(firstList, secondList, "/Level_18"));
  EXPECT_TRUE(listed(secondList, out.end(), "/Level_18")) << "back on the played level's page";
  EXPECT_FALSE(listed(secondList, out.end(), "/Level_41"));
}

// The last press is the real check of the overlay: the script succeeds only if Archer_2's
// InfoButton can be pressed once the notice has been closed with Ok.
TEST_F(AppMenu, BuyingFromTheHeroListShowsTheNewHeroOverIt) {
  const RunResult r = script(
      "expect-screen Menu\n"
      "wait 1.5\n"
      "press DailyPanel/Card/Frame/CloseButton\n"
      "press HeroButton\n"
      "wait 1\n"
      "press Archer_2/PriceBox/BuyGold\n"
      "wait 2\n"
      "press NoticationCharacter/Card/Ok\n"
      "wait 0.5\n"
      "press Archer_2/InfoButton\n");
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(text("CharacterOwn"), "Archer_1,Archer_2");
  // The daily panel was closed unclaimed, so no reward is mixed in: 200000 - 12000 = 188000.
  EXPECT_EQ(number("Coin"), kGold - 12000);
}

// "Not enough gold" is shown over the controls the player goes on to; they must still take the
// presses meant for them.
TEST_F(AppMenu, ANoticeLetsThePressesMeantForWhatItCoversThrough) {
  apptest::execSql(save, "UPDATE store SET value = 0 WHERE key = 'Coin';");
  // Read before the run because the check is for a change. On a save that has no Vibration key yet
  // this is -1, and any stored setting then counts as one.
  const int vibration = number("Vibration");
  // There is no wait after the refused purchase, so the next presses come while the notice is
  // still up.
  const RunResult r = script(
      "expect-screen Menu\n"
      "wait 1.5\n"
      "press DailyPanel/Card/Frame/CloseButton\n"
      "press ShopButton\n"
      "press HeroesTab\n"
      "press Archer_2/Price/BuyGold\n"
      "press ShopPanel/Card/CloseButton\n"
      "press SettingButton\n"
      "press Vibration\n");
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(text("CharacterOwn"), "Archer_1") << "the purchase was refused";
  EXPECT_NE(number("Vibration"), vibration) << "the press went through the notice";
}

}  // namespace
