// The headless play both modes' fixtures are made of: the save, the state, the mode, the
// roster and the template list in one world, a camera and a UI controller; frames are stepped
// by hand and touches go through the engine's input as a player's would.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "core/dont_destroy_onload.h"
#include "core/mode.h"
#include "core/prefaps_list.h"
#include "core/save_game.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_input.h"
#include "heroes/hero_controller.h"
#include "ui/field_labels.h"
#include "ui/screen_ui.h"
#include "ui/ui_controller.h"

namespace archery::testing {

class PlayFixture : public ::testing::Test {
 protected:
  using GameObject = engine::GameObject;
  using Vec2 = engine::Vec2;
  using Vec3 = engine::Vec3;

  static constexpr float kFrame = 1.f / 60.f;

  ~PlayFixture() override { world.clear(); }

  /// The save, the state, the mode, the roster and the template list, with the game's random
  /// draws seeded by `seed`.
  void setUpPlay(uint32_t seed) {
    engine::setVerbose(false);
    engine::random().seed(seed);
    world.setSettings(store.get());
    world.create("Save").addComponent<core::SaveGame>(*store);
    world.create("State").addComponent<core::DontDestroyOnload>();
    world.create("Mode").addComponent<core::Mode>();
    world.create("Heroes").addComponent<heroes::HeroController>();
    prefabs = &world.create("Prefabs").addComponent<core::PrefapsList>();
  }
  /// The camera, 32 units above and below `centre`.
  void addCamera(Vec2 centre) {
    GameObject& cam = world.create("Camera");
    cam.transform().localPosition = {centre.x, centre.y, 0};
    cam.addComponent<engine::Camera>().halfHeight = 32;
  }
  /// "UI" with the screen's UI parts.
  GameObject& addUi() {
    GameObject& o = world.create("UI");
    const ::ui::ScreenUi parts = ::ui::addScreenUi(o);
    ui = &parts.controller;
    labels = &parts.labels;
    return o;
  }
  /// `coins` hidden dropped coins in the template list's pool.
  void addCoinPool(int coins) {
    GameObject& pool = world.create("CoinPool");
    for (int i = 0; i < coins; ++i) world.create("Coin", &pool).setActive(false);
    prefabs->coinEnemyPool = pool.handle();
  }

  core::SaveGame& save() { return *core::SaveGame::instance; }

  /// One frame as the host runs it: input first, the UI takes its presses, then the world.
  void frame() {
    step([this](engine::Input& in) {
      if (pending_) pending_(in);
      pending_ = nullptr;
    });
  }
  /// One frame as frame() runs it, with `events` standing for the frame's input.
  void step(const std::function<void(engine::Input&)>& events) {
    world.input().beginFrame();
    events(world.input());
    engine::dispatchUiInput(world);
    world.step(kFrame);
    world.endFrame();
  }
  void seconds(float s) {
    for (float t = 0; t < s - 1e-4f; t += kFrame) frame();
  }

  // Touches: world points through the camera, as a finger would press.
  Vec2 screen(Vec2 worldPoint) { return engine::Camera::active(world)->worldToScreen(worldPoint); }
  void press(Vec2 at) {
    pending_ = [this, at](engine::Input& in) { in.mouseDown(screen(at)); };
    frame();
  }
  void moveTo(Vec2 at) {
    pending_ = [this, at](engine::Input& in) { in.mouseMove(screen(at)); };
    frame();
  }
  void release(Vec2 at) {
    pending_ = [this, at](engine::Input& in) { in.mouseUp(screen(at)); };
    frame();
  }
  /// Presses at `from`, moves to `to` over `steps` frames, releases.
  void drag(Vec2 from, Vec2 to, int steps) {
    press(from);
    for (int i = 1; i <= steps; ++i)
      moveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    release(to);
  }

  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
  engine::World world;
  core::PrefapsList* prefabs = nullptr;
  ::ui::UIController* ui = nullptr;
  ::ui::FieldLabels* labels = nullptr;

 private:
  std::function<void(engine::Input&)> pending_;
};

}  // namespace archery::testing
