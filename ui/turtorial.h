// Turtorial: the first-play tutorial on a screen that carries its steps. It shows the current
// step's overlay and runs the step rules when a step is done.
#pragma once

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"
#include "engine/object/wiring.h"
#include "game/views.h"

namespace game {
class ScreenFlow;
}

namespace ui {

class Turtorial : public engine::Component,
                  public engine::SingleInstance<Turtorial>,
                  public game::TutorialView {
 public:
  static constexpr int kSteps = 29;
  /// Seconds between two looks at the current step (real time: a paused screen shows it too).
  static constexpr float kCheckSeconds = 0.5f;

  /// The screen's pieces it works with, handed by the screen's builder.
  struct Wiring {
    /// The screen changes steps 8 and 24 make.
    engine::Wired<game::ScreenFlow> flow;
  };
  Wiring wiring;

  Turtorial();
  ~Turtorial();

  /// The step overlays, child i the overlay of step i; the object's first child when unset.
  engine::ObjectHandle tutorialPanel;

  /// Claims the instance; a second tutorial object removes itself without polling.
  void awake() override;
  /// Starts delayCheckTutorial.
  void start() override;

  /// The current step: the first of steps 0 to 28 still open; 29 when all are done.
  int checkTutorial() const;
  /// Marks steps 0 to i done (one commit) and hides overlay i; until "TutorialFinish" is held,
  /// with the step rules: 14 also marks up to 19 and 24 up to 27, in the same commit; then 24
  /// starts the last battle (which finishes the tutorial) and 8 returns to the menu.
  void setTutorial(int i);
  void stepDone(int step) override { setTutorial(step); }
  /// Every kCheckSeconds: shows the current step's overlay; stops once all are done.
  engine::Routine delayCheckTutorial();

  /// The current step's overlay when it is shown; null otherwise.
  engine::GameObject* shownOverlay() const;

 private:
  /// One look at the current step: shows its overlay; false once there is nothing more to show.
  bool showCurrent();
  /// The next step's overlay a frame after one is done, not up to a check later.
  engine::Routine checkNextFrame();
};

}  // namespace ui
