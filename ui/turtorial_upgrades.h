// TurtorialUpgrades: the upgrades tutorial on the menu (open a hero's information, level the
// hero up). It shows the current step's overlay, and only its quiet overlay 0 while the daily
// reward panel is open or the first-play tutorial still runs.
#pragma once

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"
#include "engine/object/wiring.h"
#include "game/tutorial_steps.h"
#include "game/views.h"

namespace ui {

class MenuController;

class TurtorialUpgrades : public engine::Component,
                          public engine::SingleInstance<TurtorialUpgrades>,
                          public game::TutorialView {
 public:
  static constexpr int kSteps = 5;
  static constexpr float kCheckSeconds = 0.5f;

  /// The screen's pieces it works with, handed by the screen's builder.
  struct Wiring {
    /// Whose daily panel covers the steps while it is open; a screen without one has no panel.
    engine::Wired<MenuController> menu;
  };
  Wiring wiring;

  TurtorialUpgrades();
  ~TurtorialUpgrades();

  /// The step overlays, child i the overlay of step i; the object's first child when unset.
  engine::ObjectHandle tutorialPanel;

  void awake() override;
  void start() override;

  /// The current step: the first of steps 0 to 4 still open; 5 when all are done.
  int checkTutorial() const;
  /// Counts only when i is the current step or 4: marks steps 0 to i done and hides overlay i;
  /// step 4 also stores "TutorialUpgrades", which ends the tutorial.
  void setTutorial(int i);
  void stepDone(int step) override { setTutorial(step); }
  /// True while the main menu's daily reward panel is shown.
  bool checkDaily() const;
  /// Every kCheckSeconds: shows the current step's overlay; stops once all are done.
  engine::Routine delayCheckTutorial();

  engine::GameObject* shownOverlay() const;

 private:
  /// One look at the current step: shows its overlay; false once there is nothing more to show.
  bool showCurrent();
  /// The next step's overlay a frame after one is done, not up to a check later.
  engine::Routine checkNextFrame();
};

}  // namespace ui
