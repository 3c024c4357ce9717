// A whole game world with every screen registered, stepped by hand at 60 frames a second;
// touches go through the engine's input as a finger's would.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_input.h"
#include "screens/screen_registry.h"
#include "ui/ui_point.h"

namespace screentest {

class ScreenFixture : public testing::Test {
 protected:
  ScreenFixture() {
    engine::setVerbose(false);
    engine::random().seed(9);
    world.setSettings(store.get());
    world.input().setScreenSize({1920, 1080});
  }
  void TearDown() override { world.clear(); }

  /// A player past both tutorials (their flags all done, no finish marker, so the daily panel
  /// keeps to itself): no overlay covers what a test presses. Call before open().
  void pastTutorials() {
    std::string done = "1";
    for (int i = 1; i < 62; ++i) done += ",1";
    store->setText("Turtorial", done);
    store->setText("TurtorialUpgrades", done);
  }
  /// Starts the game at its loading screen, which goes on to `first`.
  void open(const std::string& first) {
    screens::registerScreens(world, first);
    ASSERT_TRUE(world.screens().loadNow("Loading"));
  }
  /// Runs frames until `screen` has finished loading, for at most `frames` frames.
  void runUntil(const std::string& screen, int frames = 240) {
    for (int i = 0; i < frames && world.screens().current() != screen; ++i) frame();
    ASSERT_EQ(world.screens().current(), screen);
  }
  void frame(std::function<void(engine::Input&)> feed = {}) {
    world.input().beginFrame();
    if (feed) feed(world.input());
    engine::dispatchUiInput(world);
    world.step(1 / 60.f);
    world.endFrame();
  }
  void seconds(float s) {
    for (float t = 0; t < s - 1e-4f; t += 1 / 60.f) frame();
  }
  engine::Vec2 pixels(engine::Vec2 canvasPoint) const {
    return engine::CanvasScale::fit(world.input().screenSize()).toPixels(canvasPoint);
  }
  /// Presses and releases on the middle of a shown UI object.
  void tapObject(engine::GameObject* o) {
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->activeInHierarchy()) << o->name();
    const engine::Vec2 at = pixels(ui::canvasCentre(*o));
    frame([at](engine::Input& in) { in.mouseDown(at); });
    frame([at](engine::Input& in) { in.mouseUp(at); });
  }
  engine::GameObject* obj(engine::ObjectHandle h) { return world.get(h); }
  /// `over` and `under` share a parent and `over` comes later, so it is drawn on top.
  bool drawnAbove(engine::ObjectHandle over, engine::ObjectHandle under) {
    engine::GameObject* a = obj(over);
    engine::GameObject* b = obj(under);
    if (!a || !b || !a->parent() || a->parent() != b->parent()) return false;
    const auto& siblings = a->parent()->children();
    return std::find(siblings.begin(), siblings.end(), a) >
           std::find(siblings.begin(), siblings.end(), b);
  }

  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
  engine::World world;
};

}  // namespace screentest
