// Script parsing: every line checked before the run, with the line number in every error.
#include "app/script.h"

#include <SDL_keyboard.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "engine/platform/regular_file.h"

namespace app {

namespace {

// Longer than any run (--seconds stops at a year), yet small enough to add up exactly.
constexpr double kMaxStepSeconds = 365.0 * 24 * 3600;
// Far off any screen, but still exact in a float once scaled to pixels.
constexpr double kMaxCoordinate = 100000;

constexpr const char* kSteps =
    "press NAME, tap X Y, drag X1 Y1 X2 Y2 SECONDS, key NAME, wait SECONDS, "
    "expect-screen NAME, list, screenshot FILE";

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && isBlank(s[i])) ++i;
    size_t start = i;
    while (i < s.size() && !isBlank(s[i])) ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

bool number(std::string_view text, double& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

// Reads one line into `step`; an empty result means it is good.
std::string parseLine(std::string_view line, ScriptStep& step) {
  const size_t gap = line.find_first_of(" \t");
  const std::string_view verb = line.substr(0, gap);
  // Names and paths may hold spaces ("Left Shift", "my shots/a.png"): the rest of the line.
  const std::string_view rest = gap == std::string_view::npos ? "" : trim(line.substr(gap));
  const std::vector<std::string_view> args = words(rest);
  using Kind = ScriptStep::Kind;

  auto coordinates = [&](size_t from, size_t count, engine::Vec2* out) -> bool {
    for (size_t i = 0; i < count; i += 2) {
      double x, y;
      if (!number(args[from + i], x) || !number(args[from + i + 1], y) ||
          std::fabs(x) > kMaxCoordinate || std::fabs(y) > kMaxCoordinate)
        return false;
      out[i / 2] = {static_cast<float>(x), static_cast<float>(y)};
    }
    return true;
  };
  auto seconds = [](std::string_view text, double& out) {
    return number(text, out) && out >= 0 && out <= kMaxStepSeconds;
  };

  if (verb == "press" || verb == "key" || verb == "expect-screen" || verb == "screenshot") {
    if (rest.empty()) return std::string(verb) + " needs a name";
    step.name = std::string(rest);
    if (verb == "press") {
      step.kind = Kind::Press;
      // A trailing or doubled '/' would match nothing: say so now, not after a wait.
      if (rest.front() == '/' || rest.back() == '/' || rest.find("//") != std::string_view::npos)
        return "press takes a name or a path of names joined by '/', not '" + step.name + "'";
    } else if (verb == "key") {
      step.kind = Kind::Key;
      step.keyCode = SDL_GetKeyFromName(step.name.c_str());
      if (step.keyCode == SDLK_UNKNOWN)
        return "key takes an SDL key name such as Escape, Return or 0, not '" + step.name + "'";
    } else if (verb == "expect-screen") {
      step.kind = Kind::ExpectScreen;
    } else {
      step.kind = Kind::Screenshot;
    }
    return {};
  }
  if (verb == "tap") {
    step.kind = Kind::Tap;
    engine::Vec2 p[1];
    if (args.size() != 2 || !coordinates(0, 2, p))
      return "tap takes X Y in canvas units (1920x1080, y down), not '" + std::string(rest) + "'";
    step.from = step.to = p[0];
    return {};
  }
  if (verb == "drag") {
    step.kind = Kind::Drag;
    engine::Vec2 p[2];
    if (args.size() != 5 || !coordinates(0, 4, p) || !seconds(args[4], step.seconds))
      return "drag takes X1 Y1 X2 Y2 SECONDS in canvas units (1920x1080, y down), not '" +
             std::string(rest) + "'";
    step.from = p[0];
    step.to = p[1];
    return {};
  }
  if (verb == "wait") {
    step.kind = Kind::Wait;
    if (args.size() != 1 || !seconds(args[0], step.seconds))
      return "wait takes a number of seconds from 0 to 31536000, not '" + std::string(rest) + "'";
    return {};
  }
  if (verb == "list") {
    step.kind = Kind::List;
    if (!rest.empty()) return "list takes nothing, not '" + std::string(rest) + "'";
    return {};
  }
  return "unknown step '" + std::string(verb) + "'; the steps are " + kSteps;
}

}  // namespace

ScriptParse parseScript(std::string_view text) {
  ScriptParse r;
  if (text.size() > kMaxScriptBytes) {
    r.error = "longer than " + std::to_string(kMaxScriptBytes) + " bytes";
    return r;
  }
  size_t start = 0;
  int lineNo = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    const std::string at = "line " + std::to_string(lineNo) + ": ";
    if (static_cast<size_t>(lineNo) > kMaxScriptLines) {
      r.error = "more than " + std::to_string(kMaxScriptLines) + " lines";
      return r;
    }
    if (line.size() > kMaxScriptLineBytes) {
      r.error = at + "longer than " + std::to_string(kMaxScriptLineBytes) + " bytes";
      return r;
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    for (char c : line)
      if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) {
        // Echoed to the terminal later: no control bytes get that far.
        r.error = at + "holds a control character";
        return r;
      }
    line = trim(line);
    if (line.empty() || line.front() == '#') continue;
    ScriptStep step;
    step.line = lineNo;
    step.text = std::string(line);
    if (std::string e = parseLine(line, step); !e.empty()) {
      r.error = at + e;
      return r;
    }
    r.script.steps.push_back(std::move(step));
  }
  return r;
}

namespace {
// A target no picture could ever be written to (a pipe, a device, a folder), or empty.
std::string notAPictureFile(const std::filesystem::path& png) {
  const std::string kind = engine::notARegularFile(png, true);
  return kind.empty() ? kind : " is " + kind + ", not a file";
}
}  // namespace

std::string screenshotPathProblem(const std::filesystem::path& png) {
  if (std::string problem = notAPictureFile(png); !problem.empty()) return problem;
  const std::filesystem::path folder = png.has_parent_path() ? png.parent_path() : ".";
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec))
    return ": the folder '" + folder.string() + "' does not exist";
  return {};
}

ScriptParse loadScript(const std::filesystem::path& file) {
  ScriptParse r;
  const std::string name = "'" + file.string() + "'";
  // A pipe, a device or a folder is refused unopened: reading one could wait for ever.
  if (std::string kind = engine::notARegularFile(file, true); !kind.empty()) {
    r.error = name + " is " + kind + ", not a script";
    return r;
  }
  std::string why;
  const std::optional<std::string> text = engine::readRegularFile(file, kMaxScriptBytes, why);
  if (!text) {
    r.error = name + (why.starts_with("longer than") ? " " : " cannot be read: ") + why;
    return r;
  }
  r = parseScript(*text);
  if (!r.error.empty()) {
    r.error = name + " " + r.error;
    return r;
  }
  // A picture that could never be written there fails now, before anything runs; a folder
  // that is missing may yet be made, and fails the step when it runs.
  for (const ScriptStep& step : r.script.steps) {
    if (step.kind != ScriptStep::Kind::Screenshot) continue;
    if (std::string problem = notAPictureFile(step.name); !problem.empty()) {
      r.error = name + " line " + std::to_string(step.line) + ": screenshot '" + step.name + "'" +
                problem;
      r.script.steps.clear();
      return r;
    }
  }
  return r;
}

}  // namespace app
