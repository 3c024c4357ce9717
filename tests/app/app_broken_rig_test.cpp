// End-to-end: the built game pointed at a copy of its data with a hero rig cut short plays the
// battle with a stand-in rig, or goes back to the menu, and tells the broken file once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/app_runner.h"
#include "tests/build_paths.h"

namespace {

namespace fs = std::filesystem;
using apptest::RunResult;

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

/// The battle's end line, when there is one.
std::optional<std::string> battleLine(const std::string& out) {
  for (const std::string& l : apptest::lines(out))
    if (l.rfind("battle: ", 0) == 0) return l;
  return std::nullopt;
}

int field(const std::string& line, const std::string& name) {
  const size_t at = line.find(" " + name + "=");
  return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + name.size() + 2);
}

struct BrokenCase {
  const char* label;
  const char* rig;     // cut in half in the copy of the data
  const char* chosen;  // the hero in the save
  bool plays;          // a battle is played; else the game goes back to the menu
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.label;
}

class AppBrokenRig : public testing::TestWithParam<BrokenCase> {
 protected:
  void SetUp() override {
    dir = apptest::freshDir("rig");
    data = dir / "data";
    fs::copy(build_paths::dataDir(), data, fs::copy_options::recursive);
    const fs::path rig = data / "Rigs" / (std::string(GetParam().rig) + ".json");
    const std::string text = apptest::readBytes(rig);
    std::ofstream(rig, std::ios::trunc) << text.substr(0, text.size() / 2);
    if (const char* old = std::getenv("BOWRIDER_DATA")) previous = old;
    setenv("BOWRIDER_DATA", data.c_str(), 1);
  }
  void TearDown() override {
    if (previous)
      setenv("BOWRIDER_DATA", previous->c_str(), 1);
    else
      unsetenv("BOWRIDER_DATA");
    fs::remove_all(dir);
  }

  fs::path dir, data;
  std::optional<std::string> previous;
};

TEST_P(AppBrokenRig, TellsTheFileOnceAndPlaysWithAStandInOrGoesBackToTheMenu) {
  const BrokenCase& c = GetParam();
  const fs::path save = dir / "save.db";
  if (std::string(c.chosen) != "Archer_1") {
    // A player past the first-play tutorial who chose another hero.
    ASSERT_EQ(
        apptest::runGame(dir, {"--headless", "--save", save.string(), "--seconds", "1"}).exitCode,
        0);
    std::string done;
    for (int i = 0; i < 62; ++i) done += i ? ",1" : "1";
    apptest::execSql(save, "UPDATE store SET value = '" + done +
                               "' WHERE key IN ('Turtorial', 'TurtorialUpgrades');"
                               "INSERT INTO store VALUES ('TutorialFinish', 'int', 1);"
                               "INSERT INTO store VALUES ('TutorialUpgrades', 'int', 1);"
                               "UPDATE store SET value = '" +
                               c.chosen + "' WHERE key = 'CharacterChoose';");
  }
  const RunResult r = apptest::runGame(dir, {"--headless", "--save", save.string(), "--seed", "1",
                                             "--level", "0", "--autoplay", "--seconds", "60"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(count(r.err, "SKELETON"), 1u) << r.err;
  EXPECT_EQ(count(r.err, (data / "Rigs" / c.rig).string() + ".json: not JSON"), 1u) << r.err;
  const std::optional<std::string> battle = battleLine(r.out);
  const std::vector<std::string> out = apptest::lines(r.out);
  if (c.plays) {
    ASSERT_TRUE(battle) << r.out;
    EXPECT_EQ(battle->rfind("battle: win level=0", 0), 0u) << *battle;
    EXPECT_GT(field(*battle, "hits"), 0) << *battle;
  } else {
    EXPECT_FALSE(battle) << r.out;
    ASSERT_GE(out.size(), 3u) << r.out;
    EXPECT_EQ(out[1], "screen: Campaign") << r.out;
    EXPECT_EQ(out[2], "screen: Menu") << r.out;
    EXPECT_NE(r.err.find("no sound rig for hero \"Archer_1\"; back to the menu"), std::string::npos)
        << r.err;
  }
}

INSTANTIATE_TEST_SUITE_P(
    AppBrokenRig, AppBrokenRig,
    testing::Values(BrokenCase{"FirstHeroOnAFreshSave", "Archer_1", "Archer_1", false},
                    BrokenCase{"AnotherHero", "Archer_3", "Archer_3", true}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.label; });

}  // namespace
