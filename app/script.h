// The steps of a --script file: presses, taps, drags, keys, waits and checks, one a line.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace app {

struct ScriptStep {
  enum class Kind { Press, Tap, Drag, Key, Wait, ExpectScreen, List, Screenshot };
  Kind kind = Kind::List;
  /// Line in the file, from 1, and the line as written (trimmed), for echoes and errors.
  int line = 0;
  std::string text;
  /// Press: the button's name or path; key: the SDL key name; expect-screen: the screen;
  /// screenshot: the PNG's path.
  std::string name;
  /// Tap: `from`; drag: `from` to `to`; canvas reference units, y down.
  engine::Vec2 from{}, to{};
  /// Wait and drag: seconds.
  double seconds = 0;
  /// Key: the SDL key code the name stands for.
  int keyCode = 0;
};

struct Script {
  std::vector<ScriptStep> steps;
};

struct ScriptParse {
  Script script;
  std::string error;  // empty when every line is good; else "line N: what is wrong"
};

/// Inputs past these are not scripts anyone wrote by hand; they are refused unread.
inline constexpr size_t kMaxScriptBytes = 1 << 20;
inline constexpr size_t kMaxScriptLines = 10000;
inline constexpr size_t kMaxScriptLineBytes = 1000;

/// Reads the steps from `text`; blank lines and lines starting with '#' are skipped.
ScriptParse parseScript(std::string_view text);
/// Reads at most kMaxScriptBytes of the regular file `file` (a pipe or a device is refused
/// unopened, never waited on) and parses them; a screenshot step whose file could never be
/// written is refused too. Errors name the file.
ScriptParse loadScript(const std::filesystem::path& file);

/// Empty when a PNG can be written at `png` (a regular file or a new name in a folder that
/// exists); else why not, as the end of a sentence naming the file (" is a pipe, not a file").
std::string screenshotPathProblem(const std::filesystem::path& png);

}  // namespace app
