// Tests of reading --script files: the steps each good line makes, the error each bad one gets.
#include "app/script.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

using app::ScriptStep;
using Kind = ScriptStep::Kind;

// Feeds text to parseScript and files to loadScript, and checks what comes back: steps with their
// kind, operands and line number, or an error message. Single lines are tables of cases behind two
// parameterised suites, one for lines that make a step and one for lines that are refused. Plain
// tests cover what needs a longer text: line counting, a NUL byte, the size limits and reading
// from disk. Errors from loadScript carry the quoted path in front of the parser's own message.
struct GoodLine {
  const char* line;
  Kind kind;
  std::string name;
  // Operands a case leaves out are expected at zero, so a step must not leave stray values in
  // fields its kind has no use for.
  engine::Vec2 from{}, to{};
  double seconds = 0;
  int keyCode = 0;
};

class ScriptGoodLine : public testing::TestWithParam<GoodLine> {};

TEST_P(ScriptGoodLine, MakesItsStep) {
  const GoodLine& c = GetParam();
  const app::ScriptParse r = app::parseScript(c.line);
  ASSERT_EQ(r.error, "");
  // An assertion, because steps[0] below needs the step to exist.
  ASSERT_EQ(r.script.steps.size(), 1u);
  const ScriptStep& s = r.script.steps[0];
  EXPECT_EQ(s.kind, c.kind);
  EXPECT_EQ(s.name, c.name);
  EXPECT_EQ(s.from.x, c.from.x);
  EXPECT_EQ(s.from.y, c.from.y);
  EXPECT_EQ(s.to.x, c.to.x);
  EXPECT_EQ(s.to.y, c.to.y);
  EXPECT_DOUBLE_EQ(s.seconds, c.seconds);
  EXPECT_EQ(s.keyCode, c.keyCode);
  EXPECT_EQ(s.line, 1);
}

// A name is the rest of the line with its ends trimmed, so inner spaces stay. A tap puts its point
// in both `from` and `to`. Key names are looked up without regard to case, yet the name is kept as
// typed. One "\r" at the end is dropped, so files with Windows line ends can be read. Tests are
// named by index because the lines hold characters a test name may not.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptGoodLine,
    testing::Values(
        GoodLine{"press PauseButton", Kind::Press, "PauseButton"},
        GoodLine{"press Campaign/Canvas/PauseButton", Kind::Press, "Campaign/Canvas/PauseButton"},
        GoodLine{"  press\tPausePanel/Buttons/Menu  ", Kind::Press, "PausePanel/Buttons/Menu"},
        GoodLine{"press Big Red Button", Kind::Press, "Big Red Button"},
        GoodLine{"tap 960 540", Kind::Tap, "", {960, 540}, {960, 540}},
        GoodLine{"tap -20.5 1e3", Kind::Tap, "", {-20.5f, 1000}, {-20.5f, 1000}},
        GoodLine{"drag 100 200 300.5 400 0.25", Kind::Drag, "", {100, 200}, {300.5f, 400}, 0.25},
        GoodLine{"drag 1 2 3 4 0", Kind::Drag, "", {1, 2}, {3, 4}, 0},
        GoodLine{"key Escape", Kind::Key, "Escape", {}, {}, 0, SDLK_ESCAPE},
        GoodLine{"key return", Kind::Key, "return", {}, {}, 0, SDLK_RETURN},
        GoodLine{"key 0", Kind::Key, "0", {}, {}, 0, SDLK_0},
        GoodLine{"key Left Shift", Kind::Key, "Left Shift", {}, {}, 0, SDLK_LSHIFT},
        GoodLine{"wait 1.5", Kind::Wait, "", {}, {}, 1.5},
        GoodLine{"wait 0", Kind::Wait, "", {}, {}, 0},
        GoodLine{"expect-screen Menu", Kind::ExpectScreen, "Menu"},
        GoodLine{"list", Kind::List, ""},
        GoodLine{"screenshot /tmp/my shots/pause.png", Kind::Screenshot, "/tmp/my shots/pause.png"},
        GoodLine{"wait 2\r", Kind::Wait, "", {}, {}, 2}),
    [](const auto& info) { return "line" + std::to_string(info.index); });

struct BadLine {
  const char* text;
  const char* says;  // a part of the error
};

class ScriptBadLine : public testing::TestWithParam<BadLine> {};

TEST_P(ScriptBadLine, IsRefusedWithItsLineNumber) {
  const BadLine& c = GetParam();
  // The bad line third, after a comment and a good step.
  const std::string text = "# try it\nwait 1\n" + std::string(c.text) + "\nlist\n";
  const app::ScriptParse r = app::parseScript(text);
  // Searching back from position 0 can match only at the very start, so this checks a prefix. The
  // comment line counts, which makes the bad line number 3.
  EXPECT_EQ(r.error.rfind("line 3: ", 0), 0u) << r.error;
  EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
}

// Step names are case-sensitive, unlike key names: "Press" is unknown. A number must fill its
// whole word and be finite, with no leading plus or decimal comma; 1e9 is a number but too large,
// while 1e3 passes above. Only one "\r" is cut from the end, so in "wait 1\r\r" the other is left
// and refused as a control character.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptBadLine,
    testing::Values(
        BadLine{"jump 3", "unknown step 'jump'"},
        BadLine{"Press PauseButton", "unknown step 'Press'"},
        BadLine{"press", "press needs a name"}, BadLine{"press Canvas/", "path of names"},
        BadLine{"press /Canvas", "path of names"}, BadLine{"press Canvas//Play", "path of names"},
        BadLine{"tap 1", "tap takes X Y"}, BadLine{"tap 1 2 3", "tap takes X Y"},
        BadLine{"tap one 2", "tap takes X Y"}, BadLine{"tap 1,5 2", "tap takes X Y"},
        BadLine{"tap nan 2", "tap takes X Y"}, BadLine{"tap inf 2", "tap takes X Y"},
        BadLine{"tap 1e9 2", "tap takes X Y"}, BadLine{"tap +1 2", "tap takes X Y"},
        BadLine{"drag 1 2 3 4", "drag takes X1 Y1 X2 Y2 SECONDS"},
        BadLine{"drag 1 2 3 4 -1", "drag takes"}, BadLine{"wait", "wait takes a number of seconds"},
        BadLine{"wait -0.5", "wait takes"}, BadLine{"wait 1e10", "wait takes"},
        BadLine{"wait 1s", "wait takes"}, BadLine{"wait 1 2", "wait takes"},
        BadLine{"key", "key needs a name"}, BadLine{"key Escpae", "SDL key name"},
        BadLine{"expect-screen", "expect-screen needs a name"},
        BadLine{"screenshot", "screenshot needs a name"}, BadLine{"list all", "list takes nothing"},
        BadLine{"press Play\x1b[2J", "control character"},
        BadLine{"wait 1\r\r", "control character"}),
    [](const auto& info) { return "line" + std::to_string(info.index); });

TEST(Script, CommentsAndBlankLinesAreSkippedButCounted) {
  const app::ScriptParse r =
      app::parseScript("# a comment\n\n   \n\t# indented\r\npress Play\r\n\nwait 1");
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.script.steps.size(), 2u);
  EXPECT_EQ(r.script.steps[0].line, 5);
  EXPECT_EQ(r.script.steps[0].text, "press Play");
  EXPECT_EQ(r.script.steps[1].line, 7);
  EXPECT_EQ(r.script.steps[1].text, "wait 1");
}

TEST(Script, NulByteIsRefused) {
  // The length is given because the text would otherwise end at the NUL: 7 bytes for the first
  // line, 8 for "press Pl", 1 for the NUL and 3 for the rest make 19.
  const app::ScriptParse r = app::parseScript(std::string("wait 1\npress Pl\0ay\n", 19));
  EXPECT_EQ(r.error, "line 2: holds a control character");
}

TEST(Script, SizeLimits) {
  struct Case {
    const char* name;
    std::string text;
    const char* error;  // empty: accepted
  };
  // "press " is 6 bytes, so with this name the line is exactly as long as allowed, and one more x
  // is too much.
  const std::string longName(app::kMaxScriptLineBytes - 6, 'x');
  std::string manyLines, tooManyLines;
  // Each line ends in a newline, and the last newline must not count as the start of another line,
  // or the "most lines" case would fail.
  for (size_t i = 0; i < app::kMaxScriptLines; ++i) manyLines += "list\n";
  tooManyLines = manyLines + "list\n";
  // The text of newlines is over the line limit as well as the byte limit. The error names the
  // bytes, so the size has to be checked first.
  const Case cases[] = {
      {"longest line", "press " + longName, ""},
      {"line too long", "wait 1\npress " + longName + "x", "line 2: longer than 1000 bytes"},
      {"most lines", manyLines, ""},
      {"too many lines", tooManyLines, "more than 10000 lines"},
      {"too many bytes", std::string(app::kMaxScriptBytes + 1, '\n'), "longer than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(app::parseScript(c.text).error, c.error);
  }
}

TEST(Script, LoadReadsTheFileAndNamesItInErrors) {
  namespace fs = std::filesystem;
  // The process id and a random number keep the folders of test runs going on side by side apart.
  std::random_device rd;
  const fs::path dir = fs::path(testing::TempDir()) /
                       ("bowrider-script-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
  fs::create_directories(dir);
  // The stream is a temporary, so the file is written out and closed at the end of the statement,
  // before loadScript opens it.
  std::ofstream(dir / "good.txt") << "press Play\nwait 1\n";
  std::ofstream(dir / "bad.txt") << "wait 1\nfly away\n";
  std::ofstream(dir / "huge.txt") << std::string(app::kMaxScriptBytes + 10, '\n');

  const app::ScriptParse good = app::loadScript(dir / "good.txt");
  EXPECT_EQ(good.error, "");
  EXPECT_EQ(good.script.steps.size(), 2u);

  struct Case {
    fs::path file;
    std::string error;
  };
  const Case cases[] = {
      {dir / "bad.txt", "'" + (dir / "bad.txt").string() + "' line 2: unknown step 'fly'"},
      {dir / "none.txt", "'" + (dir / "none.txt").string() + "' cannot be read"},
      {dir, "'" + dir.string() + "' is a folder, not a script"},
      {dir / "huge.txt", "'" + (dir / "huge.txt").string() + "' longer than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string error = app::loadScript(c.file).error;
    // Compares only the start, so more detail may follow the expected text. An error shorter than
    // that still fails.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error);
  }
  // The checks above are all expectations, which do not leave the test, so the folder is removed
  // even when one of them fails.
  fs::remove_all(dir);
}

}  // namespace
