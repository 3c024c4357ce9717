// Command-line parsing: every flag checked, a clear message for anything wrong.
#include "app/options.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/store/save_file.h"

namespace app {

namespace {
namespace fs = std::filesystem;

// Campaign levels are numbered from 0; the map has 20 chapters of 15.
constexpr int kLevels = 300;

// A run cannot use more; a larger value is a typing slip, and 1e300 would never end.
constexpr double kMaxSeconds = 365.0 * 24 * 3600;

// Beyond these the bot misses everything or barely shoots: a slip, not a skill.
constexpr float kMaxAimError = 20;
constexpr float kMaxShotSeconds = 10;

// A million battles is weeks of play; more is a slip.
constexpr int kMaxSoak = 1000000;

std::string quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

// The PNG is written at the end of the run: a path that cannot take it fails now, not then,
// and no folder is ever made for it.
std::string checkScreenshotPath(const fs::path& png) {
  // The helper's text begins with its own space or colon, such as " is a pipe, not a file", so it
  // joins straight onto the quoted path.
  if (std::string why = screenshotPathProblem(png); !why.empty())
    return "--screenshot " + quoted(png) + why;
  return {};
}

// Refuses only the NotAFile state; every other state the check reports gives an empty result here,
// and the run goes on with that path.
std::string checkSavePath(const fs::path& save) {
  const engine::SaveFileCheck check = engine::checkSaveFile(save);
  if (check.state == engine::SaveFileState::NotAFile)
    return "--save " + quoted(save) + " is " + check.detail + ", not a save file";
  return {};
}

// An http or https address with a host; anything else (a file, a bare host name) is a slip.
std::string checkServicesUrl(std::string& url) {
  // Built before anything else so that it quotes the address exactly as typed, ahead of the
  // trimming of slashes below.
  const std::string wrong =
      "--services takes the house server's address, such as http://127.0.0.1:8765, not '" + url +
      "'";
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return wrong;
  std::string s = url.substr(0, scheme);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string host =
      url.substr(scheme + 3, url.find_first_of("/?#", scheme + 3) - scheme - 3);
  if ((s != "http" && s != "https") || host.empty() ||
      url.find_first_of(" \t\r\n") != std::string::npos ||
      url.find_first_of("?#", scheme) != std::string::npos)
    return wrong;
  // Paths are appended to it: "http://h:1/" + "/json/" must not make "//json/".
  while (url.size() > scheme + 3 + host.size() && url.back() == '/') url.pop_back();
  return {};
}

// Succeeds only when the whole text is one number that fits T: "12x" stops short of the end, and
// an overflow sets ec. Leading spaces and '+' are refused. On failure `out` is left untouched, so
// callers test the result before they read it. For floating types "inf" and "nan" do parse, which
// is why those callers also check isfinite.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}
}  // namespace

// One line with no newline at its end; main adds that, and can put the text after an error. It is
// written by hand, so a new flag in parseOptions must be added here too.
std::string usage() {
  return "usage: bowrider [--headless] [--save PATH] [--seed N] [--seconds S] "
         "[--screenshot FILE] [--screen NAME] [--level L] [--autoplay] [--window WxH] "
         "[--frame-stats] [--dev] [--goto NAME@S]... [--script FILE] [--script-game-time] "
         "[--mode campaign|birdhunt] [--services URL] [--soak N] [--game-speed F] "
         "[--aim-error U] [--shot-seconds S]";
}

// Works in three stages: one pass over the flags from left to right, then the rules between flags,
// then the checks that look at files. The first problem fills `error` and ends the work, leaving
// the options partly filled, so a caller must look at `error` before using them.
ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves `i` onto the value, and the loop's own ++i then steps past it. Only a leading "--"
    // marks a flag, so "-5" gets through as a value and is left to each flag's range check.
    auto value = [&](std::string& out) {
      // A following flag is not a value: "--save --headless" must not eat --headless.
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--window") {
      if (!value(v)) return r;
      // Splits at the first 'x': "1280x720" gives 1280 and 720, while "1x2x3" leaves "2x3", which
      // does not parse.
      size_t x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !parseNumber(v.substr(0, x), w) ||
          !parseNumber(v.substr(x + 1), h) || w < 320 || h < 240 || w > 16384 || h > 16384) {
        r.error = "--window takes WIDTHxHEIGHT (at least 320x240), not '" + v + "'";
        return r;
      }
      o.width = w;
      o.height = h;
    } else if (a == "--level") {
      if (!value(v)) return r;
      int n;
      if (!parseNumber(v, n) || n < 0 || n >= kLevels) {
        r.error = "--level takes a campaign level from 0 to " + std::to_string(kLevels - 1) +
                  ", not '" + v + "'";
        return r;
      }
      o.level = n;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--aim-error" || a == "--shot-seconds") {
      if (!value(v)) return r;
      // Both skill flags share this branch; the flag's name picks the limit here and the field to
      // set below.
      const float most = a == "--aim-error" ? kMaxAimError : kMaxShotSeconds;
      float f;
      if (!parseNumber(v, f) || !std::isfinite(f) || f < 0 || f > most) {
        r.error =
            a + " takes a number from 0 to " + std::to_string(int(most)) + ", not '" + v + "'";
        return r;
      }
      (a == "--aim-error" ? o.aimError : o.shotSeconds) = f;
    } else if (a == "--soak") {
      if (!value(v)) return r;
      int n;
      if (!parseNumber(v, n) || n < 1 || n > kMaxSoak) {
        r.error = "--soak takes a number of battles from 1 to " + std::to_string(kMaxSoak) +
                  ", not '" + v + "'";
        return r;
      }
      o.soak = n;
      // Set here so that the later checks treat a soak as autoplay: --aim-error is then allowed
      // with it, and --script is refused.
      o.autoplay = true;
    } else if (a == "--game-speed") {
      if (!value(v)) return r;
      double f;
      if (!parseNumber(v, f) || !std::isfinite(f) || f < 0.05 || f > 4) {
        r.error = "--game-speed takes a factor from 0.05 to 4, not '" + v + "'";
        return r;
      }
      o.gameSpeed = static_cast<float>(f);
    } else if (a == "--frame-stats") {
      o.frameStats = true;
    } else if (a == "--dev") {
      o.dev = true;
    } else if (a == "--goto") {
      if (!value(v)) return r;
      // The last '@' splits, so a name may itself hold one: "A@B@3" is the screen "A@B" at 3 s.
      size_t at = v.rfind('@');
      double s;
      // Keeps `gotos` in time order as it grows. Equal times pass, but "Gallery@2" after
      // "Sandbox@3" is refused.
      if (at == std::string::npos || at == 0 || !parseNumber(v.substr(at + 1), s) ||
          !std::isfinite(s) || s < 0 || s > kMaxSeconds ||
          (!o.gotos.empty() && s < o.gotos.back().second)) {
        r.error = "--goto takes NAME@SECONDS, at times that do not go back, not '" + v + "'";
        return r;
      }
      o.gotos.emplace_back(v.substr(0, at), s);
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--save") {
      if (!value(v)) return r;
      o.save = v;
    } else if (a == "--screen") {
      if (!value(v)) return r;
      o.screen = v;
    } else if (a == "--mode") {
      if (!value(v)) return r;
      // A mode is its screen; the loading screen goes straight there.
      const std::string screen = v == "campaign" ? "Campaign" : v == "birdhunt" ? "BirdHunt" : "";
      if (screen.empty()) {
        r.error = "--mode takes campaign or birdhunt, not '" + v + "'";
        return r;
      }
      if (o.screen && *o.screen != screen) {
        r.error = "--mode " + v + " goes to the " + screen + " screen, not --screen " + *o.screen;
        return r;
      }
      o.screen = screen;
    } else if (a == "--services") {
      if (!value(v)) return r;
      // Trims the trailing slashes from `v` in place, so the value stored below is the trimmed
      // one.
      r.error = checkServicesUrl(v);
      if (!r.error.empty()) return r;
      o.services = v;
    } else if (a == "--screenshot") {
      if (!value(v)) return r;
      o.screenshot = v;
    } else if (a == "--script") {
      if (!value(v)) return r;
      o.script = v;
    } else if (a == "--script-game-time") {
      o.scriptWallClock = false;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      // Unsigned, so "-1" is refused instead of wrapping round to a huge seed.
      uint64_t n;
      if (!parseNumber(v, n)) {
        r.error = "--seed takes a whole number, not '" + v + "'";
        return r;
      }
      o.seed = n;
    } else if (a == "--seconds") {
      if (!value(v)) return r;
      double s;
      if (!parseNumber(v, s) || !std::isfinite(s) || s <= 0 || s > kMaxSeconds) {
        r.error = "--seconds takes a positive number of at most a year (31536000), not '" + v + "'";
        return r;
      }
      o.seconds = s;
    } else {
      r.error = "unknown flag '" + a + "'";
      return r;
    }
  }
  // These checks wait until all flags are read, so the order on the command line does not matter
  // to them. They ask whether an optional is set, not what it holds, so --level 0 counts as given.
  if (o.level && o.screen && *o.screen != "Campaign") {
    r.error = "--level goes to the Campaign screen; it cannot be used with --screen " + *o.screen;
    return r;
  }
  // --mode is stored as a screen, so this one test covers both flags.
  if (o.soak && o.screen) {
    r.error =
        "--soak goes between the campaign and the bird hunt itself; it cannot be used with "
        "--screen or --mode";
    return r;
  }
  if (o.soak && !o.gotos.empty()) {
    r.error = "--soak changes screens itself; it cannot be used with --goto";
    return r;
  }
  if ((o.aimError || o.shotSeconds) && !o.autoplay) {
    r.error = std::string(o.aimError ? "--aim-error" : "--shot-seconds") +
              " sets the built-in player's skill; it needs --autoplay";
    return r;
  }
  if (o.script && o.autoplay) {
    r.error = "--script and --autoplay both drive the pointer; use one";
    return r;
  }
  if (!o.scriptWallClock && !o.script) {
    r.error = "--script-game-time sets how a script waits; it needs --script";
    return r;
  }
  // Does not return on failure; the two steps below test `error` first, so the earliest message is
  // kept.
  if (o.screenshot) r.error = checkScreenshotPath(*o.screenshot);
  if (r.error.empty() && o.script) {
    ScriptParse script = loadScript(*o.script);
    if (!script.error.empty()) {
      r.error = "--script " + script.error;
      return r;
    }
    // The steps are already parsed and checked here, so a bad script line stops the program before
    // the game starts.
    o.scriptSteps = std::move(script.script);
  }
  if (r.error.empty() && o.save) r.error = checkSavePath(*o.save);
  return r;
}

}  // namespace app
