// The sandbox's sound panel: it slides in, plays the battle track, and its toggles switch the
// music and effects through the sound controller, with their "off" marks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/save_game.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/random.h"
#include "engine/store/settings_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "screens/screen_registry.h"
#include "ui/sound_controller.h"

namespace {

// Runs the Sandbox screen on a silent audio backend and an in-memory store, so a test can read
// which clips are sounding and which settings were written.
class SandboxSound : public testing::Test {
 protected:
  void SetUp() override {
    engine::setVerbose(false);
    engine::random().seed(5);
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    // The audio system takes ownership; this plain pointer is good until TearDown sets another
    // backend.
    silent = backend.get();
    engine::audio().setBackend(std::move(backend));
    world.setSettings(store.get());
    engine::GameObject& save = world.create("SaveGame");
    // Without this the save object would go when the Sandbox screen loads.
    save.keepAcrossScreens();
    save.addComponent<core::SaveGame>(*store);
    screens::registerScreens(world, "Sandbox");
    ASSERT_TRUE(world.screens().loadNow("Sandbox"));
    frames(60);  // the panel is in place after 0.9 s
  }
  // The world goes first, while its sounds still have a backend; `silent` must not be used after
  // that.
  void TearDown() override {
    world.clear();
    engine::audio().setBackend(nullptr);
  }
  // A press goes down in the first frame and up in the second, so a whole tap needs `n` of at
  // least 2.
  void frames(int n, bool press = false, engine::Vec2 at = {}) {
    for (int i = 0; i < n; ++i) {
      world.input().beginFrame();
      if (press && i == 0) world.input().mouseDown(at);
      if (press && i == 1) world.input().mouseUp(at);
      engine::dispatchUiInput(world);
      world.step(1 / 60.f);
      engine::audio().update(1 / 60.f);
      world.endFrame();
    }
  }
  bool sounding(const std::string& clip) const {
    for (const auto& v : silent->voices())
      if (v.clip == clip) return true;
    return false;
  }
  bool offMark(const char* toggle) const {
    return world.find("Settings")->find(std::string("Rows/") + toggle + "/Off")->activeSelf();
  }

  // Declared before the world and so destroyed after it, since the world and SaveGame both use the
  // store.
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
  engine::World world;
  engine::SilentAudioBackend* silent = nullptr;
};

TEST_F(SandboxSound, ThePanelSlidesInAndTheBattleTrackPlays) {
  auto* rect = world.find("Settings")->getComponent<engine::RectTransform>();
  // At rest the panel sits 40 px in from its anchor, the same offset the tap points below are
  // worked out from.
  EXPECT_EQ(rect->anchoredPosition, (engine::Vec2{-40, 0}));
  EXPECT_TRUE(sounding("InGame"));
  EXPECT_FALSE(sounding("BG"));
  for (const char* t : {"Music", "Effects", "Vibration"}) EXPECT_FALSE(offMark(t)) << t;
}

TEST_F(SandboxSound, TheTogglesSwitchMusicAndEffects) {
  // The panel's right edge is 40 px in from the canvas edge, its rows 150 px apart.
  const engine::Vec2 music{1920 - 40 - 115, 540 - 115};
  // The points come to (1765, 425) for music and (1765, 575) for effects, as y grows downwards.
  const engine::Vec2 effects{music.x, music.y + 150};
  frames(2, true, music);
  // The stored setting is reversed: 1 means off and 0 means on.
  EXPECT_EQ(store->getInt("Music"), 1);
  EXPECT_FALSE(sounding("InGame"));
  EXPECT_TRUE(offMark("Music"));
  frames(2, true, music);
  EXPECT_EQ(store->getInt("Music"), 0);
  EXPECT_TRUE(sounding("InGame"));
  EXPECT_FALSE(offMark("Music"));

  frames(2, true, effects);
  EXPECT_EQ(store->getInt("Sound"), 1);
  EXPECT_TRUE(offMark("Effects"));
  // With effects off, the controller has to answer false when asked to play.
  EXPECT_FALSE(ui::SoundController::instance->turnOnMusic(16));
}

}  // namespace
