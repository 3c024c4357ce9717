// The services' tree in a world of its own, each network over a scripted SDK; game time is
// stepped by hand, so every wait is frames of a fixed length.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/store/settings_store.h"
#include "services/admob_controller.h"
#include "services/ads_controller.h"
#include "services/applovin_controller.h"
#include "services/bridge_controller.h"
#include "services/fan_controller.h"
#include "services/reachability.h"
#include "services/scripted_ad_sdk.h"
#include "services/service_controller.h"
#include "services/service_tree.h"
#include "services/unity_ads_controller.h"

namespace servicestest {

using Veldra::AdsNetwork::AdFormat;
using Veldra::AdsNetwork::ScriptedAdSdk;
using Veldra::AdsNetwork::ShowEnd;
using Veldra::Services::AdType;
using Script = ScriptedAdSdk::Script;

/// A configuration with the given lists for every country and the given intervals.
inline std::string configWith(const std::string& banner, const std::string& inter,
                              const std::string& reward, int next = 90, int replay = 90,
                              int firstTime = 0) {
  return R"({"timeIntersitialNext":)" + std::to_string(next) + R"(,"timeIntersitialReplay":)" +
         std::to_string(replay) + R"(,"firstTime":)" + std::to_string(firstTime) +
         R"(,"countries":[{"code":"global","banner":")" + banner + R"(","inter":")" + inter +
         R"(","reward":")" + reward + R"(","native":"ADMOB"}]})";
}

class ServicesTest : public testing::Test {
 protected:
  /// A quarter second, the longest frame the clock takes: long runs stay cheap.
  static constexpr float kFrame = 0.25f;

  ServicesTest() {
    engine::setVerbose(false);
    world.setSettings(store.get());
    tree = Veldra::Services::createServices(world, [this](AdType type) {
      auto sdk = std::make_unique<ScriptedAdSdk>();
      scripts[type] = sdk->script();
      return sdk;
    });
  }
  ~ServicesTest() override {
    world.clear();
    Veldra::setReachability(nullptr);
    engine::setVerbose(true);
  }

  void frame(float dt = kFrame) {
    world.step(dt);
    world.endFrame();
  }
  /// Steps whole frames until game time reaches `t` (to within a frame).
  void until(double t) {
    while (world.clock().time() + 1e-6 < t) {
      const double left = t - world.clock().time();
      frame(static_cast<float>(left < kFrame ? left : kFrame));
    }
  }
  void seconds(float s) { until(world.clock().time() + s); }
  double now() const { return world.clock().time(); }

  Script& script(AdType type) { return *scripts.at(type); }
  Script& admob() { return script(AdType::Admob); }
  Veldra::Services::AdsController& ads() { return *tree.ads; }
  Veldra::Bridge::BridgeController& bridge() { return *tree.bridge; }
  Veldra::Services::ServiceController& services() { return *tree.services; }

  /// Applies `config` at the current time, with every network started (first frame run).
  void configure(const std::string& config) {
    if (world.clock().frameCount() == 0) frame();
    ASSERT_TRUE(services().applyConfig(config));
  }

  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
  engine::World world;
  Veldra::Services::ServiceTree tree;
  std::map<AdType, std::shared_ptr<Script>> scripts;
};

/// Counts the invocations of the events a request hands over.
struct Calls {
  int closed = 0;
  int rewarded = 0;
  Veldra::AdEvent onClosed() {
    return [this] { ++closed; };
  }
  Veldra::AdEvent onRewarded() {
    return [this] { ++rewarded; };
  }
};

}  // namespace servicestest
