// End-to-end tests of --script: the built executable driven headless through its own screens.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/app/app_runner.h"

namespace {

namespace fs = std::filesystem;

// The battle screen's buttons as scripts name them; one place to follow a rename.
constexpr const char* kPause = "PauseButton";
// Scripts may name a button by the tail of its path: list prints this one as
// Campaign/PanelCanvas/PausePanel/Buttons/Menu.
constexpr const char* kPauseMenu = "PausePanel/Buttons/Menu";
// Level 2 has no first-play lessons that hide the pause button.
constexpr const char* kLevel = "2";

using apptest::lines;
using apptest::readBytes;
using apptest::RunResult;

// Keeps the lines of `text` that begin with `prefix`, in order and with repeats, so a screen shown
// twice counts twice. rfind from position 0 can match at the very start and nowhere else.
std::vector<std::string> starting(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& l : lines(text))
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

// Gives each test its own folder and save path. Runs within one test share both, so a second
// battle() opens the save the first one left behind.
class AppScript : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir = fs::path(testing::TempDir()) /
          ("bowrider-script-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    fs::create_directories(dir);
    // Just the path: no file is made here, which BadScriptsAreUsageErrorsBeforeTheRun needs when
    // it checks that the save doesn't exist.
    save = dir / "save.db";
  }
  // Also runs after a failed ASSERT, so a failing test leaves no folder behind.
  void TearDown() override { fs::remove_all(dir); }

  // Overwrites the same steps.txt on each call, which is fine because a run has ended before the
  // next script is written. The unnamed stream closes at the end of its statement, so the text is
  // on disk before the game starts.
  fs::path writeScript(const std::string& text) {
    const fs::path file = dir / "steps.txt";
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  RunResult run(const std::vector<std::string>& args) { return apptest::runGame(dir, args); }

  /// A headless battle at kLevel driven by `script`, with `extra` flags.
  RunResult battle(const std::string& script, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--save",   save.string(),
                                     "--seed",     "1",        "--level",
                                     kLevel,       "--script", writeScript(script).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return run(args);
  }

  fs::path dir, save;
};

TEST_F(AppScript, PauseAndGoBackToTheMenu) {
  const fs::path png = dir / "paused.png";
  // The # line has no echo in the expected list below, so this also checks that comments are
  // skipped.
  const std::string script = std::string("# pause the battle and leave it\n") +
                             "expect-screen Campaign\n" + "press " + kPause + "\n" +
                             // The panel pauses the game once it has popped open.
                             "wait 1\n" + "list\n" + "screenshot " + png.string() + "\n" +
                             "press " + kPauseMenu + "\n" + "expect-screen Menu\n";
  const RunResult r = battle(script);
  ASSERT_EQ(r.exitCode, 0) << r.err;

  // Echoes, buttons and screens interleave in the order they happened.
  std::vector<std::string> seen;
  // Other output is dropped, so new kinds of lines don't break the comparison.
  for (const std::string& l : lines(r.out))
    if (l.rfind("script: ", 0) == 0 || l.rfind("screen: ", 0) == 0 || l.rfind("button: ", 0) == 0)
      seen.push_back(l);
  // A step is echoed when it starts, not when it succeeds: expect-screen Campaign comes before the
  // screen it waits for. The list holds the panel's buttons and no PauseButton, so the open panel
  // hides the battle's own button.
  const std::vector<std::string> expected = {
      "screen: Loading",
      "script: expect-screen Campaign",
      "screen: Campaign",
      std::string("script: press ") + kPause,
      "script: wait 1",
      "script: list",
      "button: Campaign/PanelCanvas/PausePanel/Toggles/Music",
      "button: Campaign/PanelCanvas/PausePanel/Toggles/Effects",
      "button: Campaign/PanelCanvas/PausePanel/Toggles/ReduceMotion",
      "button: Campaign/PanelCanvas/PausePanel/Toggles/LargeText",
      "button: Campaign/PanelCanvas/PausePanel/Buttons/Menu",
      "button: Campaign/PanelCanvas/PausePanel/Buttons/Resume",
      "script: screenshot " + png.string(),
      std::string("script: press ") + kPauseMenu,
      "script: expect-screen Menu",
      "screen: Menu",
  };
  EXPECT_EQ(seen, expected) << r.out;
  const std::string bytes = readBytes(png);
  ASSERT_GE(bytes.size(), 8u);
  // The eight-byte signature that opens every PNG file; the picture itself is not compared.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(AppScript, KeysReachTheGame) {
  // R starts the battle over, as a development key: only with --dev.
  const RunResult dev = battle("expect-screen Campaign\nkey R\nwait 2\n", {"--dev"});
  ASSERT_EQ(dev.exitCode, 0) << dev.err;
  EXPECT_EQ(starting(dev.out, "screen: "),
            (std::vector<std::string>{"screen: Loading", "screen: Campaign", "screen: Campaign"}))
      << dev.out;
  // The same script without --dev: the key step still succeeds, but no second Campaign screen
  // follows.
  const RunResult player = battle("expect-screen Campaign\nkey R\nwait 2\n");
  ASSERT_EQ(player.exitCode, 0) << player.err;
  EXPECT_EQ(starting(player.out, "screen: "),
            (std::vector<std::string>{"screen: Loading", "screen: Campaign"}))
      << player.out;
}

TEST_F(AppScript, TapInCanvasUnitsPressesWhatIsThere) {
  // The pause button's centre, at the top right of the canvas.
  const RunResult r = battle("expect-screen Campaign\nwait 1\ntap 1838 80\nwait 1\nlist\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> buttons = starting(r.out, "button: ");
  // Resume belongs to the pause panel, so finding it listed shows that the tap landed on the pause
  // button.
  EXPECT_NE(std::find(buttons.begin(), buttons.end(),
                      "button: Campaign/PanelCanvas/PausePanel/Buttons/Resume"),
            buttons.end())
      << r.out;
}

TEST_F(AppScript, AFailedStepExitsThreeNamingItsLine) {
  struct Case {
    const char* name;
    std::string script;
    const char* says;
  };
  const Case cases[] = {
      {"no such button", "expect-screen Campaign\n\npress NoSuchButton\n",
       "SCRIPT: error: line 3: press NoSuchButton: no button 'NoSuchButton' is shown"},
      {"screen never comes", "expect-screen Sandbox\n",
       "line 1: expect-screen Sandbox: after 5 s the screen is 'Campaign', not 'Sandbox'"},
      {"picture folder missing", "screenshot " + (dir / "no" / "x.png").string() + "\n",
       "does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Offline and headless nothing loads in the background: the waits need no wall clock.
    const RunResult r = battle(c.script, {"--script-game-time"});
    // Status 3 is a script that failed while running; one refused before the run gives 2.
    EXPECT_EQ(r.exitCode, 3) << r.err;
    const std::vector<std::string> said = starting(r.err, "SCRIPT: ");
    ASSERT_EQ(said.size(), 1u) << r.err;
    EXPECT_NE(said[0].find(c.says), std::string::npos) << r.err;
  }
}

TEST_F(AppScript, SecondsOutlastOrCutShortTheScript) {
  // Done early: the game goes on to the end of --seconds.
  const RunResult onward =
      battle("expect-screen Campaign\n", {"--seconds", "3", "--goto", "Menu@2"});
  EXPECT_EQ(onward.exitCode, 0) << onward.err;
  // The script ends on Campaign, so a last screen of Menu must come from --goto, after the steps
  // were done.
  EXPECT_EQ(starting(onward.out, "screen: ").back(), "screen: Menu") << onward.out;
  // Cut short: the steps left undone fail the run.
  const RunResult cut = battle("expect-screen Campaign\nwait 10\nlist\n", {"--seconds", "2"});
  EXPECT_EQ(cut.exitCode, 3);
  EXPECT_NE(cut.err.find("SCRIPT: error: the run ended at line 2, before the script did"),
            std::string::npos)
      << cut.err;
}

TEST_F(AppScript, BadScriptsAreUsageErrorsBeforeTheRun) {
  struct Case {
    const char* name;
    std::string script;  // empty: no file is written
    std::vector<std::string> extra;
    const char* says;
  };
  const Case cases[] = {
      {"unknown step", "wait 1\nclick Play\n", {}, "line 2: unknown step 'click'"},
      {"bad number", "tap 10 x\n", {}, "line 1: tap takes X Y"},
      {"unknown key", "key Enterr\n", {}, "line 1: key takes an SDL key name"},
      {"unknown screen", "expect-screen Shop\n", {}, "no screen named 'Shop'"},
      {"too long", std::string(2 << 20, '\n'), {}, "longer than 1048576 bytes"},
      {"with autoplay", "wait 1\n", {"--autoplay"}, "--script and --autoplay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult r = battle(c.script, c.extra);
    EXPECT_EQ(r.exitCode, 2);
    // Not even the Loading screen line was printed.
    EXPECT_EQ(r.out, "");
    const std::vector<std::string> err = lines(r.err);
    // The reason and the usage text share a single line, so both are looked for in err[0].
    ASSERT_EQ(err.size(), 1u) << r.err;
    EXPECT_NE(err[0].find(c.says), std::string::npos) << r.err;
    EXPECT_NE(err[0].find("usage:"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(save)) << "stopped before the save was opened";
  }
  // Calls run() directly because battle() would write a script file, and this case needs a path
  // with nothing there.
  const RunResult missing =
      run({"--headless", "--save", save.string(), "--script", (dir / "none.txt").string()});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("none.txt' cannot be read"), std::string::npos) << missing.err;
}

}  // namespace
