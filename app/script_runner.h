// Plays a --script through the pointer and keys as the host feeds them, one step at a time.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/script.h"

namespace engine {
class World;
class Input;
class Renderer;
}  // namespace engine

namespace app {

class ScriptRunner {
 public:
  /// How long a press waits for its button to show, and expect-screen for its screen: long
  /// enough for a panel to fade in or a screen change to finish, in unscaled game seconds.
  static constexpr double kPressWait = 3;
  static constexpr double kScreenWait = 5;
  /// Those waits also last that long on the wall clock: a headless run outpaces the images
  /// a screen decodes in the background. Tests of the runner alone turn it off, as does
  /// --script-game-time.
  bool wallClockWaits = true;

  /// `stop` ends the run with an exit code: 3 when a step fails, 0 when the script is done
  /// and `stopWhenDone` is set. `out` takes the lines for standard output.
  ScriptRunner(engine::World& world, Script script, bool stopWhenDone,
               std::function<void(int)> stop,
               std::function<void(std::string_view)> out = defaultOut);

  /// Adds this frame's events; called by the host after the window's own events and before
  /// the UI takes its share.
  void feed(engine::Input& input);
  /// Called by the host once the frame is drawn, before it is shown: screenshot steps.
  void afterDraw(engine::Renderer& renderer);

  /// A screenshot step waits for this frame's picture.
  bool wantsPicture() const { return shot_.has_value(); }
  bool finished() const { return next_ >= script_.steps.size(); }
  bool failed() const { return failed_; }
  /// The step running or next to run; null once finished.
  const ScriptStep* current() const;

 private:
  enum class Progress { Busy, Done, Failed };
  static void defaultOut(std::string_view line);
  Progress run(const ScriptStep& step, engine::Input& input);
  Progress tap(engine::Input& input);
  Progress drag(const ScriptStep& step, engine::Input& input);
  Progress key(const ScriptStep& step, engine::Input& input);
  Progress expectScreen(const ScriptStep& step);
  Progress screenshot(const ScriptStep& step);
  Progress fail(const std::string& why);
  double elapsed() const;
  /// The running step has waited `seconds` of unscaled game time (and of wall time).
  bool waited(double seconds) const;

  engine::World& world_;
  Script script_;
  bool stopWhenDone_;
  std::function<void(int)> stop_;
  std::function<void(std::string_view)> out_;

  size_t next_ = 0;
  bool failed_ = false;
  bool stopped_ = false;
  // The running step: whether it was echoed, its frames so far and when it began.
  bool started_ = false;
  int frame_ = 0;
  double since_ = 0;
  std::chrono::steady_clock::time_point sinceWall_;
  // A press once its button is found, in output pixels, and the frame its tap began.
  std::optional<engine::Vec2> tapAt_;
  int tapFrame_ = 0;
  // A drag's last two phases: moved onto its end point, then released there.
  int dragEnd_ = -1;
  // A screenshot asked for this frame, and its outcome once drawn.
  std::optional<std::filesystem::path> shot_;
  std::optional<bool> shotOk_;
  std::string shotError_;
};

}  // namespace app
