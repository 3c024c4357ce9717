// Tests of input: the one-pointer model, keys, SDL event translation and UI-first routing.
#include "engine/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/input/sdl_input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/engine/ui_fixture.h"

namespace {

using engine::Input;
using engine::Key;
using engine::PadButton;
using engine::PointerState;
using engine::Vec2;

// `down` and `up` are edges seen within the current frame, while `held` is the state after its
// latest event.
void expectPointer(const PointerState& s, bool down, bool held, bool up) {
  EXPECT_EQ(s.down, down);
  EXPECT_EQ(s.held, held);
  EXPECT_EQ(s.up, up);
}

TEST(InputPointer, PressHoldRelease) {
  Input in;
  in.beginFrame();
  in.mouseDown({10, 20});
  expectPointer(in.pointer(), true, true, false);
  EXPECT_EQ(in.pointerPosition(), (Vec2{10, 20}));
  in.beginFrame();
  in.mouseMove({30, 40});
  expectPointer(in.pointer(), false, true, false);
  EXPECT_EQ(in.pointerPosition(), (Vec2{30, 40}));
  in.beginFrame();
  // The release frame reports `up` with `held` already false, and the position is that of the
  // release, not of the last move.
  in.mouseUp({35, 45});
  expectPointer(in.pointer(), false, false, true);
  EXPECT_EQ(in.pointerPosition(), (Vec2{35, 45}));
  // Edges last one frame: with no new event, beginFrame() alone clears `up`.
  in.beginFrame();
  expectPointer(in.pointer(), false, false, false);
}

TEST(InputPointer, TapWithinOneFrame) {
  Input in;
  in.beginFrame();
  in.touchDown(4, {1, 1});
  in.touchUp(4, {2, 2});
  // Both edges survive when press and release share a frame. `held` is false because the finger is
  // already gone, so code that polls only `held` would miss this tap.
  expectPointer(in.pointer(), true, false, true);
  ASSERT_EQ(in.events().size(), 2u);
  // A press and its release carry the same gesture number, which lets a reader of the events pair
  // them.
  EXPECT_EQ(in.events()[0].gesture, in.events()[1].gesture);
}

// Finger 1 takes the pointer by pressing first and keeps it until it lifts. Presses, moves and
// releases from finger 2 and the mouse are dropped meanwhile, so the position stays at (100, 100).
TEST(InputPointer, OnlyTheFirstFingerOrButtonCounts) {
  Input in;
  in.beginFrame();
  in.touchDown(1, {100, 100});
  in.touchDown(2, {500, 500});
  in.mouseDown({700, 700});
  in.touchMove(2, {510, 510});
  in.mouseMove({710, 710});
  EXPECT_EQ(in.pointerPosition(), (Vec2{100, 100}));
  in.beginFrame();
  // These releases come from pointers that do not own the gesture, so they must not end the hold
  // of finger 1.
  in.touchUp(2, {520, 520});
  in.mouseUp({720, 720});
  expectPointer(in.pointer(), false, true, false);
  in.touchMove(1, {150, 120});
  in.touchUp(1, {160, 130});
  expectPointer(in.pointer(), false, false, true);
  EXPECT_EQ(in.pointerPosition(), (Vec2{160, 130}));
  // The owner's release gives the pointer up at once, within the same frame, so the next press may
  // come from another finger or the mouse.
  EXPECT_EQ(in.source(), engine::PointerSource::None);
}

TEST(InputPointer, MouseHoversWhileNothingIsHeld) {
  Input in;
  in.beginFrame();
  // With no owner, a mouse move still updates the position, but it sets no flag and queues no
  // event.
  in.mouseMove({5, 6});
  expectPointer(in.pointer(), false, false, false);
  EXPECT_EQ(in.pointerPosition(), (Vec2{5, 6}));
  EXPECT_TRUE(in.events().empty()) << "hovering is no part of a gesture";
}

TEST(InputPointer, LostFocusReleases) {
  Input in;
  in.beginFrame();
  in.mouseDown({5, 6});
  in.beginFrame();
  // This ends the gesture without a mouseUp, as when the window loses focus and the real release
  // goes elsewhere. Without it the mouse would stay the owner and the next press would not count
  // as new.
  in.releasePointer();
  expectPointer(in.pointer(), false, false, true);
  in.beginFrame();
  in.mouseDown({1, 1});
  EXPECT_TRUE(in.pointer().down) << "a new press after the lost one";
}

TEST(InputKeys, PressedOnceHeldUntilReleased) {
  Input in;
  in.beginFrame();
  in.keyDown(Key::Space);
  EXPECT_TRUE(in.keyPressed(Key::Space));
  EXPECT_TRUE(in.keyHeld(Key::Space));
  EXPECT_FALSE(in.keyPressed(Key::Escape));
  in.beginFrame();
  in.keyDown(Key::Space);  // held keys repeat
  // A repeated keyDown for a key already held leaves `pressed` false, so an action tied to the
  // press fires once however long the key stays down.
  EXPECT_FALSE(in.keyPressed(Key::Space));
  EXPECT_TRUE(in.keyHeld(Key::Space));
  in.beginFrame();
  in.keyUp(Key::Space);
  EXPECT_TRUE(in.keyReleased(Key::Space));
  EXPECT_FALSE(in.keyHeld(Key::Space));
  // As with the pointer, the released edge is gone after the next beginFrame().
  in.beginFrame();
  EXPECT_FALSE(in.keyReleased(Key::Space));
}

// The event is zeroed first so that fields not set here have a known value. x and y are in window
// points, as SDL reports them, not in output pixels.
SDL_Event mouseButton(Uint32 type, Uint32 which, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, so they scale straight to
// output pixels without the window size.
SDL_Event finger(Uint32 type, SDL_TouchID touch, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A non-zero `repeat` marks a key press made by the system's auto-repeat.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

// One SDL event and what it should do to a fresh Input. `make` builds the event inside the running
// test, and `position` is ignored when `pressed` is false.
struct SdlCase {
  const char* name;
  std::function<SDL_Event()> make;
  bool pressed;
  Vec2 position;  // output pixels, when pressed
};

class InputSdl : public ::testing::TestWithParam<SdlCase> {};

// Mouse points are scaled by output over window size: 1920 / 960 = 2, so (100, 50) becomes (200,
// 100). Finger fractions are multiplied by the output size: (0.5, 0.25) becomes (960, 270).
TEST_P(InputSdl, PressesInOutputPixels) {
  Input in;
  in.beginFrame();
  // A high-DPI window: 960x540 points over 1920x1080 pixels.
  engine::feedSdlEvent(in, GetParam().make(), {960, 540}, {1920, 1080});
  EXPECT_EQ(in.pointer().down, GetParam().pressed);
  // A refused event has no position to compare, so those cases leave the expected one at its
  // default.
  if (GetParam().pressed) {
    EXPECT_EQ(in.pointerPosition(), GetParam().position);
  }
}

INSTANTIATE_TEST_SUITE_P(
    InputSdlEvents, InputSdl,
    ::testing::Values(
        SdlCase{"leftButton",
                [] { return mouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 100, 50); },
                true,
                {200, 100}},
        SdlCase{"rightButton",
                [] { return mouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_RIGHT, 100, 50); },
                false,
                {}},
        SdlCase{"mouseMadeFromTouch",
                [] {
                  // SDL tags the mouse events it makes from touches with this device id. They are
                  // dropped because the finger event already reported the same press.
                  return mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 1, 1);
                },
                false,
                {}},
        SdlCase{
            "finger", [] { return finger(SDL_FINGERDOWN, 3, 7, 0.5f, 0.25f); }, true, {960, 270}},
        SdlCase{"touchMadeFromMouse",
                [] { return finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f); },
                false,
                {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The mouse events are the twins SDL would add for the taps: 0.1 of 960x540 is (96, 54), the same
// spot. Dropping them leaves finger down, up and down.
TEST(InputSdlTouch, TapIsSeenOnceThoughSdlAlsoMakesMouseEvents) {
  Input in;
  in.beginFrame();
  for (const SDL_Event& e :
       {finger(SDL_FINGERDOWN, 3, 7, 0.1f, 0.1f),
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 96, 54),
        finger(SDL_FINGERUP, 3, 7, 0.1f, 0.1f),
        mouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 96, 54),
        finger(SDL_FINGERDOWN, 3, 7, 0.1f, 0.1f)})
    engine::feedSdlEvent(in, e, {960, 540}, {1920, 1080});
  // Two real presses and one release: five events would be a doubled tap.
  EXPECT_EQ(in.events().size(), 3u);
  // The gesture number goes up with each accepted press, so the second real press makes it 2.
  EXPECT_EQ(in.gesture(), 2u);
}

TEST(InputSdlKeys, KeysAndRepeats) {
  Input in;
  in.beginFrame();
  // Key events carry no position, so the window and output sizes are just placeholders of 1x1.
  engine::feedSdlEvent(in, key(SDL_KEYDOWN, SDLK_AC_BACK), {1, 1}, {1, 1});
  engine::feedSdlEvent(in, key(SDL_KEYDOWN, SDLK_F11), {1, 1}, {1, 1});
  EXPECT_TRUE(in.keyPressed(Key::Escape)) << "Android back is Escape";
  EXPECT_TRUE(in.keyPressed(Key::F11));
  in.beginFrame();
  engine::feedSdlEvent(in, key(SDL_KEYUP, SDLK_F11), {1, 1}, {1, 1});
  // Space was not held before, so Input alone would take this for a first press. It is the event's
  // repeat flag that keeps it from counting.
  engine::feedSdlEvent(in, key(SDL_KEYDOWN, SDLK_SPACE, 1), {1, 1}, {1, 1});
  EXPECT_FALSE(in.keyPressed(Key::Space)) << "a repeat is not a press";
  EXPECT_TRUE(in.keyReleased(Key::F11));
}

TEST(InputSdlKeys, ArrowsAreAimingKeys) {
  Input in;
  in.beginFrame();
  const std::pair<SDL_Keycode, Key> arrows[] = {
      {SDLK_LEFT, Key::Left}, {SDLK_RIGHT, Key::Right}, {SDLK_UP, Key::Up}, {SDLK_DOWN, Key::Down}};
  // Each arrow is checked right after its own event, and the failure message shows the key code of
  // the one that was not mapped.
  for (auto [sym, k] : arrows) {
    engine::feedSdlEvent(in, key(SDL_KEYDOWN, sym), {1, 1}, {1, 1});
    EXPECT_TRUE(in.keyHeld(k)) << sym;
  }
}

// The raw value spans -32768 to 32767, and `id` is the joystick's instance id, which decides
// whether the event is heard.
SDL_Event padAxis(SDL_JoystickID id, Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = id;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

SDL_Event padButton(Uint32 type, SDL_JoystickID id, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.which = id;
  e.cbutton.button = button;
  return e;
}

// Input is told about the pads by hand here, so ids 4 and 5 need no device behind them. The first
// one added is the pad in play, and events from other ids are ignored.
TEST(InputPad, OnlyThePadInPlayIsHeardAndItsLeavingLetsGo) {
  Input in;
  const auto feed = [&](const SDL_Event& e) { engine::feedSdlEvent(in, e, {1, 1}, {1, 1}); };
  in.beginFrame();
  feed(padButton(SDL_CONTROLLERBUTTONDOWN, 4, SDL_CONTROLLER_BUTTON_A));
  EXPECT_FALSE(in.padPressed(PadButton::A)) << "no pad in play yet";
  in.padAdded(4);
  in.padAdded(5);  // a second pad waits
  EXPECT_TRUE(in.isPad(4));
  // Pad 5 is known but waiting, so its button must not show up as if pad 4 had pressed it.
  feed(padButton(SDL_CONTROLLERBUTTONDOWN, 5, SDL_CONTROLLER_BUTTON_A));
  EXPECT_FALSE(in.padHeld(PadButton::A));
  feed(padButton(SDL_CONTROLLERBUTTONDOWN, 4, SDL_CONTROLLER_BUTTON_A));
  feed(padAxis(4, SDL_CONTROLLER_AXIS_LEFTX, 32767));
  // SDL's y axis grows downwards, so the sign is turned. The negative range is one step longer
  // than the positive one, so dividing by 32767 would give slightly more than 1 without a clamp.
  feed(padAxis(4, SDL_CONTROLLER_AXIS_LEFTY, -32768));  // pushed up
  // Full left from the waiting pad: if it were heard, the stick's x would be -1 instead of 1.
  feed(padAxis(5, SDL_CONTROLLER_AXIS_LEFTX, -32767));
  EXPECT_TRUE(in.padPressed(PadButton::A));
  EXPECT_FLOAT_EQ(in.padStick().x, 1);
  EXPECT_FLOAT_EQ(in.padStick().y, 1) << "y points up, clamped";
  in.beginFrame();
  EXPECT_FALSE(in.padPressed(PadButton::A));
  EXPECT_TRUE(in.padHeld(PadButton::A));
  in.padRemoved(5);
  EXPECT_TRUE(in.padPresent()) << "a waiting pad leaving changes nothing";
  // Removing the pad in play releases its held buttons and centres the stick. No button-up event
  // can follow from a pad that is gone, so A would otherwise stay held.
  in.padRemoved(4);
  EXPECT_FALSE(in.padPresent());
  EXPECT_TRUE(in.padReleased(PadButton::A));
  EXPECT_FALSE(in.padHeld(PadButton::A));
  EXPECT_FLOAT_EQ(in.padStick().length(), 0);
}

// Here SDL itself announces the pads, so this covers the device events and the opening of the pad,
// which the test above bypasses by calling padAdded().
TEST(InputPad, AVirtualSdlPadOpensOnArrivalAndAWaitingOneTakesOverWhenItLeaves) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  Input in;
  // One frame of input. beginFrame() must come first so that edges from this batch of events are
  // still visible after the call, and SDL_JoystickUpdate() turns changes of the virtual pads into
  // queued events.
  const auto pump = [&] {
    in.beginFrame();
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) engine::feedSdlEvent(in, e, {1, 1}, {1, 1});
  };
  const int device = SDL_JoystickAttachVirtual(
      SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  pump();
  ASSERT_TRUE(in.padPresent());
  // SDL finds a joystick by instance id only when it has been opened, so a non-null result shows
  // that handling the arrival event opened it.
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(stick, nullptr) << "opened by the arrival";
  // -16384 is half of the negative range, hence -0.5. The virtual axis and button reach Input only
  // at the next pump().
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -16384);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  pump();
  EXPECT_NEAR(in.padStick().x, -0.5f, 0.01f);
  EXPECT_TRUE(in.padPressed(PadButton::A));
  // A second pad waits while the first plays, and takes over when it goes.
  const int second = SDL_JoystickAttachVirtual(
      SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(second, 0) << SDL_GetError();
  // The instance id is read now because it stays with the device, whereas the index shifts once
  // the first pad is detached.
  const SDL_JoystickID secondId = SDL_JoystickGetDeviceInstanceID(second);
  pump();
  EXPECT_FALSE(in.isPad(secondId));
  SDL_JoystickDetachVirtual(device);
  // One pump carries the whole handover: the departure of the first pad releases A, and the
  // waiting pad is put in play.
  pump();
  EXPECT_FALSE(in.padHeld(PadButton::A)) << "the first pad's A let go";
  EXPECT_TRUE(in.isPad(secondId));
  SDL_JoystickDetachVirtual(0);  // the second, now first in SDL's list
  pump();
  EXPECT_FALSE(in.padPresent());
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

/// Counts what a world component sees of the pointer during update.
class PointerProbe : public engine::Component {
 public:
  // A component gets update() only after opting in to that hook.
  PointerProbe() { useHooks(engine::kHookUpdate); }
  void update() override {
    PointerState p = world().input().pointer();
    // The flags are added as 0 or 1, so each total is the number of frames in which that flag was
    // set.
    downs += p.down;
    ups += p.up;
    heldFrames += p.held;
  }
  int downs = 0, ups = 0, heldFrames = 0;
};

// A world with one probe and a UI button over (0, 0) to (200, 200). `clicks` shows what the UI
// took and the probe shows what was passed on to the world.
class InputRouting : public enginetest::UiFixture, public ::testing::Test {
 protected:
  InputRouting() {
    probe = &world.create("Bow").addComponent<PointerProbe>();
    auto& b = node("Pause", {0, 0, 200, 200}).addComponent<engine::Button>();
    b.onClick = [this] { ++clicks; };
    world.step(1.f / 60);  // starts the probe
  }
  // A press, a short drag of 5 units and a release. The drag is small enough for a button under
  // `at` to still count it as a click.
  void gesture(Vec2 at) {
    down(at);
    move(at + Vec2{5, 5});
    up(at + Vec2{5, 5});
  }
  PointerProbe* probe;
  int clicks = 0;
};

// A press taken by the button takes the whole gesture with it, so the probe sees neither the hold
// nor the release.
TEST_F(InputRouting, PressOnAButtonNeverReachesTheWorld) {
  gesture({100, 100});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(probe->downs, 0);
  EXPECT_EQ(probe->heldFrames, 0);
  EXPECT_EQ(probe->ups, 0);
}

TEST_F(InputRouting, PressOnEmptySpaceGoesToTheWorld) {
  gesture({1000, 600});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(probe->downs, 1);
  // Held in the press and move frames but not in the release frame, hence 2.
  EXPECT_EQ(probe->heldFrames, 2);
  EXPECT_EQ(probe->ups, 1);
}

// Where the press lands decides who gets the gesture. The release is over the button, yet the
// button saw no press, so it does not click and the world gets its `up`.
TEST_F(InputRouting, DraggingOntoTheUiStaysWithTheWorld) {
  down({1000, 600});
  move({100, 100});
  up({100, 100});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(probe->ups, 1);
}

// `build` adds elements to the running fixture, and `blocks` says whether the press should then be
// kept from the world.
struct BlockerCase {
  const char* name;
  std::function<void(enginetest::UiFixture&)> build;  // something under (1000, 600)
  bool blocks;
};

// InputRouting is already a gtest Test, so the parameter comes in through WithParamInterface,
// which adds no second Test base.
class InputBlockers : public InputRouting, public ::testing::WithParamInterface<BlockerCase> {};

// The elements lie away from the fixture's own button, so only the one just built can keep the
// press from the probe.
TEST_P(InputBlockers, WhatTakesThePress) {
  GetParam().build(*this);
  gesture({1000, 600});
  EXPECT_EQ(probe->downs, GetParam().blocks ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    InputBlockerElements, InputBlockers,
    ::testing::Values(
        BlockerCase{"raycastImage",
                    [](auto& f) {
                      // `f` has a deduced type here, so the `template` keyword is needed for the
                      // compiler to read addComponent<...> as a template call.
                      f.node("Panel", {900, 500, 300, 300})
                          .template addComponent<engine::Image>()
                          .raycastTarget = true;
                    },
                    true},
        BlockerCase{"plainImage",
                    [](auto& f) {
                      // It covers the whole canvas but leaves raycastTarget at its default, so a
                      // full-screen backdrop does not swallow presses meant for the world.
                      f.node("Sky", {0, 0, 1920, 1080}).template addComponent<engine::Image>();
                    },
                    false},
        BlockerCase{
            "text",
            [](auto& f) {
              f.node("Label", {900, 500, 300, 300}).template addComponent<engine::Text>().text =
                  "Hi";
            },
            false},
        BlockerCase{
            "buttonUnderAPassThroughGroup",
            [](auto& f) {
              auto& g = f.node("Hint", {0, 0, 1920, 1080});
              // The setting reaches down to the children: the button below would block by itself,
              // but its group lets the press through.
              g.template addComponent<engine::CanvasGroup>().blocksRaycasts = false;
              f.node("Ok", {900, 500, 300, 300}, &g).template addComponent<engine::Button>();
            },
            false},
        BlockerCase{"hiddenButton",
                    [](auto& f) {
                      // addComponent() returns the component, so the chain goes back to its object
                      // to switch that off. A hidden button must not take presses.
                      f.node("Ok", {900, 500, 300, 300})
                          .template addComponent<engine::Button>()
                          .gameObject()
                          .setActive(false);
                    },
                    false},
        BlockerCase{
            "sliderOnSecondCanvas",
            [](auto& f) {
              auto& c = f.world.create("Popup");
              // The slider sits on a canvas of its own, which shows that routing looks beyond the
              // fixture's first canvas.
              c.template addComponent<engine::Canvas>().sortOrder = 3;
              f.node("Volume", {900, 500, 300, 300}, &c).template addComponent<engine::Slider>();
            },
            true}),
    [](const auto& info) { return std::string(info.param.name); });

// The events are routed one by one, not as a merged state for the frame. The first press and
// release go to the button, the second press to the world, which therefore sees `down` and `held`
// but no `up`.
TEST_F(InputRouting, ButtonTapAndWorldPressInOneFrame) {
  frame([](Input& in) {
    in.mouseDown({100, 100});
    in.mouseUp({100, 100});
    in.mouseDown({1000, 600});
  });
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(probe->ups, 0) << "the release belonged to the button";
  EXPECT_EQ(probe->heldFrames, 1);
}

TEST_F(InputRouting, CanvasScaleMapsPixelsToTheButton) {
  world.input().setScreenSize({960, 540});  // half size: the button covers 0..100 pixels
  // At half scale, pixel 150 is canvas unit 300, outside the button that ends at 200. Pixel 50
  // below is unit 100 and hits it.
  gesture({150, 150});
  EXPECT_EQ(clicks, 0);
  gesture({50, 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputRouting, WorldPositionThroughTheActiveCamera) {
  auto& cam = world.create("Camera").addComponent<engine::Camera>();
  cam.gameObject().setPosition({10, 0, -10});
  // The middle of a 1920x1080 screen maps to the camera's own position, so the result is (10, 0).
  down({960, 540});
  Vec2 w = world.input().pointerWorldPosition();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.y, 0, 1e-4);
  move({0, 0});
  w = world.input().pointerWorldPosition();
  // The view reaches 5 units up from its centre and 5 * 16 / 9, about 8.89, to the side. The left
  // edge is thus at about 1.11. Pixel y grows downwards and world y upwards, so the top row is +5.
  EXPECT_NEAR(w.x, 10 - 5 * 16.f / 9.f, 1e-3);
  EXPECT_NEAR(w.y, 5, 1e-4);
}

}  // namespace
