// End-to-end tests: the built bowrider executable run headless against a save file of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/app_runner.h"
#include "tests/build_paths.h"

namespace {

namespace fs = std::filesystem;
using apptest::execSql;
using apptest::lines;
using apptest::readBytes;
using apptest::RunResult;
using apptest::Stored;
using apptest::storedValue;

// Gives each test a folder of its own and a save path where nothing exists yet. The usual course
// is to play once so that the game creates the store, change rows with execSql, play again, and
// then compare the store, the printed lines and the folder's contents.
class AppRun : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // The process id and a random number keep test processes running side by side out of each
    // other's folders.
    dir = fs::path(testing::TempDir()) /
          ("bowrider-app-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    fs::create_directories(dir);
    save = dir / "save.db";
  }
  void TearDown() override { fs::remove_all(dir); }

  // Tests that depend on file permissions pass true for unprivileged, because root is not held
  // back by permission bits and would read and write the save regardless.
  RunResult run(const std::vector<std::string>& args, bool unprivileged = false) {
    return apptest::runGame(dir, args, unprivileged);
  }

  // std::to_string turns the default into "2.000000", so --seconds has to accept a decimal
  // fraction.
  RunResult play(double seconds = 2) {
    return run({"--headless", "--save", save.string(), "--seconds", std::to_string(seconds)});
  }

  // Compares the last screen line, so screens passed on the way do not matter. A failed ASSERT
  // leaves this helper but not the test that called it.
  static void expectReachedMenu(const RunResult& r) {
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> out = lines(r.out);
    std::vector<std::string> screens;
    for (const std::string& l : out)
      if (l.rfind("screen: ", 0) == 0) screens.push_back(l);
    ASSERT_FALSE(screens.empty()) << r.out;
    EXPECT_EQ(screens.back(), "screen: Menu") << r.out;
  }

  fs::path dir;
  fs::path save;
};

TEST_F(AppRun, FirstRunReachesMenuAndWritesTheFreshStore) {
  const RunResult r = play();
  expectReachedMenu(r);

  // The kind is compared along with the value, so a number stored as text would fail.
  EXPECT_EQ(storedValue(save, "Coin"), Stored("int", "1000"));
  EXPECT_EQ(storedValue(save, "Diamond"), Stored("int", "0"));
  EXPECT_EQ(storedValue(save, "CharacterChoose"), Stored("text", "Archer_1"));
  EXPECT_EQ(storedValue(save, "DailySave"), Stored("text", "0_0_0"));
  EXPECT_EQ(storedValue(save, "StarEarn"), Stored("int", "0"));
  // These four hold JSON; the check is that each parses and is not empty, not what it contains.
  for (const char* key : {"LevelSave", "GemBag", "CharacterSave", "ItemOwn"}) {
    SCOPED_TRACE(key);
    const auto v = storedValue(save, key);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->first, "text");
    const nlohmann::json parsed = nlohmann::json::parse(v->second, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << v->second.substr(0, 200);
    EXPECT_FALSE(parsed.empty());
  }
  // A first run must not write the settings: the rows stay absent, which is not the same as a
  // stored 0.
  for (const char* key : {"Music", "Sound", "Vibration"})
    EXPECT_EQ(storedValue(save, key), std::nullopt) << key;
}

TEST_F(AppRun, SecondRunPaysNoStarterGoldAgain) {
  expectReachedMenu(play());
  // A player who finished the tutorial (so nothing is wiped) and spent some gold.
  std::string done;
  // Every flag is 1. One open step would make the next start wipe the store, as the test after
  // this one shows.
  for (int i = 0; i < 59; ++i) done += i ? ",1" : "1";
  execSql(save, "UPDATE store SET value = '" + done + "' WHERE key = 'Turtorial';" +
                    "UPDATE store SET value = 400 WHERE key = 'Coin';" +
                    "UPDATE store SET value = 2 WHERE key = 'StarEarn';");

  expectReachedMenu(play());
  // Starter gold paid a second time would make this 1400, and a wipe would make it 1000.
  EXPECT_EQ(storedValue(save, "Coin"), Stored("int", "400"));
  EXPECT_EQ(storedValue(save, "StarEarn"), Stored("int", "2"));
  EXPECT_EQ(storedValue(save, "Turtorial"), Stored("text", done));
}

TEST_F(AppRun, UnfinishedTutorialRunStartsOverWithOneStarterGold) {
  expectReachedMenu(play());
  // The flags are left as the first run wrote them, so the tutorial counts as unfinished. The
  // inserted key serves as a marker: the refill does not write it, so it can disappear only
  // through the wipe.
  execSql(save,
          "UPDATE store SET value = 400 WHERE key = 'Coin';"
          "INSERT INTO store(key, kind, value) VALUES ('TutorialFinishEarn', 'int', 1);");

  expectReachedMenu(play());
  // Wiped and refilled: 1000, not 400 and not 1400.
  EXPECT_EQ(storedValue(save, "Coin"), Stored("int", "1000"));
  EXPECT_EQ(storedValue(save, "TutorialFinishEarn"), std::nullopt);
}

TEST_F(AppRun, GarbageSaveIsSetAsideAndReplaced) {
  // The length is given because the text is raw bytes: 22 characters up to the newline and three
  // more make 25. With "tail" the file holds 29 bytes.
  const std::string garbage = std::string("definitely not a save\n\x01\x02\xff", 25) + "tail";
  std::ofstream(save, std::ios::binary) << garbage;

  expectReachedMenu(play());

  EXPECT_EQ(storedValue(save, "Coin"), Stored("int", "1000"));
  std::vector<fs::path> kept;
  // The old save is searched for by its bytes, so the test does not depend on the name the game
  // gives it. Exactly one copy has to remain, in the same folder.
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path() != save && readBytes(e.path()) == garbage)
      kept.push_back(e.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].parent_path(), save.parent_path());
}

TEST_F(AppRun, BadCommandLineExitsTwoWithOneUsageLine) {
  // The first three cases lack --headless, so the refusal has to come before a window is opened.
  // The save path is valid in all of them, which gives the check that no save was created its
  // meaning.
  const std::vector<std::vector<std::string>> cases = {
      {"--save", save.string(), "--bogus"},
      {"--save", save.string(), "--seconds", "-1"},
      {"--save", save.string(), "--seed", "x"},
      {"--save", save.string(), "--headless", "--screenshot"},
      {"--save", save.string(), "--headless", "--screen", "NoSuchScreen"},
      {"--save", save.string(), "--headless", "--level", "-1"},
      {"--save", save.string(), "--headless", "--level", "300"},
      {"--save", save.string(), "--headless", "--level", "two"},
      {"--save", save.string(), "--headless", "--goto", "NoSuchScreen@1"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.back());
    const RunResult r = run(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    const std::vector<std::string> err = lines(r.err);
    // Fatal, because err[0] is read next.
    ASSERT_EQ(err.size(), 1u) << r.err;
    EXPECT_NE(err[0].find("usage:"), std::string::npos) << r.err;
    // It stopped before touching the save.
    EXPECT_FALSE(fs::exists(save));
  }
}

// The whole output is compared, so an extra or missing screen fails too. Loading has to give way
// to the Menu within the first second, before the change to Sandbox, and the run lasts a second
// beyond the last change.
TEST_F(AppRun, GotoChangesScreensAtTheTimesGiven) {
  const RunResult r = run({"--headless", "--save", save.string(), "--seconds", "3", "--goto",
                           "Sandbox@1", "--goto", "Menu@2"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "screen: Loading\nscreen: Menu\nscreen: Sandbox\nscreen: Menu\n");
}

// Help that was asked for goes to standard output with exit code 0, while a bad command line goes
// to standard error with 2. The save path is passed to show that it is not touched.
TEST_F(AppRun, HelpPrintsUsageAndRunsNothing) {
  const RunResult r = run({"--help", "--save", save.string()});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("usage:"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(save));
}

TEST_F(AppRun, HeadlessScreenshotIsAPng) {
  const fs::path png = dir / "shot.png";
  const RunResult r =
      run({"--headless", "--save", save.string(), "--seconds", "1", "--screenshot", png.string()});
  expectReachedMenu(r);
  const std::string bytes = readBytes(png);
  ASSERT_GE(bytes.size(), 8u);
  // These eight bytes open every PNG file. The explicit length makes the comparison cover exactly
  // those eight.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(AppRun, PathsThatCannotBeUsedAreUsageErrorsAndNothingIsMadeOrMoved) {
  fs::create_directory(dir / "saves");
  std::ofstream(dir / "saves" / "keep.txt") << "mine";
  fs::create_symlink("/dev/null", dir / "null-link");
  // A pipe nobody writes to or reads from: opening it blocks, so nothing may open it.
  const fs::path pipe = dir / "saves" / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const fs::path shotToPipe = dir / "saves" / "shot.txt";
  // The bad path sits on the script's second line, yet exit code 2 is expected, so a script's
  // screenshot paths have to be checked before play starts.
  std::ofstream(shotToPipe) << "wait 0.1\nscreenshot " << pipe.string() << "\n";
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"screenshot is a pipe", {"--save", save.string(), "--screenshot", pipe.string()}},
      {"screenshot is a device", {"--save", save.string(), "--screenshot", "/dev/full"}},
      {"script is a pipe", {"--save", save.string(), "--script", pipe.string()}},
      {"a script's screenshot is a pipe",
       {"--save", save.string(), "--script", shotToPipe.string()}},
      {"save is a folder", {"--save", (dir / "saves").string()}},
      {"save links to a device", {"--save", (dir / "null-link").string()}},
      {"screenshot folder missing",
       {"--save", save.string(), "--screenshot", (dir / "no" / "such" / "x.png").string()}},
      {"screenshot is a folder", {"--save", save.string(), "--screenshot", dir.string()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The shared arguments are valid, which leaves the case's path as the one reason to refuse.
    std::vector<std::string> args = {"--headless", "--seconds", "1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult r = run(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find("usage:"), std::string::npos) << r.err;
  }
  // Directory order is unspecified, hence the sort. With these two names alone left, no save was
  // created, the missing "no" folder was not made, and the link was neither replaced nor moved.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"null-link", "saves"}));
  EXPECT_EQ(readBytes(dir / "saves" / "keep.txt"), "mine");
}

TEST_F(AppRun, AScreenshotThatCannotBeWrittenIsOneErrorAndLeavesTheOldPicture) {
  // The save is read-only, so played from memory: the screenshot and the log are the only files
  // written. A file-size limit (its signal ignored) between the two makes the picture's write
  // fail as a full disk would, and leaves the log whole. How large each is depends on what this
  // machine lets nobody read, so each case is first run without the limit and measured.
  expectReachedMenu(play(1));
  // The game runs as another user here and reads the save through the "others" bit, with no write
  // bit for anyone.
  fs::permissions(save, fs::perms::owner_read | fs::perms::others_read);
  // The folder is open to all, so the unprivileged game can create the picture and any temporary
  // file beside it; the size limit is then what stops the write.
  fs::permissions(dir, fs::perms::all);
  const fs::path png = dir / "shot.png";
  const fs::path script = dir / "shot.txt";
  std::ofstream(script) << "wait 1\nscreenshot " << png.string() << "\n";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* says;
  };
  const Case cases[] = {
      {"--screenshot", {"--seconds", "1", "--screenshot", png.string()}, 1, "RENDER: error: "},
      {"a script's screenshot step", {"--script", script.string()}, 3, "SCRIPT: error: line 2: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--headless", "--save", save.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Without this the first, unlimited run could leave an older file in place, and the size
    // measured below would not be that of a new picture.
    fs::remove(png);
    const RunResult free = apptest::runGame(dir, args, /*unprivileged=*/true);
    ASSERT_EQ(free.exitCode, 0) << free.err;
    // Room for the log and its one error line, short of the picture; in bytes, for prlimit.
    const uintmax_t bytes = free.err.size() + 4096;
    ASSERT_LT(bytes, fs::file_size(png)) << "the picture is too small to outgrow the log";
    // Puts a known text where the picture goes. It is writable by all, so it survives only if the
    // game leaves it alone, not because permissions protect it.
    std::ofstream(png, std::ios::trunc) << "the picture from before";
    fs::permissions(png, fs::perms::all);

    // Going over the limit normally kills the process with SIGXFSZ. An ignored signal stays
    // ignored across exec, so the write fails with "File too large" instead and the game can
    // report it.
    const RunResult r =
        apptest::runGame(dir, args, /*unprivileged=*/true,
                         "trap '' XFSZ; prlimit --fsize=" + std::to_string(bytes) + " ");
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    size_t said = 0;
    // Each line adds 0 or 1, so a line that holds both words still counts once.
    for (const std::string& l : lines(r.err))
      said += l.find("screenshot") != std::string::npos || l.find(".png") != std::string::npos;
    EXPECT_EQ(said, 1u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
    EXPECT_EQ(readBytes(png), "the picture from before");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"save.db", "shot.png", "shot.txt"}))
        << "no half-written picture left behind";
  }
}

TEST_F(AppRun, SaveThatCannotBeWrittenIsSaidOnceAndLeftAlone) {
  expectReachedMenu(play());
  execSql(save, "UPDATE store SET value = 400 WHERE key = 'Coin'");
  // Finished, so no wipe of the tutorial is tried either.
  std::string done;
  for (int i = 0; i < 59; ++i) done += i ? ",1" : "1";
  execSql(save, "UPDATE store SET value = '" + done + "' WHERE key = 'Turtorial'");
  // The folder stays writable for the unprivileged game, so it could create a journal or set the
  // save aside. That is what makes their absence below worth checking.
  fs::permissions(dir, fs::perms::all);
  struct Case {
    const char* name;
    fs::perms file;
    const char* says;
  };
  const Case cases[] = {
      {"read-only", fs::perms::owner_read | fs::perms::others_read, "cannot be written"},
      {"no permission", fs::perms::none, "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::permissions(save, c.file);
    // The comma operator changes the mode before the file is read: with no permissions at all, its
    // owner could not read it either. The next line puts the case's mode back before the game
    // runs.
    const std::string before =
        (fs::permissions(save, fs::perms::owner_read, fs::perm_options::add), readBytes(save));
    fs::permissions(save, c.file);
    const RunResult r =
        run({"--headless", "--save", save.string(), "--seconds", "2"}, /*unprivileged=*/true);
    expectReachedMenu(r);
    size_t said = 0;
    for (const std::string& l : lines(r.err)) said += l.find(c.says) != std::string::npos;
    EXPECT_EQ(said, 1u) << r.err;
    EXPECT_NE(r.err.find("will not be kept"), std::string::npos) << r.err;

    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"save.db"}) << "no journal, nothing set aside";
    // The test needs to read the file again, and the store has to be usable for the next case and
    // the last check.
    fs::permissions(save, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readBytes(save), before);
  }
  EXPECT_EQ(storedValue(save, "Coin"), Stored("int", "400"));
}

TEST_F(AppRun, OverlongTutorialValueIsLeftAsStoredAndWipesNothing) {
  expectReachedMenu(play());
  // Four megabytes with an open step: unreadable, so it neither costs memory nor wipes.
  execSql(save,
          "UPDATE store SET value = '1,0' || printf('%.4000000c', ',') WHERE key = 'Turtorial';"
          "UPDATE store SET value = 400 WHERE key = 'Coin'");
  const RunResult r = play(1);
  expectReachedMenu(r);
  // The log has to name the key it could not use.
  EXPECT_NE(r.err.find("Turtorial"), std::string::npos) << r.err;
  EXPECT_EQ(storedValue(save, "Coin"), Stored("int", "400"));
  const auto flags = storedValue(save, "Turtorial");
  ASSERT_TRUE(flags);
  EXPECT_EQ(flags->second.size(), 4000003u);
}

// The first-run keys that a fresh start writes all at once.
const char* const kFirstRunKeys[] = {
    "Name",          "Coin",      "Diamond",   "LevelCampaign",    "HighScore", "CharacterChoose",
    "CharacterOwn",  "Turtorial", "LevelSave", "Notication",       "ItemOwn",   "GemBag",
    "CharacterSave", "DailySave", "StarEarn",  "TurtorialUpgrades"};

// Wiping and refilling must happen as one step: whenever the process dies, the store holds all of
// the old values or all of the new. Forty rounds start from the same prepared save and kill the
// game after a random delay.
TEST_F(AppRun, KilledDuringTheFreshStartLeavesTheOldStoreOrTheWholeNewOne) {
  expectReachedMenu(play());
  // An unfinished tutorial: the next start wipes the store and writes the first-run values.
  execSql(save,
          "UPDATE store SET value = 400 WHERE key = 'Coin';"
          "INSERT INTO store(key, kind, value) VALUES ('TutorialFinishEarn', 'int', 1);");
  const fs::path prepared = dir / "prepared.db";
  fs::copy_file(save, prepared);

  std::random_device rd;
  // A new seed on every run tries other delays over time, and the trace prints it so that a
  // failing series of delays can be repeated.
  const unsigned seed = rd();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  // Up to 40 milliseconds, far less than the five seconds the game is told to run.
  std::uniform_int_distribution<int> delayUs(0, 40000);
  int oldSeen = 0, newSeen = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // A journal left by the killed game belongs to the old file, and SQLite could apply it to the
    // new copy. The += adds to the name itself, giving "save.db-wal"; removing a file that is not
    // there is no error.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(fs::path(save) += suffix);
    fs::copy_file(prepared, save);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child goes straight to exec, with its output discarded. If exec fails, _exit ends it
    // without running the test program's exit handlers or flushing its copied buffers.
    if (child == 0) {
      const int devNull = open("/dev/null", O_RDWR);
      dup2(devNull, 1);
      dup2(devNull, 2);
      execl(build_paths::gameExe(), build_paths::gameExe(), "--headless", "--save", save.c_str(),
            "--seconds", "5", static_cast<char*>(nullptr));
      _exit(127);
    }
    usleep(static_cast<useconds_t>(delayUs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the game is gone and its file locks are released before the store is
    // opened. A child that exited early keeps its process id until this call, so the kill above
    // cannot hit another process.
    ASSERT_EQ(waitpid(child, &status, 0), child);

    const auto coin = storedValue(save, "Coin");
    // The marker tells which store this is. If it is present the coins must be 400; if not, they
    // must be 1000 and all sixteen first-run keys must exist. A store without the marker that
    // still has 400 coins would be a half-done change.
    if (storedValue(save, "TutorialFinishEarn")) {
      ++oldSeen;
      EXPECT_EQ(coin, Stored("int", "400"));
    } else {
      ++newSeen;
      EXPECT_EQ(coin, Stored("int", "1000"));
      for (const char* key : kFirstRunKeys) EXPECT_TRUE(storedValue(save, key)) << key;
    }
  }
  // The counts go into the test report and are not checked, because which side a kill lands on
  // depends on the machine's speed.
  RecordProperty("old", oldSeen);
  RecordProperty("new", newSeen);
}

TEST_F(AppRun, LevelGoesStraightToTheCampaign) {
  const RunResult r =
      run({"--headless", "--save", save.string(), "--level", "4", "--seconds", "3"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> screens;
  for (const std::string& l : lines(r.out))
    if (l.rfind("screen: ", 0) == 0) screens.push_back(l);
  // Compared as a whole list, so a stop at the Menu on the way would fail.
  EXPECT_EQ(screens, (std::vector<std::string>{"screen: Loading", "screen: Campaign"})) << r.out;
  EXPECT_EQ(r.out.find("battle: "), std::string::npos) << "nobody played";
}

// One battle's result line: "battle: win level=0 stars=3 gold=40" or "battle: lost level=4
// gold=20".
struct BattleLine {
  bool won = false;
  int level = -1, stars = 0, gold = -1;
};
// sscanf returns how many numbers it read, so a win needs three and a loss two. "battle: win
// level=0 stars=3 gold=40" gives won, 0, 3 and 40. A loss line stops the first attempt at "win"
// before anything is stored, so stars stays 0. Text after the gold is ignored, and a line of
// neither form gives nullopt.
std::optional<BattleLine> readBattle(const std::string& line) {
  BattleLine b;
  if (std::sscanf(line.c_str(), "battle: win level=%d stars=%d gold=%d", &b.level, &b.stars,
                  &b.gold) == 3) {
    b.won = true;
    return b;
  }
  if (std::sscanf(line.c_str(), "battle: lost level=%d gold=%d", &b.level, &b.gold) == 2) return b;
  return std::nullopt;
}

TEST_F(AppRun, AutoplayWinsTheFirstLevelAndTheSaveKeepsEveryResult) {
  // Past the first-play tutorial, whose steps would take the player to the menu and change
  // the gold on the way (tests/app/app_tutorial_test.cpp plays that).
  expectReachedMenu(play());
  std::string done;
  for (int i = 0; i < 62; ++i) done += i ? ",1" : "1";
  execSql(save, "UPDATE store SET value = '" + done + "' WHERE key = 'Turtorial';");
  const RunResult r = run({"--headless", "--save", save.string(), "--seed", "1", "--level", "0",
                           "--autoplay", "--seconds", "120"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<BattleLine> battles;
  for (const std::string& l : lines(r.out))
    if (l.rfind("battle: ", 0) == 0) {
      const auto b = readBattle(l);
      ASSERT_TRUE(b) << "unreadable result line: " << l;
      battles.push_back(*b);
    }
  ASSERT_FALSE(battles.empty()) << r.out;
  EXPECT_TRUE(battles[0].won) << r.out;
  EXPECT_EQ(battles[0].level, 0);
  // The first battle's result is pinned under seed 1; how many battles follow within the time is
  // left open.
  EXPECT_EQ(battles[0].stars, 3);
  EXPECT_GT(battles[0].gold, 0);

  // The store holds what the lines say: each furthest level won unlocks the next, stars are
  // the best per level, and every battle's gold is paid on top of the starter 1000.
  int furthest = 0, coins = 1000;
  std::map<int, int> best;
  for (const BattleLine& b : battles) {
    coins += b.gold;
    if (!b.won) continue;
    // Winning an earlier level again unlocks nothing, so furthest moves only when the level won
    // equals it.
    if (b.level == furthest) ++furthest;
    // A level's first win finds 0 here, since the map creates missing entries with that value.
    best[b.level] = std::max(best[b.level], b.stars);
  }
  int stars = 0;
  for (const auto& [level, s] : best) stars += s;
  EXPECT_EQ(storedValue(save, "LevelCampaign"), Stored("int", std::to_string(furthest)));
  EXPECT_EQ(storedValue(save, "StarEarn"), Stored("int", std::to_string(stars)));
  EXPECT_EQ(storedValue(save, "Coin"), Stored("int", std::to_string(coins)));

  const auto bag = storedValue(save, "GemBag");
  ASSERT_TRUE(bag);
  const nlohmann::json gems = nlohmann::json::parse(bag->second, nullptr, false);
  ASSERT_TRUE(gems.is_array()) << bag->second.substr(0, 200);
  // Stays at -1 when the bag has no such gem, so a missing entry and a wrong amount fail with
  // different numbers.
  int ice = -1;
  for (const auto& g : gems)
    if (g.value("type", "") == "Gem_Ice_Level1") ice = g.value("amount", -1);
  EXPECT_EQ(ice, 6) << "the first level's gift, once";
}

}  // namespace
