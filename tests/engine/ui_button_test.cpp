// Tests of buttons: when a press becomes a click, the pressed look, and what locks them.
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_draw.h"
#include "tests/engine/recording_renderer.h"
#include "tests/engine/ui_fixture.h"

namespace {

using engine::Button;
using engine::Vec2;

// The button made below covers x 100 to 300 and y 100 to 200, so kIn is its exact centre, while
// kOut misses it on both axes.
constexpr Vec2 kIn{150, 150}, kOut{600, 600};

/// A 200x100 button at (100, 100) that counts its clicks.
class ButtonTest : public enginetest::UiFixture, public ::testing::Test {
 protected:
  // The UiFixture base is built first, so the world and its canvas already exist when node() runs
  // in the initialiser list.
  ButtonTest() : object(node("Play", {100, 100, 200, 100})) {
    image = &object.addComponent<engine::Image>();
    button = &object.addComponent<Button>();
    button->onClick = [this] { ++clicks; };
  }
  engine::GameObject& object;
  engine::Image* image;
  Button* button;
  int clicks = 0;
};

struct Ev {
  char kind;  // 'd' down, 'm' move, 'u' up
  Vec2 at;
};
// Each inner vector is one frame's events, fed together before the UI dispatch. The split
// therefore decides whether a press and its release reach the button in the same dispatch or in
// separate ones.
struct GestureCase {
  const char* name;
  std::vector<std::vector<Ev>> frames;
  int clicks;
};

class ButtonClick : public ButtonTest, public ::testing::WithParamInterface<GestureCase> {};

// Plays the gesture frame by frame and checks the click count at the end, so a case says how many
// clicks result but not when they came.
TEST_P(ButtonClick, OnlyReleaseInsideAfterPressInside) {
  for (const auto& events : GetParam().frames)
    frame([&](engine::Input& in) {
      for (const Ev& e : events) {
        if (e.kind == 'd') in.mouseDown(e.at);
        if (e.kind == 'm') in.mouseMove(e.at);
        if (e.kind == 'u') in.mouseUp(e.at);
      }
    });
  EXPECT_EQ(clicks, GetParam().clicks);
  EXPECT_FALSE(button->pressed()) << "still pressed after the gesture";
}

// In twoTaps the second press and release are far apart, at (290, 190) and (101, 101), and still
// click: both ends must be inside, not at the same point. In edgeIsOutside the release is at x =
// 100 + 200 = 300, so the right edge does not belong to the button. In outAndBackIn, leaving the
// button while held does not cancel the press.
INSTANTIATE_TEST_SUITE_P(
    ButtonGestures, ButtonClick,
    ::testing::Values(
        GestureCase{"tap", {{{'d', kIn}}, {{'u', kIn}}}, 1},
        GestureCase{"tapInOneFrame", {{{'d', kIn}, {'u', kIn}}}, 1},
        GestureCase{"releasedOutside", {{{'d', kIn}}, {{'m', kOut}}, {{'u', kOut}}}, 0},
        GestureCase{"pressedOutside", {{{'d', kOut}}, {{'m', kIn}}, {{'u', kIn}}}, 0},
        GestureCase{"outAndBackIn", {{{'d', kIn}}, {{'m', kOut}}, {{'m', kIn}}, {{'u', kIn}}}, 1},
        GestureCase{
            "twoTaps", {{{'d', kIn}, {'u', kIn}}, {{'d', {290, 190}}, {'u', {101, 101}}}}, 2},
        GestureCase{"edgeIsOutside", {{{'d', kIn}}, {{'u', {300, 150}}}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, PressedLookFollowsThePointer) {
  button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
  button->pressedScale = 0.9f;
  image->color = {1, 0, 1, 1};
  auto* rt = object.getComponent<engine::RectTransform>();
  rt->pivot = {0.5f, 0.5f};
  // The centre is 100 + 200/2 = 200 across and 100 + 100/2 = 150 down.
  rt->anchoredPosition = {200, 150};  // the same rectangle, pivot in the middle
  // The icon fills its parent exactly, so its drawn rectangle must equal the button's at whatever
  // scale is applied.
  node("Icon", {0, 0, 200, 100}, &object).addComponent<engine::Image>().sprite = "Sprites/Icon";
  enginetest::RecordingRenderer rec;
  // Returns a copy of the calls, so a result such as idle stays valid after a later draw clears
  // the recorder.
  auto drawn = [&] {
    rec.calls.clear();
    engine::drawUi(world, rec);
    return rec.calls;
  };
  auto idle = drawn();
  EXPECT_EQ(idle[0].color, (engine::Color{1, 0, 1, 1}));

  down(kIn);
  auto pressed = drawn();
  EXPECT_TRUE(button->pressed());
  // The tint multiplies the image's colour channel by channel: 1 x 0.5, 0 x 0.5, 1 x 0.5.
  EXPECT_EQ(pressed[0].color, (engine::Color{0.5f, 0, 0.5f, 1}));
  // Shrunk about its centre, and the icon on it with it.
  EXPECT_EQ(pressed[0].rect, (engine::Rect{110, 105, 180, 90}));
  // The scale carries down to children: 200 x 0.9 = 180 and 100 x 0.9 = 90, centred on (200, 150),
  // gives (110, 105) for both.
  EXPECT_EQ(pressed[1].rect, pressed[0].rect);

  // With the button still held, pressed() turns false outside and true again on return, and the
  // release then counts as a click.
  move(kOut);
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(drawn()[0].rect, idle[0].rect);
  move(kIn);
  EXPECT_TRUE(button->pressed());
  up(kIn);
  EXPECT_EQ(drawn()[0].color, idle[0].color);
  EXPECT_EQ(clicks, 1);
}

// At half scale the button is drawn 100x50, yet the two points are 190 apart across and 90 down,
// so they cannot both lie in the drawn shape. The click shows that hits are tested against the
// unscaled rectangle.
TEST_F(ButtonTest, ShrunkButtonStillClicksNearItsEdge) {
  button->pressedScale = 0.5f;
  down({105, 105});
  up({295, 195});
  EXPECT_EQ(clicks, 1);
}

struct LockCase {
  const char* name;
  bool buttonInteractable;
  bool groupInteractable;
};

class ButtonLocked : public ButtonTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(ButtonLocked, NoClickAndTheDisabledLook) {
  engine::GameObject& panel = node("Panel", {0, 0, 1920, 1080});
  panel.addComponent<engine::CanvasGroup>().interactable = GetParam().groupInteractable;
  // The panel starts at the canvas origin and has its size, so moving the button under it leaves
  // kIn inside the button.
  object.setParent(&panel);
  button->interactable = GetParam().buttonInteractable;
  down(kIn);
  EXPECT_FALSE(world.input().pointer().down) << "a locked button still blocks the world";
  EXPECT_FALSE(button->pressed());
  up(kIn);
  // Calling click() directly must respect the lock too, not just the pointer path.
  button->click();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->tint(), button->disabledColor);
}

INSTANTIATE_TEST_SUITE_P(ButtonLocks, ButtonLocked,
                         ::testing::Values(LockCase{"button", false, true},
                                           LockCase{"group", true, false},
                                           LockCase{"both", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The lock is set between press and release, so being interactable at press time is not enough.
// The second tap shows that the abandoned press leaves nothing behind that blocks later clicks.
TEST_F(ButtonTest, LockedMidPressDoesNotClick) {
  auto& group = object.addComponent<engine::CanvasGroup>();
  down(kIn);
  group.interactable = false;
  up(kIn);
  EXPECT_EQ(clicks, 0);
  group.interactable = true;
  down(kIn);
  up(kIn);
  EXPECT_EQ(clicks, 1);
}

// The release happens while the object is inactive. Once shown again, the button must not look
// held, and a fresh tap must give exactly one click.
TEST_F(ButtonTest, HiddenMidPressForgetsThePress) {
  down(kIn);
  object.setActive(false);
  up(kIn);
  object.setActive(true);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->pressed());
  down(kIn);
  up(kIn);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TopmostElementTakesThePress) {
  // A later sibling that covers (120, 120) to (220, 170), so kIn lies in both buttons and the
  // later one must win.
  engine::GameObject& over = node("Over", {120, 120, 100, 50});
  auto& top = over.addComponent<Button>();
  int topClicks = 0;
  top.onClick = [&] { ++topClicks; };
  down(kIn);
  up(kIn);
  EXPECT_EQ(topClicks, 1);
  EXPECT_EQ(clicks, 0);

  // A modal panel drawn over everything swallows presses even with nothing to do.
  node("Modal", {0, 0, 1920, 1080}).addComponent<engine::Image>().raycastTarget = true;
  down(kIn);
  up(kIn);
  // The sum is still the single click from before the panel, so neither button saw the second tap.
  EXPECT_EQ(topClicks + clicks, 1);
}

TEST_F(ButtonTest, ChildImageHandsThePressToItsButton) {
  // The label covers (110, 110) to (160, 160) on the canvas. The tap at (120, 120) hits it first,
  // and having no Button of its own, it must pass the press up to its parent.
  node("Label", {10, 10, 50, 50}, &object).addComponent<engine::Image>().raycastTarget = true;
  down({120, 120});
  up({120, 120});
  EXPECT_EQ(clicks, 1);
}

/// Receives the operations buttons send by name.
class Shop : public engine::Component {
 public:
  Shop() {
    // The handler expects the argument to hold an int, as both sends below do.
    addOperation("Buy", [this](const engine::Value& v) { bought.push_back(std::get<int>(v)); });
  }
  std::vector<int> bought;
};

TEST_F(ButtonTest, ClickCallsTheNamedOperationOnItsTarget) {
  engine::GameObject& shopObject = world.create("Shop");
  Shop& shop = shopObject.addComponent<Shop>();
  button->target = shopObject.handle();
  button->operation = "Buy";
  button->argument = 3;
  down(kIn);
  up(kIn);
  EXPECT_EQ(shop.bought, std::vector<int>{3});
  // The callback and the named operation both run for one click.
  EXPECT_EQ(clicks, 1);

  // No target: the operation goes to the button's own object.
  Shop& own = object.addComponent<Shop>();
  button->target = {};
  button->argument = 7;
  button->click();
  EXPECT_EQ(own.bought, std::vector<int>{7});
  EXPECT_EQ(shop.bought.size(), 1u);

  // A target that has gone away is logged, not followed.
  engine::ObjectHandle gone = shopObject.handle();
  // The handle is taken before the destroy and flush, since shopObject must not be used after
  // them. The callback still runs with the target gone, which brings the count to 3: one tap and
  // two direct calls.
  shopObject.destroy();
  world.flushDestroyed();
  button->target = gone;
  button->click();
  EXPECT_EQ(clicks, 3);
}

// The callback destroys the very object whose button is in the middle of a click, with an
// operation name set as well, so the click must cope with its owner going away. Afterwards the
// test reads clicks alone, because object and button may no longer be valid.
TEST_F(ButtonTest, ClickMayRemoveTheButton) {
  button->onClick = [this] {
    ++clicks;
    object.destroy();
  };
  button->operation = "Missing";
  down(kIn);
  up(kIn);
  EXPECT_EQ(clicks, 1);
  down(kIn);
  up(kIn);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
