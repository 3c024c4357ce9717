// The script player: each step's frames of pointer and key events, and its checks.
#include "app/script_runner.h"

#include <SDL_events.h>

#include <algorithm>
#include <system_error>

#include "app/script_buttons.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/log.h"
#include "engine/render/frame_capture.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

namespace app {

namespace {
// A tap: press on its first frame, release on the next, then a frame for the game to answer
// before the following step begins.
constexpr int kTapFrames = 3;
}  // namespace

ScriptRunner::ScriptRunner(engine::World& world, Script script, bool stopWhenDone,
                           std::function<void(int)> stop, std::function<void(std::string_view)> out)
    : world_(world),
      script_(std::move(script)),
      stopWhenDone_(stopWhenDone),
      stop_(std::move(stop)),
      out_(std::move(out)) {}

void ScriptRunner::defaultOut(std::string_view line) {
  engine::emitEvent(line);
}

const ScriptStep* ScriptRunner::current() const {
  return finished() ? nullptr : &script_.steps[next_];
}

double ScriptRunner::elapsed() const {
  // Unscaled: a wait or a press on a paused game (time scale 0) still comes to an end.
  return world_.clock().realTime() - since_;
}

// Game time is tested first; the wall clock can then only lengthen the wait, never shorten it.
bool ScriptRunner::waited(double seconds) const {
  if (elapsed() + 1e-9 < seconds) return false;
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - sinceWall_;
  return !wallClockWaits || wall.count() >= seconds;
}

// A Busy step is run again next frame with frame_ one higher, starting from 0. Done goes on to the
// next step within the same call; Failed leaves next_ in place, so current() still gives the step
// that failed.
void ScriptRunner::feed(engine::Input& input) {
  if (failed_ || stopped_) return;
  // Steps that take no frame (list, a screen already there) run on in the same frame.
  while (!finished()) {
    const ScriptStep& step = script_.steps[next_];
    if (!started_) {
      out_("script: " + step.text);
      started_ = true;
      frame_ = 0;
      since_ = world_.clock().realTime();
      sinceWall_ = std::chrono::steady_clock::now();
      // A new step must clear these: a leftover tapAt_ would make a press skip its search and
      // click the last step's place.
      tapAt_.reset();
      dragEnd_ = -1;
      shotOk_.reset();
    }
    const Progress p = run(step, input);
    if (p == Progress::Failed) return;
    if (p == Progress::Busy) {
      ++frame_;
      return;
    }
    ++next_;
    started_ = false;
  }
  // An empty script gets here on the first call. stopped_ makes later calls return at the top, so
  // stop_(0) is called once.
  if (stopWhenDone_) {
    stopped_ = true;
    stop_(0);
  }
}

ScriptRunner::Progress ScriptRunner::run(const ScriptStep& step, engine::Input& input) {
  const engine::CanvasScale cs = engine::CanvasScale::fit(input.screenSize());
  using Kind = ScriptStep::Kind;
  switch (step.kind) {
    case Kind::Press:
      // The search repeats each frame until the button is found; its place is then kept, so press
      // and release land on one point even if the button moves. Found on frame 12, it is pressed
      // on 12, released on 13, and the step is Done on 15.
      if (!tapAt_) {
        const ButtonPick pick = pickButton(world_, cs.size, step.name);
        if (!pick.found) {
          if (!waited(kPressWait)) return Progress::Busy;
          return fail(pick.error);
        }
        tapAt_ = cs.toPixels(pick.centre);
        tapFrame_ = frame_;
      }
      return tap(input);
    case Kind::Tap:
      if (!tapAt_) {
        tapAt_ = cs.toPixels(step.from);
        tapFrame_ = frame_;
      }
      return tap(input);
    case Kind::Drag:
      return drag(step, input);
    case Kind::Key:
      return key(step, input);
    case Kind::Wait:
      // A wait goes by game time alone, so wallClockWaits has no effect here.
      return elapsed() + 1e-9 >= step.seconds ? Progress::Done : Progress::Busy;
    case Kind::ExpectScreen:
      return expectScreen(step);
    case Kind::List:
      for (const ShownButton& b : shownButtons(world_, cs.size))
        if (b.reached) out_("button: " + b.path);
      return Progress::Done;
    case Kind::Screenshot:
      return screenshot(step);
  }
  return Progress::Done;
}

ScriptRunner::Progress ScriptRunner::tap(engine::Input& input) {
  const int at = frame_ - tapFrame_;
  if (at == 0) input.mouseDown(*tapAt_);
  if (at == 1) input.mouseUp(*tapAt_);
  return at < kTapFrames ? Progress::Busy : Progress::Done;
}

ScriptRunner::Progress ScriptRunner::drag(const ScriptStep& step, engine::Input& input) {
  const engine::CanvasScale cs = engine::CanvasScale::fit(input.screenSize());
  const engine::Vec2 from = cs.toPixels(step.from), to = cs.toPixels(step.to);
  if (frame_ == 0) {
    input.mouseDown(from);
    return Progress::Busy;
  }
  if (dragEnd_ < 0) {
    // A drag of 2 s is a quarter of the way after 0.5 s. Zero seconds counts as complete, which
    // avoids the division and puts the pointer on the end one frame after the press.
    const double t = step.seconds > 0 ? elapsed() / step.seconds : 1;
    if (t + 1e-9 < 1) {
      input.mouseMove(from + (to - from) * static_cast<float>(t));
    } else {
      input.mouseMove(to);
      dragEnd_ = frame_;
    }
    return Progress::Busy;
  }
  // The release comes a frame after the last move, so the pointer is seen held at the end first.
  // With dragEnd_ 10 it is let go on frame 11 and the step is Done on 13.
  if (frame_ == dragEnd_ + 1) input.mouseUp(to);
  return frame_ < dragEnd_ + kTapFrames ? Progress::Busy : Progress::Done;
}

ScriptRunner::Progress ScriptRunner::key(const ScriptStep& step, engine::Input& input) {
  if (frame_ < 2) {
    // The same event the window would send, through the same translation.
    SDL_Event e{};
    e.type = frame_ == 0 ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = frame_ == 0 ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = step.keyCode;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(step.keyCode);
    engine::feedSdlEvent(input, e, input.screenSize(), input.screenSize());
  }
  return frame_ < kTapFrames ? Progress::Busy : Progress::Done;
}

ScriptRunner::Progress ScriptRunner::expectScreen(const ScriptStep& step) {
  engine::Screens& screens = world_.screens();
  // A matching name is not enough while a change is still under way.
  if (!screens.loading() && screens.current() == step.name) return Progress::Done;
  if (!waited(kScreenWait)) return Progress::Busy;
  const std::string now = screens.current().empty() ? "none" : "'" + screens.current() + "'";
  return fail("after " + std::to_string(static_cast<int>(kScreenWait)) + " s the screen is " + now +
              (screens.loading() ? ", still changing" : "") + ", not '" + step.name + "'");
}

// Takes two frames: the first sets shot_, afterDraw() writes the file and fills shotOk_, and the
// second reads the result. An empty shotOk_ means afterDraw() did not run in between, as opposed
// to a write that failed.
ScriptRunner::Progress ScriptRunner::screenshot(const ScriptStep& step) {
  if (frame_ == 0) {
    // Checked when the script was read, and again now: the file system may have changed.
    if (std::string problem = screenshotPathProblem(step.name); !problem.empty())
      return fail("'" + step.name + "'" + problem);
    shot_ = std::filesystem::path(step.name);
    return Progress::Busy;
  }
  if (!shotOk_) return fail("this run draws no frames to take a picture of");
  if (!*shotOk_) return fail("the picture could not be written: " + shotError_);
  return Progress::Done;
}

void ScriptRunner::afterDraw(engine::Renderer& renderer) {
  if (!shot_) return;
  shotOk_ = engine::writeScreenshot(renderer, *shot_, shotError_);
  shot_.reset();
}

// Must run while next_ is still on the failing step, since the log line is made from it. Once
// failed_ is set, feed() does nothing more.
ScriptRunner::Progress ScriptRunner::fail(const std::string& why) {
  const ScriptStep& step = script_.steps[next_];
  engine::logError("SCRIPT", "line " + std::to_string(step.line) + ": " + step.text + ": " + why);
  failed_ = true;
  stop_(3);
  return Progress::Failed;
}

}  // namespace app
