// TutorialOverlay: one tutorial step on screen. It dims everything but the control the step
// teaches, points a moving hand at it, says what to do on a small panel, and lets presses
// through only to that control (or to its own button).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ui {

enum class TutorialLesson {
  Quiet,   // shows nothing: a step this screen does not teach
  Next,    // a dimmed screen (and maybe a lit part of it), a text and the overlay's button
  Tap,     // points at a control; a tap on it does the step, and reaches the control too
  Action,  // points at a control; the game reports the step done
  Drag,    // shows a drag on the field; the game reports the step done
  Hint,    // a text at the top; nothing is dimmed or blocked
};

/// A control a step points at: an object by its names from the top of the screen ("/" joined;
/// the first name is looked for anywhere), with the line the panel shows while pointing there.
struct TutorialTarget {
  std::string path;
  std::string text;
  /// Also needed before it is pointed at; none: always.
  std::function<bool()> when;
  /// A path worked out when it is needed (a hero id from the store); used instead of `path`.
  std::function<std::string()> pathNow;
};

/// What a player following the hand does now, in canvas reference units.
struct TutorialMove {
  enum class Kind { None, Tap, Drag };
  Kind kind = Kind::None;
  engine::Vec2 from{};
  engine::Vec2 to{};
};

class TutorialOverlay : public engine::Component {
 public:
  /// Cover alpha: the screen stays readable under it.
  static constexpr float kDim = 0.7f;

  TutorialOverlay();

  TutorialLesson lesson = TutorialLesson::Quiet;
  int step = 0;
  /// Tap and Action: the taught control first, then the ways back to it (the tab that shows
  /// it, the button that opens its panel, the close button of a panel in front of it). The
  /// first one a press could reach now is pointed at. Next: route[0], if any, is lit.
  std::vector<TutorialTarget> route;
  /// Next, Drag and Hint: what the panel says.
  std::string text;
  /// Drag: where the drag starts and ends on the canvas, worked out each frame; none: not yet.
  std::function<std::optional<std::pair<engine::Vec2, engine::Vec2>>()> drag;
  /// Drag: the part of the canvas left lit (the drag's own box when none or nullopt).
  std::function<std::optional<engine::Rect>()> area;
  /// The overlay shows nothing and blocks nothing until this holds.
  std::function<bool()> ready;
  /// Tap and Action: also offer the panel's button while this holds (a way on when the
  /// control cannot do its job, such as a price the player cannot pay).
  std::function<bool()> offerButton;
  /// The step done by the overlay itself: its button, or a tap on the taught control.
  std::function<void()> done;
  /// The tutorial layer: presses are tested as if it were not there.
  engine::ObjectHandle layer;

  /// The overlay's pieces, made by the screen's builder.
  struct Parts {
    std::array<engine::ObjectHandle, 4> covers;   // above, below, left, right of the hole
    std::array<engine::ObjectHandle, 4> corners;  // around the hole: top-left, tr, bl, br
    /// One hand per way it points: finger up-left, up-right, down-left, down-right.
    std::array<engine::ObjectHandle, 4> hands;
    engine::ObjectHandle ripple, panel, label, button;
    std::vector<engine::ObjectHandle> dots;  // the drag's path
  } parts;

  void onEnable() override;
  void update() override;

  /// What a player following the hand does now (the target's centre, the button, the drag).
  TutorialMove move() const { return move_; }
  /// Where the hole is, when one is open (canvas units).
  std::optional<engine::Rect> hole() const { return hole_; }
  /// The route entry pointed at now; -1 when none.
  int pointedAt() const { return pointed_; }
  /// The object route entry `i` names now; null when there is none.
  engine::GameObject* targetObject(size_t i) {
    return i < route.size() ? resolve(route[i]) : nullptr;
  }

 private:
  engine::Vec2 canvasSize() const;
  engine::GameObject* resolve(const TutorialTarget& target);
  /// The first route entry a press could reach now, and its rectangle.
  std::optional<std::pair<int, engine::Rect>> reachableTarget();
  void layout(const engine::Vec2& canvas);
  void showNothing();
  void cover(const engine::Vec2& canvas, const std::optional<engine::Rect>& hole);
  void placePanel(const engine::Vec2& canvas, const std::string& say, bool button,
                  const std::optional<engine::Rect>& avoid, bool below, float gap);
  void animateTap(const engine::Rect& target, bool handBelow, const engine::Vec2& canvas);
  void animateDrag(engine::Vec2 from, engine::Vec2 to);
  /// A press and release on the taught control (route[0]) does the step.
  void watchTaps();
  /// Shows hand `which` (see Parts::hands) at `tip` and hides the others.
  void showHand(int which, engine::Vec2 tip, bool pressed, float alpha);

  std::unordered_map<std::string, engine::ObjectHandle> found_;
  /// The last walk's answer: for each route entry then on screen, its rectangle and what a
  /// press at its centre landed on. Walked again when they move, and every few frames.
  struct Reach {
    int index;
    engine::Rect rect;
    engine::ObjectHandle hit;
  };
  std::vector<Reach> reach_;
  uint64_t reachFrame_ = 0;
  std::optional<engine::Rect> hole_;
  int pointed_ = -1;
  TutorialMove move_;
  bool pressInside_ = false;
  engine::Rect pressRect_{};
  bool loggedLost_ = false;
  double lostSince_ = -1;
  double shownAt_ = 0;
  bool still_ = false;  // reduced motion: the corners hold still
};

}  // namespace ui
