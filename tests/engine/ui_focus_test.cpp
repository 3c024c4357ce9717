// Tests of key and pad focus: where a move goes, what cannot be reached, confirm, back, frame.
#include "engine/ui/ui_focus.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_clip.h"
#include "engine/ui/ui_draw.h"
#include "tests/engine/recording_renderer.h"
#include "tests/engine/ui_fixture.h"

namespace {

using engine::Button;
using engine::FocusMove;
using engine::Key;
using engine::PadButton;

/// Seven 200x100 buttons, each counting its clicks:
///   A   B   C
///   D   E   F     (E a little lower than its row)
///       G
class FocusBoard : public enginetest::UiFixture {
 public:
  FocusBoard() {
    const std::map<std::string, engine::Vec2> at = {
        {"A", {100, 100}}, {"B", {500, 100}}, {"C", {900, 100}}, {"D", {100, 400}},
        {"E", {500, 420}}, {"F", {900, 400}}, {"G", {500, 700}}};
    for (const auto& [name, p] : at) buttons[name] = &button(name, {p.x, p.y, 200, 100});
  }
  Button& button(const std::string& name, engine::Rect r, engine::GameObject* parent = nullptr) {
    engine::GameObject& o = node(name, r, parent);
    o.addComponent<engine::Image>().raycastTarget = true;
    auto& b = o.addComponent<Button>();
    b.onClick = [this, name] { ++clicks[name]; };
    return b;
  }
  /// Shows the focus on `name` as if keys had brought it there.
  void focusOn(const std::string& name) {
    world.input().uiFocus = buttons.at(name)->gameObject().handle();
    world.input().uiFocusShown = true;
  }
  std::string focused() {
    engine::GameObject* o = world.get(world.input().uiFocus);
    return o ? o->name() : "";
  }
  void key(Key k) {
    frame([k](engine::Input& in) { in.keyDown(k); });
    frame([k](engine::Input& in) { in.keyUp(k); });
  }
  void pad(PadButton b) {
    frame([b](engine::Input& in) { in.padButtonDown(b); });
    frame([b](engine::Input& in) { in.padButtonUp(b); });
  }
  /// A full-screen dimmed panel that takes every press, as the game's modal panels do.
  engine::GameObject& modal() {
    engine::GameObject& m = node("Modal", {0, 0, 1920, 1080});
    m.addComponent<engine::Image>().raycastTarget = true;
    return m;
  }

  std::map<std::string, Button*> buttons;
  std::map<std::string, int> clicks;
};

class UiFocusTest : public FocusBoard, public ::testing::Test {};

struct MoveCase {
  const char* from;
  Key key;
  const char* to;
};

TEST_F(UiFocusTest, ArrowsGoToTheNearestButtonThatWay) {
  // Off to the side weighs more than far ahead, so rows and columns hold; at an edge the
  // focus stays.
  const MoveCase cases[] = {
      {"E", Key::Up, "B"},    {"E", Key::Down, "G"}, {"E", Key::Left, "D"},  {"E", Key::Right, "F"},
      {"D", Key::Right, "E"}, {"B", Key::Down, "E"}, {"G", Key::Right, "F"}, {"G", Key::Up, "E"},
      {"C", Key::Down, "F"},  {"A", Key::Left, "A"}, {"A", Key::Up, "A"},    {"G", Key::Down, "G"},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    focusOn(c.from);
    key(c.key);
    EXPECT_EQ(focused(), c.to);
  }
  EXPECT_TRUE(clicks.empty()) << "moving clicked something";
}

TEST_F(UiFocusTest, PadDpadAndStickMoveLikeArrows) {
  focusOn("E");
  pad(PadButton::DpadLeft);
  EXPECT_EQ(focused(), "D");
  // Held over several frames, the stick moves once; back at rest it may move again.
  for (int i = 0; i < 5; ++i)
    frame([](engine::Input& in) { in.padAxis(engine::PadAxis::LeftX, 1); });
  EXPECT_EQ(focused(), "E");
  frame([](engine::Input& in) { in.padAxis(engine::PadAxis::LeftX, 0); });
  frame([](engine::Input& in) { in.padAxis(engine::PadAxis::LeftY, 1); });  // pads' y is down
  EXPECT_EQ(focused(), "G");
}

TEST_F(UiFocusTest, AHeldArrowMovesAgainAfterAPauseThenSteadily) {
  // A row long enough to count the repeats: A B C and seven more to the right.
  for (int i = 0; i < 7; ++i)
    buttons["R" + std::to_string(i)] =
        &button("R" + std::to_string(i), {1300.f + 80.f * static_cast<float>(i), 100, 60, 100});
  focusOn("A");
  frame([](engine::Input& in) { in.keyDown(Key::Right); });
  EXPECT_EQ(focused(), "B");
  const auto holdFor = [this](float s) {
    for (float t = 0; t < s - 1e-4f; t += 1 / 60.f) frame();
  };
  holdFor(0.4f);
  EXPECT_EQ(focused(), "B") << "no repeat before the pause is over";
  holdFor(0.1f);
  EXPECT_EQ(focused(), "C");
  holdFor(0.36f);  // three repeat times
  EXPECT_EQ(focused(), "R2");
  frame([](engine::Input& in) { in.keyUp(Key::Right); });
  holdFor(1);
  EXPECT_EQ(focused(), "R2") << "let go, it stays";
}

TEST_F(UiFocusTest, HiddenLockedAndClippedButtonsAreSkipped) {
  struct Case {
    const char* name;
    std::function<void(FocusBoard&)> change;
  };
  const Case cases[] = {
      {"inactive", [](FocusBoard& t) { t.buttons["E"]->gameObject().setActive(false); }},
      {"disabled", [](FocusBoard& t) { t.buttons["E"]->interactable = false; }},
      {"component off", [](FocusBoard& t) { t.buttons["E"]->setEnabled(false); }},
      {"not focusable", [](FocusBoard& t) { t.buttons["E"]->focusable = false; }},
      {"locked group",
       [](FocusBoard& t) {
         t.buttons["E"]->gameObject().addComponent<engine::CanvasGroup>().interactable = false;
       }},
      {"faded out",
       [](FocusBoard& t) {
         t.buttons["E"]->gameObject().addComponent<engine::CanvasGroup>().alpha = 0;
       }},
      {"covered",
       [](FocusBoard& t) {
         t.node("Cover", {450, 400, 300, 150}).addComponent<engine::Image>().raycastTarget = true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FocusBoard t;
    c.change(t);
    t.focusOn("D");
    t.key(Key::Right);
    EXPECT_EQ(t.focused(), "F");
  }

  // A list that crops its children: one scrolled out of its window cannot be reached.
  engine::GameObject& list = node("List", {1300, 100, 300, 300});
  list.addComponent<engine::UiClip>();
  button("Inside", {50, 50, 200, 100}, &list);
  button("Outside", {50, 500, 200, 100}, &list);
  std::vector<std::string> reached;
  for (const auto& t : engine::reachableButtons(world, engine::kReferenceResolution))
    reached.push_back(t.button->gameObject().name());
  EXPECT_NE(std::find(reached.begin(), reached.end(), "Inside"), reached.end());
  EXPECT_EQ(std::find(reached.begin(), reached.end(), "Outside"), reached.end());
}

TEST_F(UiFocusTest, FirstKeyOnlyShowsTheFocusAndAPointerPressHidesIt) {
  buttons["A"]->focusDefault = true;
  key(Key::Return);
  EXPECT_EQ(focused(), "A") << "lands on the default";
  EXPECT_NE(engine::shownFocus(world), nullptr);
  EXPECT_TRUE(clicks.empty()) << "the key that shows the focus must not also press";

  frame([](engine::Input& in) { in.mouseDown({1800, 1000}); });
  frame([](engine::Input& in) { in.mouseUp({1800, 1000}); });
  EXPECT_EQ(engine::shownFocus(world), nullptr);
  key(Key::Down);
  EXPECT_EQ(focused(), "A") << "shown again where it was, not moved";
  key(Key::Down);
  EXPECT_EQ(focused(), "D");

  // With no default, the button nearest the middle of the screen.
  FocusBoard fresh;
  fresh.key(Key::Up);
  EXPECT_EQ(fresh.focused(), "F");
}

TEST_F(UiFocusTest, ConfirmClicksTheFocusedButtonOnce) {
  struct Case {
    const char* name;
    std::function<void(FocusBoard&)> press;
  };
  const Case cases[] = {
      {"Return", [](FocusBoard& t) { t.key(Key::Return); }},
      {"Space", [](FocusBoard& t) { t.key(Key::Space); }},
      {"pad A", [](FocusBoard& t) { t.pad(PadButton::A); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FocusBoard t;
    t.focusOn("B");
    c.press(t);
    EXPECT_EQ(t.clicks, (std::map<std::string, int>{{"B", 1}}));
  }
}

TEST_F(UiFocusTest, AModalPanelKeepsTheFocusInsideAndGivesItBackOnClosing) {
  focusOn("E");
  engine::GameObject& panel = modal();
  Button& no = button("No", {700, 500, 200, 100}, &panel);
  Button& yes = button("Yes", {1000, 500, 200, 100}, &panel);
  yes.focusDefault = true;
  no.backKey = true;
  buttons["G"]->backKey = true;  // beneath the panel: back must not reach it
  frame();
  EXPECT_EQ(focused(), "Yes") << "the focus moves into the panel that came up";
  for (Key k : {Key::Left, Key::Left, Key::Up, Key::Down}) key(k);
  EXPECT_EQ(focused(), "No") << "nothing beneath the panel can be reached";
  key(Key::Return);
  EXPECT_EQ(clicks["No"], 1);

  key(Key::Escape);
  EXPECT_EQ(clicks["No"], 2) << "back presses the panel's own back button";
  EXPECT_EQ(clicks["G"], 0);

  panel.setActive(false);
  frame();
  EXPECT_EQ(focused(), "E") << "back to the button the panel covered";
  pad(PadButton::B);
  EXPECT_EQ(clicks["G"], 1) << "with the panel gone, back reaches the screen's";
}

TEST_F(UiFocusTest, BackReachesAnUnfocusableButtonWithTheFocusHidden) {
  // A battle's pause: not reached by arrows, but back and Start still press it.
  Button& pause = *buttons["C"];
  pause.focusable = false;
  pause.backKey = true;
  key(Key::Escape);
  pad(PadButton::Start);
  EXPECT_EQ(clicks["C"], 2);
}

TEST_F(UiFocusTest, TheFrameShowsAroundTheFocusedButtonOnly) {
  enginetest::RecordingRenderer r;
  engine::drawUi(world, r);
  EXPECT_EQ(r.find(enginetest::DrawCall::Kind::Sprite, engine::kFocusCornerSprite), nullptr);

  focusOn("B");
  r.calls.clear();
  engine::drawUi(world, r);
  int corners = 0;
  for (const auto& c : r.calls) {
    if (c.name != engine::kFocusCornerSprite) continue;
    ++corners;
    // Each corner lies just around B's rectangle (500, 100, 200, 100).
    EXPECT_GE(c.rect.x, 480);
    EXPECT_LE(c.rect.x + c.rect.w, 720);
    EXPECT_GE(c.rect.y, 80);
    EXPECT_LE(c.rect.y + c.rect.h, 220);
  }
  EXPECT_EQ(corners, 4);
  EXPECT_EQ(r.calls.back().name, engine::kFocusCornerSprite) << "drawn over everything";
}

}  // namespace
