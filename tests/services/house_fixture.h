// The house network against a house server on a free loopback port, in a world stepped by
// hand; the game's HTTP client is stepped with every frame, as the frame loop does.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/net/http_client.h"
#include "engine/render/image_cache.h"
#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_input.h"
#include "services/house/house_catalog.h"
#include "services/house/house_links.h"
#include "services/service_settings.h"
#include "tests/house_server/running_house.h"
#include "tools/house_server/house_server.h"
#include "ui/ui_point.h"

namespace housetest {

class HouseTest : public testing::Test {
 protected:
  static constexpr float kFrame = 1 / 60.f;

  HouseTest() {
    engine::setVerbose(false);
    world.setSettings(store.get());
    world.input().setScreenSize({1920, 1080});
    Veldra::House::houseCatalog().reset();
  }
  ~HouseTest() override {
    world.clear();
    Veldra::House::houseCatalog().reset();
    Veldra::House::setHouseLinkOpener(nullptr);
    Veldra::Services::setServiceSettings({});
    engine::setVerbose(true);
  }

  /// The services online, every host at `house`.
  void useHouse(const RunningHouse& house) {
    Veldra::Services::ServiceSettings s;
    s.useHouseServer(house.base());
    Veldra::Services::setServiceSettings(s);
  }

  void frame(std::function<void(engine::Input&)> feed = {}, float dt = kFrame) {
    engine::http().step();
    world.input().beginFrame();
    if (feed) feed(world.input());
    engine::dispatchUiInput(world);
    world.step(dt);
    world.endFrame();
  }
  /// Frames (and real time, for the server's replies) until `done`, for at most 10 s.
  bool frameUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  /// `s` seconds of frames, with no waiting in between.
  void seconds(float s) {
    for (float t = 0; t < s - 1e-4f; t += kFrame) frame();
  }
  /// Presses and releases on the middle of a shown UI object.
  void tap(engine::ObjectHandle h) {
    engine::GameObject* o = world.get(h);
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->activeInHierarchy()) << o->name();
    const engine::Vec2 at =
        engine::CanvasScale::fit(world.input().screenSize()).toPixels(ui::canvasCentre(*o));
    frame([at](engine::Input& in) { in.mouseDown(at); });
    frame([at](engine::Input& in) { in.mouseUp(at); });
  }

  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
  engine::World world;
};

}  // namespace housetest
