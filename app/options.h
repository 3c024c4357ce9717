// The command line of the bowrider executable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/script.h"

namespace app {

struct Options {
  bool headless = false;
  std::optional<std::filesystem::path> save;
  std::optional<uint64_t> seed;
  std::optional<double> seconds;
  std::optional<std::filesystem::path> screenshot;
  /// Screen to open after loading instead of the main menu ("Sandbox", "Gallery").
  std::optional<std::string> screen;
  /// Campaign level to go straight to, 0-based (0..299).
  std::optional<int> level;
  /// The built-in player plays battle after battle through the touch path.
  bool autoplay = false;
  /// The built-in player's skill (--aim-error U, --shot-seconds S): the half-width of its aim's
  /// random slip in world units and its least pause between shots; unset keeps its own.
  std::optional<float> aimError;
  std::optional<float> shotSeconds;
  bool frameStats = false;
  /// Development keys: R restarts into a battle, P pauses (--dev).
  bool dev = false;
  /// Game seconds per real second in a window (slowed playtests).
  float gameSpeed = 1;
  /// Battles to play in a row, campaign and bird hunt in turn, logging resident memory after
  /// each (--soak N); it implies --autoplay.
  std::optional<int> soak;
  /// Steps played through the pointer and keys (--script FILE), read and checked up front.
  std::optional<std::filesystem::path> script;
  Script scriptSteps;
  /// A script's press and expect-screen waits last as long on the wall clock too, for what
  /// loads in the background; --script-game-time counts game time only (quick failing tests).
  bool scriptWallClock = true;
  /// Screen changes at game times, in order: ("Sandbox", 3) changes to the sandbox at 3 s.
  std::vector<std::pair<std::string, double>> gotos;
  /// Window size in pixels.
  int width = 1280, height = 720;
  /// The house server's base address (--services URL, no trailing '/'); without it the game
  /// makes no web request at all.
  std::optional<std::string> services;
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
