// End-to-end: the built-in player in the bird hunt, run headless against a save of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/app_runner.h"

namespace {

namespace fs = std::filesystem;
using apptest::lines;
using apptest::RunResult;

// Runs the game through the app runner and judges it by its exit code, its printed lines and the
// store left in the save. SetUp prepares one save past the tutorial and the tests work on copies
// of it, so every hunt starts from the same state. Some tests let the built-in player hunt, others
// feed a script of steps. Each "hunt: " line of the output becomes one of these records, from
// which scores and coins are compared.
struct HuntLine {
  bool won = false;
  int score = -1;
};

class AppHunt : public testing::Test {
 protected:
  void SetUp() override {
    dir = apptest::freshDir("hunt");
    fresh = dir / "fresh.db";
    // A player past the first-play tutorial, so the store is kept as it is.
    const RunResult first =
        apptest::runGame(dir, {"--headless", "--save", fresh.string(), "--seconds", "1"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::string done;
    // Gives 59 ones with commas between them and none in front.
    for (int i = 0; i < 59; ++i) done += i ? ",1" : "1";
    apptest::execSql(fresh, "UPDATE store SET value = '" + done + "' WHERE key = 'Turtorial';");
  }
  void TearDown() override { fs::remove_all(dir); }

  RunResult hunt(const fs::path& save) {
    // Overwriting puts a save that was already played back to the prepared state.
    fs::copy_file(fresh, save, fs::copy_options::overwrite_existing);
    return apptest::runGame(dir, {"--headless", "--save", save.string(), "--mode", "birdhunt",
                                  "--autoplay", "--seed", "5", "--seconds", "120"});
  }

  static std::vector<HuntLine> hunts(const RunResult& r) {
    std::vector<HuntLine> out;
    for (const std::string& l : lines(r.out)) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      if (l.rfind("hunt: ", 0) != 0) continue;
      HuntLine h;
      // sscanf returns how many numbers it read. A line such as "hunt: lost score=7" differs from
      // this pattern before the number, gives 0 and falls through to the next one.
      if (std::sscanf(l.c_str(), "hunt: win score=%d", &h.score) == 1)
        h.won = true;
      else if (std::sscanf(l.c_str(), "hunt: lost score=%d", &h.score) != 1)
        ADD_FAILURE() << "unreadable result line: " << l;
      // A line neither pattern can read is added too, with score -1; the failure is already
      // recorded and the remaining lines are still read.
      out.push_back(h);
    }
    return out;
  }

  fs::path dir, fresh;
};

TEST_F(AppHunt, AutoplayShootsBirdsAndTheScoreIsPaid) {
  const fs::path save = dir / "save.db";
  const RunResult r = hunt(save);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<HuntLine> results = hunts(r);
  ASSERT_FALSE(results.empty()) << r.out;
  int paid = 0;
  bool scored = false;
  for (const HuntLine& h : results) {
    paid += h.score;
    scored = scored || h.score > 0;
  }
  // Without this, hunts that all scored 0 would satisfy the coin check below with nothing paid.
  EXPECT_TRUE(scored) << r.out;
  // The save starts with 1000 coins, and every finished hunt in the run pays its score: hunts of
  // 12 and 7 would leave 1019.
  EXPECT_EQ(apptest::storedValue(save, "Coin"),
            apptest::Stored("int", std::to_string(1000 + paid)));

  // Replay was pressed on the result panel: another hunt began after the first ended.
  const std::vector<std::string> out = lines(r.out);
  size_t firstEnd = 0;
  while (firstEnd < out.size() && out[firstEnd].rfind("hunt: ", 0) != 0) ++firstEnd;
  bool again = false;
  // The search starts at the first result line, because the screen line of the first hunt comes
  // before it and would match too.
  for (size_t i = firstEnd; i < out.size(); ++i) again = again || out[i] == "screen: BirdHunt";
  EXPECT_TRUE(again) << r.out;
}

TEST_F(AppHunt, TheSameSeedHuntsTheSameWay) {
  const RunResult a = hunt(dir / "a.db");
  const RunResult b = hunt(dir / "b.db");
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  // Two runs without any hunt could also print the same text, so a result is required before the
  // outputs are compared.
  EXPECT_FALSE(hunts(a).empty()) << a.out;
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(apptest::storedValue(dir / "a.db", "Coin"), apptest::storedValue(dir / "b.db", "Coin"));
}

// A hunt played by script, as a player would, with no built-in player.
RunResult scripted(const fs::path& dir, const fs::path& save, const std::string& steps) {
  const fs::path file = dir / "steps.txt";
  // The temporary stream is closed at the end of this statement, so the steps are on disk before
  // the game starts.
  std::ofstream(file, std::ios::binary) << steps;
  return apptest::runGame(dir, {"--headless", "--save", save.string(), "--mode", "birdhunt",
                                "--seed", "5", "--script", file.string()});
}

bool lists(const RunResult& r, const std::string& button) {
  for (const std::string& l : lines(r.out))
    if (l.rfind("button: ", 0) == 0 && l.find(button) != std::string::npos) return true;
  return false;
}

TEST_F(AppHunt, FiveArrowsIntoTheGroundLoseTheHunt) {
  const fs::path save = dir / "save.db";
  fs::copy_file(fresh, save);
  // Dragging up and to the right shoots down and to the left, past the crate into the ground.
  std::string steps = "expect-screen BirdHunt\nwait 3\n";
  for (int i = 0; i < 5; ++i) steps += "drag 900 500 1150 250 0.3\nwait 1\n";
  // The list step comes last, so the buttons it prints are those of the result panel.
  steps += "wait 2\nlist\n";
  const RunResult r = scripted(dir, save, steps);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const std::vector<HuntLine> results = hunts(r);
  // Exactly one result: with no built-in player and no press in the script, nothing starts a
  // second hunt.
  ASSERT_EQ(results.size(), 1u) << r.out;
  EXPECT_FALSE(results[0].won);
  EXPECT_EQ(results[0].score, 0);
  EXPECT_TRUE(lists(r, "DeadPanel/Card/Buttons/Replay")) << r.out;
  EXPECT_EQ(apptest::storedValue(save, "Coin"), apptest::Stored("int", "1000"));
}

// The wait outlasts the longest hunt: 54 birds at most 2 s apart take 108 s, and 20 s for the last
// to cross makes 128, under the 140 waited.
TEST_F(AppHunt, AHuntWithNoBirdShotIsWonForNothingAndCannotBeDoubled) {
  const fs::path save = dir / "save.db";
  fs::copy_file(fresh, save);
  // At most 54 birds a second or two apart, each across the sky in 20 s at the slowest.
  const RunResult r = scripted(dir, save, "expect-screen BirdHunt\nwait 140\nlist\n");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const std::vector<HuntLine> results = hunts(r);
  ASSERT_EQ(results.size(), 1u) << r.out;
  EXPECT_TRUE(results[0].won);
  EXPECT_EQ(results[0].score, 0);
  // Shows that the win panel was listed, which gives the missing button in the next check its
  // meaning.
  EXPECT_TRUE(lists(r, "WinPanel/Card/Buttons/Menu")) << r.out;
  EXPECT_FALSE(lists(r, "DoubleGold")) << "a dimmed double-gold button takes no press\n" << r.out;
  EXPECT_EQ(apptest::storedValue(save, "Coin"), apptest::Stored("int", "1000"));
}

TEST_F(AppHunt, ABadHeroInTheStoreHuntsAsTheFirstHeroAndIsLeftAsStored) {
  struct Case {
    const char* key;
    const char* value;
    const char* logged;
  };
  // The cases are a hero that has no model, an empty name, and a hero list whose JSON breaks off
  // inside its first object.
  for (const Case c : {Case{"CharacterChoose", "Archer_99", "no model \"Archer_99_BirdHunt\""},
                       Case{"CharacterChoose", "", "no model \"_BirdHunt\""},
                       Case{"CharacterSave", "[{\"ID\":\"Archer_1\",\"Level\":", "not owned"}}) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    const fs::path save = dir / "bad.db";
    fs::copy_file(fresh, save, fs::copy_options::overwrite_existing);
    // The value is pasted between single quotes, so a new case must not contain one.
    apptest::execSql(save, std::string("UPDATE store SET value = '") + c.value + "' WHERE key = '" +
                               c.key + "';");
    const RunResult r =
        apptest::runGame(dir, {"--headless", "--save", save.string(), "--mode", "birdhunt",
                               "--autoplay", "--seed", "5", "--seconds", "80"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(hunts(r).empty()) << r.out;
    EXPECT_NE(r.err.find(c.logged), std::string::npos) << r.err;
    // The bad value has to survive the run: the game falls back for the hunt but does not write
    // its choice over what was stored.
    EXPECT_EQ(apptest::storedValue(save, c.key), apptest::Stored("text", c.value));
  }
}

}  // namespace
