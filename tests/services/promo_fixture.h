// Cross-promotion in a world of its own: the service alone, or with the house server on a
// free loopback port; frames step game time by hand and pump the game's HTTP client.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/dont_destroy_onload.h"
#include "engine/log.h"
#include "engine/net/cache_folder.h"
#include "engine/net/http_client.h"
#include "engine/object/game_object.h"
#include "engine/render/image_cache.h"
#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "services/cross_promotion_controller.h"
#include "tests/house_server/running_house.h"
#include "tools/house_server/house_server.h"

namespace promotest {

using Veldra::CrossPromotion::CrossPromotionController;

using housetest::RunningHouse;

class PromoTest : public testing::Test {
 protected:
  static constexpr float kFrame = 0.05f;

  PromoTest() {
    engine::setVerbose(false);
    world.setSettings(store.get());
    cache = std::filesystem::temp_directory_path() /
            ("bowrider-promo-test-" + std::to_string(::getpid()) + "-" +
             testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(cache);
    engine::setCacheFolder(cache);
    promo = &world.create("CrossPromotionController").addComponent<CrossPromotionController>();
  }
  ~PromoTest() override {
    world.clear();
    engine::setCacheFolder(std::nullopt);
    std::filesystem::remove_all(cache);
    engine::setVerbose(true);
  }

  void frame(float dt = kFrame) {
    // As the host's frame: decoded pictures first, then finished downloads.
    engine::images().update();
    engine::http().step();
    world.step(dt);
    world.endFrame();
  }
  void seconds(float s) {
    const double end = world.clock().time() + s - 1e-6;
    while (world.clock().time() < end) frame();
  }
  /// Frames (with a little real time for the server) until `done` or 10 s of wall time.
  bool frameUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) {
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  bool downloadsSettled() {
    return frameUntil([] { return engine::http().pending() == 0; });
  }

  /// SetUrl as a configuration would call it, every placement on.
  void setUrls(const std::string& icon, const std::string& banner, const std::string& start,
               const std::string& end, int enable = 1, const std::string& quick = "") {
    promo->SetUrl(icon, banner, start, end, "com.norvane.skyarchers", "1000000001", 1, 1, 1, 1, 1,
                  1, enable, quick);
  }

  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
  engine::World world;
  std::filesystem::path cache;
  CrossPromotionController* promo = nullptr;
};

}  // namespace promotest
