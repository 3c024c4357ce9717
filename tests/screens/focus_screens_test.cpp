// The real screens played without a pointer: Menu, the level map, a battle's pause and back,
// by keys alone and by a virtual SDL game pad alone.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/dont_destroy_onload.h"
#include "engine/input/sdl_input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_focus.h"
#include "tests/screens/screen_fixture.h"
#include "ui/menu_controller.h"
#include "ui/ui_controller.h"

namespace {

using engine::Key;

// Each test starts on Menu with no focus shown. Input goes in one press at a time, and some time
// passes after each press, so checks read the world only once its panels have settled.
class FocusScreens : public screentest::ScreenFixture {
 protected:
  void SetUp() override {
    pastTutorials();
    // The stored value counts from zero while the buttons count from one: 3 makes Level_4 the
    // map's default, and pressing Level_3 later starts level 2.
    store->setInt("LevelCampaign", 3);  // levels 1 to 4 open, 4 the next to play
    open("Menu");
    runUntil("Menu");
    seconds(1.2f);
  }
  /// The name of the button with the focus frame; empty when none shows.
  std::string focused() {
    engine::Button* b = engine::shownFocus(world);
    return b ? b->gameObject().name() : "";
  }
  // The handle is resolved on each call, so a panel that is gone counts as hidden, as does one
  // under an inactive parent.
  bool shown(engine::ObjectHandle h) { return obj(h) && obj(h)->activeInHierarchy(); }
  /// One press and release, then time for panels to grow in or out.
  void press(const std::function<void(engine::Input&)>& down,
             const std::function<void(engine::Input&)>& up, float settle = 0.6f) {
    // Down and up go into separate frames, so the game gets an update with the key held before it
    // sees the release.
    frame(down);
    frame(up);
    seconds(settle);
  }
  void key(Key k, float settle = 0.6f) {
    press([k](engine::Input& in) { in.keyDown(k); }, [k](engine::Input& in) { in.keyUp(k); },
          settle);
  }
};

TEST_F(FocusScreens, KeysAloneGoFromTheMenuToALevelAndBack) {
  key(Key::Down);
  EXPECT_EQ(focused(), "PlayButton") << "the first key shows the focus on the menu's default";
  key(Key::Return);
  ui::MenuController* menu = ui::MenuController::instance;
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(shown(menu->campaignPanel));
  EXPECT_EQ(focused(), "Level_4") << "the map opens on the level to play next";

  key(Key::Escape);
  EXPECT_FALSE(shown(menu->campaignPanel)) << "back closes the map";
  EXPECT_EQ(focused(), "PlayButton") << "the focus goes back to what opened it";
  // Space presses the focused button as Return did above, so both keys are covered.
  key(Key::Space);
  ASSERT_TRUE(shown(menu->campaignPanel));

  key(Key::Left);
  EXPECT_EQ(focused(), "Level_3");
  key(Key::Return);
  runUntil("Campaign");
  EXPECT_EQ(core::DontDestroyOnload::instance->level, 2);
  seconds(3);  // the intro

  ui::UIController* ui = ui::UIController::instance;
  ASSERT_NE(ui, nullptr);
  key(Key::Left);
  EXPECT_EQ(focused(), "") << "in battle the arrows aim: no focus on the HUD";
  key(Key::Escape);
  ASSERT_TRUE(shown(ui->pausePanel));
  // The world's clock stands still from here, yet the focus and the next Escape still have to
  // work.
  EXPECT_EQ(world.clock().timeScale(), 0);
  EXPECT_EQ(focused(), "Resume");
  key(Key::Escape);
  EXPECT_FALSE(shown(ui->pausePanel)) << "back again plays on";
  EXPECT_EQ(world.clock().timeScale(), 1);

  key(Key::Escape);
  ASSERT_TRUE(shown(ui->pausePanel));
  key(Key::Left);
  EXPECT_EQ(focused(), "Menu");
  // Pressed while the battle is paused, so the change of screen has to start from a time scale of
  // 0.
  key(Key::Return);
  runUntil("Menu");
}

/// The same walk by a virtual SDL game pad, its events read from SDL's queue as the host does.
class PadScreens : public FocusScreens {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // The last argument gives the pad no hats, so its d-pad works through the button numbers.
    device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device_, 0) << SDL_GetError();
    FocusScreens::SetUp();
    // Attaching the pad queues a device event. This frame hands it to the input, which has to open
    // the pad: SDL finds a joystick by instance id only once it is open, and the next lines rely
    // on that.
    frame(pump());
    ASSERT_TRUE(world.input().padPresent());
    stick_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_));
    ASSERT_NE(stick_, nullptr);
  }
  // Runs even when SetUp stopped at a failed assertion, hence the check on device_. The queue is
  // emptied after the detach, so no event of this pad reaches the next test.
  void TearDown() override {
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    FocusScreens::TearDown();
  }
  std::function<void(engine::Input&)> pump() {
    return [](engine::Input& in) {
      // Setting a virtual button or axis only stores its state; this update turns the change into
      // events for the loop below.
      SDL_JoystickUpdate();
      SDL_Event e;
      while (SDL_PollEvent(&e)) engine::feedSdlEvent(in, e, {1920, 1080}, {1920, 1080});
    };
  }
  void button(SDL_GameControllerButton b, float settle = 0.6f) {
    SDL_JoystickSetVirtualButton(stick_, b, 1);
    frame(pump());
    SDL_JoystickSetVirtualButton(stick_, b, 0);
    frame(pump());
    seconds(settle);
  }

  int device_ = -1;
  SDL_Joystick* stick_ = nullptr;
};

TEST_F(PadScreens, APadAloneGoesFromTheMenuToALevelAndBack) {
  // The first A only brings up the focus; the second presses PlayButton.
  button(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(focused(), "PlayButton");
  button(SDL_CONTROLLER_BUTTON_A);
  ui::MenuController* menu = ui::MenuController::instance;
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(shown(menu->campaignPanel));
  button(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(shown(menu->campaignPanel));
  button(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(shown(menu->campaignPanel));

  // The stick moves the focus one button a push.
  SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTX, -32767);
  // Ten frames at full left still count as one push: a step in each frame would run from Level_4
  // well past Level_3.
  for (int i = 0; i < 10; ++i) frame(pump());
  SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTX, 0);
  frame(pump());
  EXPECT_EQ(focused(), "Level_3");
  button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(focused(), "Level_2");
  button(SDL_CONTROLLER_BUTTON_A);
  runUntil("Campaign");
  EXPECT_EQ(core::DontDestroyOnload::instance->level, 1);
  seconds(3);

  ui::UIController* ui = ui::UIController::instance;
  ASSERT_NE(ui, nullptr);
  button(SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(shown(ui->pausePanel));
  EXPECT_EQ(focused(), "Resume");
  button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  button(SDL_CONTROLLER_BUTTON_A);
  runUntil("Menu");
}

}  // namespace
