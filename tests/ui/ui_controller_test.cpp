// The screen's frame: the development keys, and effects that stay quiet while the game is
// paused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/static_var.h"
#include "tests/ui/ui_fixture.h"

namespace uitest {
namespace {

// R and P are development keys: a player's keyboard must not throw them into a battle.
TEST_F(ScreenChange, DevelopmentKeysActOnlyWhenAskedFor) {
  const auto press = [this](engine::Key key) {
    world.input().beginFrame();
    world.input().keyDown(key);
    world.step(kFrame);
    world.endFrame();
    world.input().beginFrame();
    world.input().keyUp(key);
    world.step(kFrame);
    world.endFrame();
  };
  for (const bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "--dev" : "a player's game");
    ui::UIController::setDevelopmentKeys(dev);
    built.clear();
    press(engine::Key::P);
    EXPECT_EQ(world.clock().timeScale(), dev ? 0 : 1);
    press(engine::Key::P);
    EXPECT_EQ(world.clock().timeScale(), 1);
    press(engine::Key::R);
    seconds(1);
    EXPECT_EQ(built, dev ? std::vector<std::string>{"Campaign"} : std::vector<std::string>{});
  }
  ui::UIController::setDevelopmentKeys(false);
}

TEST_F(UiScreen, EffectsAreSilentWhilePaused) {
  engine::SilentAudioBackend* silent = engine::audio().silent();
  ASSERT_NE(silent, nullptr);
  // Sounds are compared with this count, not with 0, so anything started before this point does
  // not matter.
  const size_t before = silent->started().size();
  ui->pause(true);
  ui->onMusic(3);
  EXPECT_EQ(silent->started().size(), before);
  ui->pause(false);
  ui->onMusic(3);
  ASSERT_EQ(silent->started().size(), before + 1);
  EXPECT_EQ(silent->started().back(), core::StaticVar::keyMusic[3]);
  save().setKey(1, "Sound");  // effects switched off
  ui->onMusic(3);
  EXPECT_EQ(silent->started().size(), before + 1);
}

}  // namespace
}  // namespace uitest
