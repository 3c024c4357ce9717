// Tests for the command line of the bowrider executable.
#include "app/options.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using app::Options;
using app::parseOptions;

// Runs parseOptions over tables of argument lists and checks either the options it fills in or the
// message it refuses with. Good rows carry an expected Options built by make, and the test
// compares field by field. Bad rows carry a piece of text the error must contain, and later groups
// of flags add their own rows to the same OptionsBad suite instead of repeating its checks. Rules
// that tie flags together, such as a level and a mode, have accepted rows in the plain tests and
// refused ones in the bad tables. No state passes from one row to the next.
struct GoodCase {
  const char* name;
  std::vector<std::string> args;
  Options expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoodCase. A failing row is then printed by its name instead of as raw bytes.
void PrintTo(const GoodCase& c, std::ostream* os) {
  *os << c.name;
}

// Starts from a default Options, so an empty save or screenshot leaves that field's default in
// place, while an empty seed or seconds is copied over as "not given".
Options make(bool headless, std::optional<std::string> save, std::optional<uint64_t> seed,
             std::optional<double> seconds, std::optional<std::string> screenshot,
             bool help = false) {
  Options o;
  o.headless = headless;
  if (save) o.save = *save;
  o.seed = seed;
  o.seconds = seconds;
  if (screenshot) o.screenshot = *screenshot;
  o.help = help;
  return o;
}

class OptionsGood : public testing::TestWithParam<GoodCase> {};

// Only the six fields that make can set are compared, so a row that uses another flag would pass
// here without that flag being looked at.
TEST_P(OptionsGood, Parses) {
  const GoodCase& c = GetParam();
  const app::ParseResult r = parseOptions(c.args);
  // Stops the row at a refusal, so the options of a failed parse are not compared as well.
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.headless, c.expected.headless);
  EXPECT_EQ(r.options.save, c.expected.save);
  EXPECT_EQ(r.options.seed, c.expected.seed);
  EXPECT_EQ(r.options.seconds, c.expected.seconds);
  EXPECT_EQ(r.options.screenshot, c.expected.screenshot);
  EXPECT_EQ(r.options.help, c.expected.help);
}

// The row's name becomes the end of the test's name, so it must be unique within the list and made
// of letters and digits. Several rows sit on a limit whose other side is in the bad table:
// 18446744073709551615 is the largest 64-bit seed, and 31536000 is 365 days of 86400 seconds.
// SeedZero shows that a seed of 0 is kept apart from no seed at all.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionsGood,
    testing::Values(
        GoodCase{"Nothing", {}, make(false, {}, {}, {}, {})},
        GoodCase{"Headless", {"--headless"}, make(true, {}, {}, {}, {})},
        GoodCase{"Save", {"--save", "/tmp/a b/s.db"}, make(false, "/tmp/a b/s.db", {}, {}, {})},
        GoodCase{"SeedZero", {"--seed", "0"}, make(false, {}, 0u, {}, {})},
        GoodCase{
            "SeedMax", {"--seed", "18446744073709551615"}, make(false, {}, UINT64_MAX, {}, {})},
        GoodCase{"SecondsWhole", {"--seconds", "2"}, make(false, {}, {}, 2.0, {})},
        GoodCase{"SecondsFraction", {"--seconds", "0.25"}, make(false, {}, {}, 0.25, {})},
        GoodCase{"SecondsAYear", {"--seconds", "31536000"}, make(false, {}, {}, 31536000.0, {})},
        GoodCase{"ScreenshotInAFolder",
                 {"--screenshot", "/tmp/x.png"},
                 make(false, {}, {}, {}, "/tmp/x.png")},
        GoodCase{"Screenshot", {"--screenshot", "out.png"}, make(false, {}, {}, {}, "out.png")},
        GoodCase{"Help", {"--help"}, make(false, {}, {}, {}, {}, true)},
        GoodCase{"ShortHelp", {"-h"}, make(false, {}, {}, {}, {}, true)},
        GoodCase{"Everything",
                 {"--seconds", "3", "--headless", "--seed", "7", "--save", "s.db", "--screenshot",
                  "o.png"},
                 make(true, "s.db", 7u, 3.0, "o.png")},
        GoodCase{"LaterValueWins", {"--seed", "1", "--seed", "2"}, make(false, {}, 2u, {}, {})}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
  const char* name;
  std::vector<std::string> args;
  // Searched for as a plain substring, so an empty string here would match every message.
  std::string mentions;  // the message names what was wrong
};
void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.name;
}

class OptionsBad : public testing::TestWithParam<BadCase> {};

// The message must be there, contain the row's text and stay on one line. These are EXPECTs, so
// one run reports each of the three that fails.
TEST_P(OptionsBad, RefusedWithAMessage) {
  const BadCase& c = GetParam();
  const app::ParseResult r = parseOptions(c.args);
  EXPECT_NE(r.error, "");
  EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
  EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
}

// The "Swallows" rows put a flag where a value belongs: it must be refused, not taken as a file
// name or a number. SeedTooBig is one past the 64-bit limit. 1e400 does not fit a double, while
// 1e300 does and is refused for its size. Where two flags clash, the text looked for belongs to
// one of the pair, as in "--screen Gallery". The folder and device rows rely on /tmp and /dev/null
// being present on the machine that runs the tests.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionsBad,
    testing::Values(
        BadCase{"UnknownFlag", {"--fullscreen"}, "--fullscreen"},
        BadCase{"BareWord", {"save.db"}, "save.db"},
        BadCase{"UnknownAfterGood", {"--headless", "--bogus"}, "--bogus"},
        BadCase{"SaveWithoutValue", {"--save"}, "--save"},
        BadCase{"SaveEmptyValue", {"--save", ""}, "--save"},
        BadCase{"SaveSwallowsNextFlag", {"--save", "--headless"}, "--save"},
        BadCase{"SecondsSwallowsNextFlag", {"--seconds", "--headless"}, "--seconds"},
        BadCase{"ScreenshotWithoutValue", {"--headless", "--screenshot"}, "--screenshot"},
        BadCase{"SeedWithoutValue", {"--seed"}, "--seed"},
        BadCase{"ScreenWithoutValue", {"--screen"}, "--screen"},
        BadCase{"WindowNoX", {"--window", "1920"}, "--window"},
        BadCase{"WindowTiny", {"--window", "10x10"}, "--window"},
        BadCase{"WindowWords", {"--window", "bigxwide"}, "--window"},
        BadCase{"SeedWord", {"--seed", "x"}, "--seed"},
        BadCase{"SeedNegative", {"--seed", "-1"}, "--seed"},
        BadCase{"SeedFraction", {"--seed", "1.5"}, "--seed"},
        BadCase{"SeedTrailing", {"--seed", "12abc"}, "--seed"},
        BadCase{"SeedTooBig", {"--seed", "18446744073709551616"}, "--seed"},
        BadCase{"SecondsNegative", {"--seconds", "-1"}, "--seconds"},
        BadCase{"SecondsZero", {"--seconds", "0"}, "--seconds"},
        BadCase{"SecondsNan", {"--seconds", "nan"}, "--seconds"},
        BadCase{"SecondsInf", {"--seconds", "inf"}, "--seconds"},
        BadCase{"SecondsOutOfRange", {"--seconds", "1e400"}, "--seconds"},
        BadCase{"SecondsUnit", {"--seconds", "2s"}, "--seconds"},
        BadCase{"SecondsWithoutValue", {"--seconds"}, "--seconds"},
        BadCase{"SecondsPastAYear", {"--seconds", "31536001"}, "--seconds"},
        BadCase{"SecondsHuge", {"--seconds", "1e300"}, "--seconds"},
        // Paths are checked before the run: nothing is made or moved for them.
        BadCase{"ScreenshotInMissingFolder",
                {"--screenshot", "/nonexistent/dir/x.png"},
                "does not exist"},
        BadCase{"ScreenshotIsAFolder", {"--screenshot", "/tmp"}, "is a folder"},
        BadCase{"SaveIsAFolder", {"--save", "/tmp"}, "is a folder"},
        BadCase{"SaveIsADevice", {"--save", "/dev/null"}, "is a device"},
        BadCase{"LevelNegative", {"--level", "-1"}, "--level"},
        BadCase{"LevelPastTheMap", {"--level", "300"}, "--level"},
        BadCase{"LevelWord", {"--level", "first"}, "--level"},
        BadCase{"LevelFraction", {"--level", "2.5"}, "--level"},
        BadCase{"LevelWithoutValue", {"--level"}, "--level"},
        BadCase{"LevelSwallowsNextFlag", {"--level", "--autoplay"}, "--level"},
        BadCase{
            "LevelWithAnotherScreen", {"--level", "3", "--screen", "Gallery"}, "--screen Gallery"},
        BadCase{"ModeUnknown", {"--mode", "survival"}, "survival"},
        BadCase{"ModeWithoutValue", {"--mode"}, "--mode"},
        BadCase{"ModeAgainstScreen", {"--screen", "Gallery", "--mode", "birdhunt"}, "Gallery"},
        BadCase{"ModeAgainstLevel", {"--mode", "birdhunt", "--level", "3"}, "--level"},
        BadCase{"ScriptGameTimeWithoutScript", {"--script-game-time"}, "needs --script"}),
    [](const auto& info) { return std::string(info.param.name); });

// Level 299 is the last one accepted, as the bad table refuses 300. The level is optional, so
// level 0 differs from none given: --autoplay alone leaves it empty. Naming the Campaign screen
// beside a level is no clash, and the order of the flags does not matter.
TEST(OptionsLevel, TakesEveryLevelOfTheMapAndTheAutoplayFlag) {
  struct Case {
    std::vector<std::string> args;
    std::optional<int> level;
    bool autoplay;
  };
  const Case cases[] = {
      {{"--level", "0"}, 0, false},
      {{"--level", "299", "--autoplay"}, 299, true},
      {{"--autoplay", "--level", "7", "--screen", "Campaign"}, 7, true},
      {{"--autoplay"}, std::nullopt, true},
  };
  for (const Case& c : cases) {
    const app::ParseResult r = parseOptions(c.args);
    // An ASSERT inside the loop ends the whole test, so rows after a refused one are not tried.
    ASSERT_EQ(r.error, "") << c.args.front();
    EXPECT_EQ(r.options.level, c.level);
    EXPECT_EQ(r.options.autoplay, c.autoplay);
  }
}

// Each stop is a screen name and a time in seconds, split at the "@". Two stops may share a time,
// as Sandbox@2 and Menu@2 do, and then keep the order of the command line. A time earlier than the
// one before it is refused, see GoesBack below.
TEST(OptionsGoto, StopsInTheOrderGiven) {
  const app::ParseResult r =
      parseOptions({"--goto", "Sandbox@2", "--goto", "Menu@2", "--goto", "Gallery@4.5"});
  ASSERT_EQ(r.error, "");
  using Stop = std::pair<std::string, double>;
  EXPECT_EQ(r.options.gotos, (std::vector<Stop>{{"Sandbox", 2}, {"Menu", 2}, {"Gallery", 4.5}}));
}

// A further set of rows for the OptionsBad suite, run through the same RefusedWithAMessage body.
// The first argument is the prefix that keeps these tests apart from the other sets, so it must
// differ from theirs.
INSTANTIATE_TEST_SUITE_P(
    OptionsGoto, OptionsBad,
    testing::Values(BadCase{"NoTime", {"--goto", "Sandbox"}, "--goto"},
                    BadCase{"NoName", {"--goto", "@3"}, "--goto"},
                    BadCase{"TimeWord", {"--goto", "Sandbox@soon"}, "--goto"},
                    BadCase{"TimeNegative", {"--goto", "Sandbox@-1"}, "--goto"},
                    BadCase{"GoesBack", {"--goto", "Sandbox@3", "--goto", "Menu@1"}, "Menu@1"},
                    BadCase{"WithoutValue", {"--goto"}, "--goto"}),
    [](const auto& info) { return std::string(info.param.name); });

// A mode is turned into a screen name, so "birdhunt" ends as "BirdHunt" in options.screen. Giving
// the same screen explicitly is accepted, and the campaign mode also goes with a level. The bad
// table holds the refused pairs: another screen, or a level with birdhunt.
TEST(OptionsMode, GoesToTheModesScreen) {
  struct Case {
    std::vector<std::string> args;
    std::string screen;
  };
  for (const Case& c :
       {Case{{"--mode", "birdhunt"}, "BirdHunt"}, Case{{"--mode", "campaign"}, "Campaign"},
        Case{{"--screen", "BirdHunt", "--mode", "birdhunt"}, "BirdHunt"},
        Case{{"--mode", "campaign", "--level", "4"}, "Campaign"}}) {
    const app::ParseResult r = parseOptions(c.args);
    EXPECT_EQ(r.error, "") << c.args.front();
    EXPECT_EQ(r.options.screen, c.screen) << c.args.back();
  }
}

TEST(OptionsServices, TakesAnHttpAddressOfTheHouseServer) {
  EXPECT_EQ(parseOptions({}).options.services, std::nullopt);
  // Each pair is the argument and what is kept of it. Trailing slashes are dropped, however many,
  // so "/base//" becomes "/base". The scheme is matched in any case but kept as typed.
  const std::vector<std::pair<std::string, std::string>> good = {
      {"http://127.0.0.1:8765", "http://127.0.0.1:8765"},
      {"http://127.0.0.1:8765/", "http://127.0.0.1:8765"},
      {"https://house.example.com/base//", "https://house.example.com/base"},
      {"HTTP://localhost:1", "HTTP://localhost:1"},
  };
  for (const auto& [arg, kept] : good) {
    const app::ParseResult r = parseOptions({"--services", arg});
    EXPECT_EQ(r.error, "") << arg;
    EXPECT_EQ(r.options.services, kept) << arg;
  }
  // Refused in turn: no scheme, two schemes other than http and https, an empty host with and
  // without a path, a query, and a space.
  for (const char* arg : {"127.0.0.1:8765", "file:///tmp/house", "ftp://127.0.0.1", "http://",
                          "http:///x", "http://h/?x=1", "http://h/a b"}) {
    const app::ParseResult r = parseOptions({"--services", arg});
    EXPECT_NE(r.error.find("--services"), std::string::npos) << arg;
  }
  EXPECT_NE(parseOptions({"--services"}).error, "");
  EXPECT_NE(parseOptions({"--services", "--headless"}).error, "");
}

// The list is written out by hand, so a new flag is checked only once it is added here.
TEST(OptionsUsage, NamesEveryFlagOnOneLine) {
  const std::string u = app::usage();
  EXPECT_EQ(u.find('\n'), std::string::npos);
  for (const char* flag :
       {"--headless", "--save", "--seed", "--seconds", "--screenshot", "--screen", "--level",
        "--autoplay", "--frame-stats", "--goto", "--mode", "--services"})
    EXPECT_NE(u.find(flag), std::string::npos) << flag;
}

}  // namespace

// None of the rows passes --autoplay, yet it must come out true, because --soak switches it on by
// itself. The level stays empty unless one is given.
TEST(OptionsSoak, CountsBattlesAndTurnsTheBuiltInPlayerOn) {
  struct Case {
    std::vector<std::string> args;
    int battles;
    std::optional<int> level;
  };
  for (const Case& c : {Case{{"--soak", "1"}, 1, {}}, Case{{"--soak", "1000"}, 1000, {}},
                        Case{{"--headless", "--soak", "12", "--level", "5"}, 12, 5}}) {
    const app::ParseResult r = parseOptions(c.args);
    ASSERT_EQ(r.error, "") << c.battles;
    EXPECT_EQ(r.options.soak, c.battles);
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.level, c.level);
  }
}

// BadCase and OptionsBad come from the unnamed namespace closed above, whose names stay visible to
// the end of the file. In the last three rows the count is fine and the second flag is what the
// message must name.
INSTANTIATE_TEST_SUITE_P(
    OptionsSoak, OptionsBad,
    testing::Values(BadCase{"Zero", {"--soak", "0"}, "--soak"},
                    BadCase{"Negative", {"--soak", "-3"}, "--soak"},
                    BadCase{"Word", {"--soak", "many"}, "--soak"},
                    BadCase{"Fraction", {"--soak", "1.5"}, "--soak"},
                    BadCase{"TooMany", {"--soak", "1000001"}, "--soak"},
                    BadCase{"WithoutValue", {"--soak"}, "--soak"},
                    BadCase{"WithMode", {"--soak", "5", "--mode", "birdhunt"}, "--mode"},
                    BadCase{"WithGoto", {"--soak", "5", "--goto", "Menu@3"}, "--goto"},
                    BadCase{"WithScript", {"--soak", "5", "--script", "/dev/null"}, "--script"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OptionsGameSpeed, SlowsOrHastensTheWindowsClock) {
  // The first row spells out std::pair because the type of the whole list is deduced from it; the
  // bare braces after it cannot supply one.
  for (const auto& [text, speed] : {std::pair{"0.05", 0.05f}, {"0.25", 0.25f}, {"4", 4.f}}) {
    const app::ParseResult r = parseOptions({"--game-speed", text});
    ASSERT_EQ(r.error, "") << text;
    EXPECT_FLOAT_EQ(r.options.gameSpeed, speed);
  }
  // Without the flag the speed is 1, not an empty value.
  EXPECT_FLOAT_EQ(parseOptions({}).options.gameSpeed, 1.f);
}

// 0.01 and 5 fall outside the accepted range, which takes in at least 0.05 and 4. The nan row
// matters because nan compares false with both ends of a range, so a plain "below or above" check
// would let it through.
INSTANTIATE_TEST_SUITE_P(OptionsGameSpeed, OptionsBad,
                         testing::Values(BadCase{"Zero", {"--game-speed", "0"}, "--game-speed"},
                                         BadCase{
                                             "TooSlow", {"--game-speed", "0.01"}, "--game-speed"},
                                         BadCase{"TooFast", {"--game-speed", "5"}, "--game-speed"},
                                         BadCase{"Nan", {"--game-speed", "nan"}, "--game-speed"},
                                         BadCase{"Word", {"--game-speed", "slow"}, "--game-speed"},
                                         BadCase{"WithoutValue", {"--game-speed"}, "--game-speed"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both values are optional, so a pause of 0 seconds is a real setting and differs from leaving the
// flag out. 3.5 and 0 are exact as floats, which is why EXPECT_EQ is enough.
TEST(OptionsSkill, SetsTheBuiltInPlayersAimAndPace) {
  const app::ParseResult none = parseOptions({"--autoplay"});
  EXPECT_EQ(none.options.aimError, std::nullopt);
  EXPECT_EQ(none.options.shotSeconds, std::nullopt);
  const app::ParseResult r =
      parseOptions({"--autoplay", "--aim-error", "3.5", "--shot-seconds", "0"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.aimError, 3.5f);
  EXPECT_EQ(r.options.shotSeconds, 0.f);
}

// Either flag without --autoplay is refused, even when its value is good. The other rows do pass
// --autoplay, so that the value itself is what gets refused.
INSTANTIATE_TEST_SUITE_P(
    OptionsSkill, OptionsBad,
    testing::Values(BadCase{"WithoutAutoplay", {"--aim-error", "2"}, "needs --autoplay"},
                    BadCase{"PaceWithoutAutoplay", {"--shot-seconds", "1"}, "--shot-seconds"},
                    BadCase{"Negative", {"--autoplay", "--aim-error", "-1"}, "--aim-error"},
                    BadCase{"TooWide", {"--autoplay", "--aim-error", "21"}, "--aim-error"},
                    BadCase{"Word", {"--autoplay", "--shot-seconds", "slow"}, "--shot-seconds"},
                    BadCase{"NotANumber", {"--autoplay", "--aim-error", "nan"}, "--aim-error"},
                    BadCase{"WithoutValue", {"--autoplay", "--aim-error"}, "--aim-error"}),
    [](const auto& info) { return std::string(info.param.name); });
