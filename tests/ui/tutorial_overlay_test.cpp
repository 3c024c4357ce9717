// A tutorial step's overlay as the screens build it: only the taught control takes presses,
// the way back past a panel in front of it, its own button, its drag, and what it does when
// there is nothing to point at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/ui_input.h"
#include "game/tutorial_steps.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/tutorial/tutorial_overlays.h"
#include "tests/ui/ui_fixture.h"
#include "ui/turtorial.h"
#include "ui/ui_point.h"

namespace uitest {
namespace {

using ui::TutorialLesson;
using ui::TutorialMove;

/// A canvas with the taught control, another button, and a panel (with its close button) that
/// can stand in front of the control; the tutorials' layer on top, step 3 current.
class Overlay : public UiScreen {
 protected:
  // Called by each test rather than a constructor, because the lesson differs. It is separate from
  // the parameterless build() that the UiScreen constructor has already run. Whatever step the
  // lesson carries is replaced by 3, the step a fresh save has open, so its overlay is the one
  // that comes up.
  void build(screens::tutorial::Lesson lesson) {
    taught = &button("Taught", {-500, 200});
    other = &button("Other", {500, 200});
    panel = &screens::uiStretch(*canvas, "Popup");
    panel->addComponent<engine::Image>().raycastTarget = true;
    // The handler only hides the panel, so closing it leaves the tutorial step for the overlay to
    // judge.
    button("Close", {0, -300}, panel).getComponent<engine::Button>()->onClick = [this] {
      panel->setActive(false);
    };
    // Hidden by default, since its full-canvas image would otherwise take the presses meant for
    // the buttons under it.
    panel->setActive(false);
    lesson.step = 3;
    screens::tutorial::buildTutorialLayer(*canvas, {lesson}, {});
    // The overlay does not come up with the build. These 33 frames (0.55 s at 60 a second) give it
    // time to show before it is looked up.
    seconds(0.55f);
    step = ui::Turtorial::instance->shownOverlay()->getComponent<ui::TutorialOverlay>();
    ASSERT_NE(step, nullptr);
  }
  GameObject& button(const char* name, engine::Vec2 at, GameObject* parent = nullptr) {
    // The callback keeps the name as a bare pointer, so pass a string literal. An entry in clicks
    // means the press got through to the control.
    GameObject& b =
        screens::battle::iconButton(parent ? *parent : *canvas, name, "Sprites\\UI\\ButtonGreen",
                                    at, {200, 100}, [this, name] { clicks.push_back(name); });
    return b;
  }
  /// One frame as the host runs it: the UI takes the frame's presses before the world steps.
  void feed(const std::function<void(engine::Input&)>& events) {
    world.input().beginFrame();
    events(world.input());
    // The inherited frame() has no such call, so a press reaches the UI only through feed(). It
    // runs before the step so that components see its result in the same frame.
    engine::dispatchUiInput(world);
    world.step(kFrame);
    world.endFrame();
  }
  // Press and release fall in separate frames, so one tap advances the world by two frames.
  void tapAt(engine::Vec2 p) {
    feed([p](engine::Input& in) { in.mouseDown(p); });
    feed([p](engine::Input& in) { in.mouseUp(p); });
  }
  // Aims at a position, not at the object: whatever lies on top there takes the press, which is
  // how the cover is tested.
  void tap(const GameObject& o) { tapAt(ui::canvasCentre(o)); }
  // Returns null where no UI element takes the point, which means a press there is left to the
  // world.
  GameObject* hitAt(engine::Vec2 p) {
    return engine::raycastUi(world, engine::kReferenceResolution, p).object;
  }
  int current() { return game::currentTutorialStep(game::kFirstPlayTutorial); }

  GameObject* taught = nullptr;
  GameObject* other = nullptr;
  GameObject* panel = nullptr;
  ui::TutorialOverlay* step = nullptr;
  std::vector<std::string> clicks;
};

// The step is left for the caller to fill in. The order of the route matters: entry 0 is the
// taught control, and later entries are ways back to it. pointedAt() answers with these indices.
screens::tutorial::Lesson lesson(TutorialLesson kind, std::vector<ui::TutorialTarget> route = {}) {
  screens::tutorial::Lesson l;
  l.lesson = kind;
  l.route = std::move(route);
  l.text = "Say it";
  return l;
}

TEST_F(Overlay, OnlyTheTaughtControlTakesPressesAndATapOnItDoesTheStep) {
  build(lesson(TutorialLesson::Tap, {{"Taught", "Tap it", {}, {}}}));
  const engine::Vec2 centre = ui::canvasCentre(*taught);
  EXPECT_EQ(step->pointedAt(), 0);
  ASSERT_TRUE(step->hole());
  EXPECT_TRUE(step->hole()->contains(centre));
  EXPECT_EQ(step->move().kind, TutorialMove::Kind::Tap);
  EXPECT_EQ(step->move().from, centre);

  tap(*other);
  EXPECT_TRUE(clicks.empty()) << "the cover took it";
  EXPECT_EQ(current(), 3);
  tap(*taught);
  EXPECT_EQ(clicks, std::vector<std::string>{"Taught"}) << "the press reached the control";
  EXPECT_EQ(current(), 4);
  // The done step's overlay is gone with the tap itself, without a wait like the one in build().
  EXPECT_EQ(ui::Turtorial::instance->shownOverlay(), nullptr);
}

TEST_F(Overlay, KeysReachOnlyTheTaughtControlAndPressingItDoesTheStep) {
  build(lesson(TutorialLesson::Tap, {{"Taught", "Tap it", {}, {}}}));
  const auto key = [this](engine::Key k) {
    feed([k](engine::Input& in) { in.keyDown(k); });
    feed([k](engine::Input& in) { in.keyUp(k); });
  };
  key(engine::Key::Return);  // shows the focus, on the one control the cover leaves open
  // Other lies to the right of Taught, so free focus could move there. The single "Taught" click
  // below shows that it stayed, and that the first Return pressed nothing.
  key(engine::Key::Right);
  key(engine::Key::Return);
  EXPECT_EQ(clicks, std::vector<std::string>{"Taught"});
  EXPECT_EQ(current(), 4);
}

TEST_F(Overlay, APanelInFrontIsClosedFirstAndOnlyTheTaughtControlDoesTheStep) {
  build(lesson(TutorialLesson::Tap,
               {{"Taught", "Tap it", {}, {}}, {"Popup/Close", "Close", {}, {}}}));
  panel->setActive(true);
  // The overlay picks its target as frames run, so the opened panel needs one frame before
  // pointedAt() turns from 0 to 1.
  frame();
  GameObject* close = panel->find("Close");
  EXPECT_EQ(step->pointedAt(), 1);
  EXPECT_EQ(step->move().from, ui::canvasCentre(*close));
  tap(*close);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(current(), 3) << "the way back is no part of the step";
  frame();
  EXPECT_EQ(step->pointedAt(), 0);
  tap(*taught);
  EXPECT_EQ(current(), 4);
}

TEST_F(Overlay, AnActionStepLetsThePressThroughAndWaitsForTheGame) {
  screens::tutorial::Lesson l = lesson(TutorialLesson::Action, {{"Taught", "Tap it", {}, {}}});
  bool offer = false;
  // Captured by reference so that the test can change the answer later. The flag has to outlive
  // every frame that may ask for it.
  l.offerButton = [&offer] { return offer; };
  l.button = "SKIP";
  build(l);
  GameObject* skip = world.find("TutorialNext_3");
  // Falls back to a deep search below each root when the lookup by name finds nothing.
  for (GameObject* r : world.roots())
    if (!skip) skip = r->findDeep("TutorialNext_3");
  ASSERT_NE(skip, nullptr);
  EXPECT_FALSE(skip->activeInHierarchy());
  tap(*taught);
  EXPECT_EQ(clicks, std::vector<std::string>{"Taught"});
  // The control got its press, yet an Action step stays at 3 until the game or the step's own
  // button marks it.
  EXPECT_EQ(current(), 3);
  offer = true;
  frame();
  ASSERT_TRUE(skip->activeInHierarchy());
  EXPECT_NE(hitAt(ui::canvasCentre(*skip)), nullptr);
  tap(*skip);
  EXPECT_EQ(current(), 4);
}

TEST_F(Overlay, ANextStepIsDoneByItsOwnButtonWhichTheMovePoints) {
  build(lesson(TutorialLesson::Next));
  ASSERT_EQ(step->move().kind, TutorialMove::Kind::Tap);
  EXPECT_EQ(hitAt(ui::canvasCentre(*taught))->name(), "Cover") << "everything else is dimmed";
  // Taps where the move points instead of looking the button up, so a pointer aimed beside the
  // button fails the test too.
  tapAt(step->move().from);
  EXPECT_EQ(current(), 4);
}

TEST_F(Overlay, WithNothingToPointAtPressesPassAndTheDragLeavesTheFieldOpen) {
  build(lesson(TutorialLesson::Action, {{"Missing", "Tap it", {}, {}}}));
  EXPECT_EQ(step->move().kind, TutorialMove::Kind::None);
  tap(*other);
  EXPECT_EQ(clicks, std::vector<std::string>{"Other"}) << "no cover over a screen it cannot guide";

  // The first tutorial has to be gone before another is built, because a second Turtorial removes
  // itself while one is in place. The frame lets the removal happen.
  ui::Turtorial::instance->gameObject().destroy();
  frame();
  screens::tutorial::Lesson drag = lesson(TutorialLesson::Drag);
  drag.drag = [] {
    return std::make_optional(std::make_pair(engine::Vec2{600, 500}, engine::Vec2{500, 560}));
  };
  // This layer does not go through build(), so the step is set to 3 here by hand.
  screens::tutorial::buildTutorialLayer(*canvas, {[&] {
    drag.step = 3;
    return drag;
  }()},
                                        {});
  seconds(0.55f);
  auto* aim = ui::Turtorial::instance->shownOverlay()->getComponent<ui::TutorialOverlay>();
  EXPECT_EQ(aim->move().kind, TutorialMove::Kind::Drag);
  EXPECT_EQ(aim->move().to, (engine::Vec2{500, 560}));
  EXPECT_EQ(hitAt({600, 500}), nullptr) << "the press starting the drag goes to the world";
  // Away from the start of the drag the UI still takes the press, so the opening does not span the
  // whole screen.
  EXPECT_NE(hitAt({1500, 900}), nullptr);
}

}  // namespace
}  // namespace uitest
