// The whole rewarded path on the real Campaign screen: the house server's creatives, the real
// adapters, the ads facade and the bridge. Double gold is paid only for a video watched to its
// end; one closed early pays nothing and leaves the button to try again.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/autoplay.h"
#include "campaign/archer_bot.h"
#include "campaign/campaign_controller.h"
#include "campaign/enemy_campaign.h"
#include "core/save_game.h"
#include "engine/net/http_client.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"
#include "services/admob_controller.h"
#include "services/ads_controller.h"
#include "services/bridge_controller.h"
#include "services/house/house_ad_overlay.h"
#include "services/house/house_catalog.h"
#include "services/house/house_sdk_factory.h"
#include "services/service_controller.h"
#include "services/service_settings.h"
#include "services/service_tree.h"
#include "tests/screens/field_strike.h"
#include "tests/screens/screen_fixture.h"
#include "tests/services/house_fixture.h"
#include "ui/ui_controller.h"

namespace {

using housetest::RunningHouse;
using Veldra::House::HouseAdOverlay;

constexpr const char* kConfig = R"({
  "timeIntersitialNext": 90, "timeIntersitialReplay": 90, "firstTime": 0,
  "countries": [{"code": "global", "banner": "FAN-ADMOB", "inter": "ADMOB",
                 "reward": "UNITY-ADMOB", "native": "ADMOB"}]})";

class HouseFlow : public screentest::ScreenFixture {
 protected:
  void SetUp() override {
    Veldra::House::houseCatalog().reset();
    Veldra::Services::ServiceSettings s;
    s.useHouseServer(house.base());
    Veldra::Services::setServiceSettings(s);
    pastTutorials();
    tree = Veldra::Services::createServices(world, Veldra::House::houseSdkFactory(world));
  }
  /// The game on `screen`, the house configuration applied.
  void start(const std::string& screen) {
    open(screen);
    runUntil(screen, 120);
    ASSERT_TRUE(tree.services->applyConfig(kConfig));
  }
  void TearDown() override {
    world.clear();
    Veldra::House::houseCatalog().reset();
    Veldra::Services::setServiceSettings({});
  }

  /// Frames with the HTTP client stepped, until `done` (at most 10 s of real time).
  bool netUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine::http().step();
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void winBattle(campaign::CampaignController& battle) {
    for (int i = 0; i < 600 && !battle.isGameOver; ++i) {
      screentest::strikeDownEnemies(world, battle);
      seconds(0.5f);
    }
    ASSERT_TRUE(battle.isGameOver);
  }
  int coins() { return core::SaveGame::instance->getKey("Coin", 0); }

  /// Every control on screen that the banner strip overlaps, by name.
  std::vector<std::string> controlsUnderTheBanner() {
    const engine::Vec2 canvas = engine::CanvasScale::fit(world.input().screenSize()).size;
    const engine::GameObject* strip = obj(HouseAdOverlay::in(world).banner());
    if (!strip) return {"(no banner)"};
    const engine::Rect b = *engine::uiRect(*strip, canvas);
    std::vector<std::string> covered;
    engine::walkUi(world, canvas, [&](const engine::UiNode& n) {
      if (!n.object->getComponent<engine::Button>()) return;
      for (const engine::GameObject* up = n.object; up; up = up->parent())
        if (up == strip) return;
      const engine::Rect& r = n.rect;
      if (r.x < b.x + b.w && b.x < r.x + r.w && r.y < b.y + b.h && b.y < r.y + r.h)
        covered.push_back(n.object->name());
    });
    return covered;
  }

  RunningHouse house;
  Veldra::Services::ServiceTree tree;
};

TEST_F(HouseFlow, DoubleGoldIsPaidOnlyForAVideoWatchedToItsEnd) {
  start("Campaign");
  ASSERT_TRUE(netUntil([&] { return tree.admob->IsRewardedReady(); })) << "the house video arrives";
  auto* battle = campaign::CampaignController::instance;
  seconds(3);
  winBattle(*battle);
  const engine::ObjectHandle panel = ui::UIController::instance->winPanel;
  for (int f = 0; f < 180 && !obj(panel)->activeSelf(); ++f) frame();
  ASSERT_TRUE(obj(panel)->activeSelf());
  seconds(3);  // the win's own coins fly in
  HouseAdOverlay& overlay = HouseAdOverlay::in(world);
  EXPECT_FALSE(overlay.busy()) << "no video plays unasked";
  // The banner, up as it is after the menu asked for it, leaves the result's buttons free.
  tree.bridge->ShowBannerAd();
  ASSERT_TRUE(netUntil([&] { return overlay.bannerShown(); }));
  EXPECT_EQ(controlsUnderTheBanner(), std::vector<std::string>{});

  // Left after 4 s: nothing paid.
  const int before = coins();
  tapObject(obj(panel)->findDeep("DoubleGold"));
  ASSERT_TRUE(overlay.busy()) << "the press plays the house video";
  seconds(4);
  tapObject(obj(overlay.closeButton()));
  seconds(3);
  EXPECT_FALSE(overlay.busy());
  EXPECT_EQ(coins(), before);

  // The next video loads from what is already here; watched through, it pays once.
  ASSERT_TRUE(netUntil([&] { return tree.admob->IsRewardedReady(); }));
  tapObject(obj(panel)->findDeep("DoubleGold"));
  ASSERT_TRUE(overlay.busy());
  seconds(10.2f);
  EXPECT_EQ(overlay.closeCaption(), "Collect");
  EXPECT_EQ(coins(), before) << "paid on closing, not before";
  tapObject(obj(overlay.closeButton()));
  seconds(4);
  EXPECT_GT(battle->gold, 0);
  EXPECT_EQ(coins(), before + battle->gold);
}

TEST_F(HouseFlow, AnInterstitialThroughItsAdapterWaitsForItsCloseButton) {
  start("Campaign");
  ASSERT_TRUE(netUntil([&] { return tree.admob->IsInterReady(); }));
  int closed = 0;
  ASSERT_TRUE(tree.admob->ShowIntersitial([&closed] { ++closed; }));
  HouseAdOverlay& overlay = HouseAdOverlay::in(world);
  ASSERT_TRUE(overlay.busy());
  EXPECT_FALSE(tree.admob->IsInterReady()) << "shown, so no longer ready";
  seconds(4.5f);
  EXPECT_FALSE(obj(overlay.closeButton())->activeInHierarchy());
  seconds(0.7f);
  tapObject(obj(overlay.closeButton()));
  frame();
  EXPECT_EQ(closed, 1);
  // The adapter asks for the next one at once; its pictures are already here.
  ASSERT_TRUE(netUntil([&] { return tree.admob->IsInterReady(); }));
  seconds(2);
  EXPECT_EQ(closed, 1);
}

TEST_F(HouseFlow, TheBuiltInPlayerWatchesAnInterstitialToItsEndThenClosesIt) {
  start("Campaign");
  ASSERT_TRUE(netUntil([&] { return tree.admob->IsInterReady(); }));
  int closed = 0;
  ASSERT_TRUE(tree.admob->ShowIntersitial([&closed] { ++closed; }));
  auto& bot = world.create("Autoplay").addComponent<app::Autoplay>();
  const auto play = [&bot](engine::Input& in) { bot.feed(in); };
  for (int i = 0; i < 270; ++i) frame(play);  // 4.5 s of its 5 s countdown
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(HouseAdOverlay::in(world).busy()) << "nothing it pressed got through the panel";
  for (int i = 0; i < 120 && closed == 0; ++i) frame(play);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(HouseAdOverlay::in(world).busy());
}

TEST_F(HouseFlow, TheMenuAsksForTheBannerOnceTheConfigurationNamesItsNetworks) {
  open("Menu");
  runUntil("Menu", 120);
  seconds(6);
  HouseAdOverlay& overlay = HouseAdOverlay::in(world);
  EXPECT_FALSE(overlay.bannerShown()) << "no networks named yet";
  ASSERT_TRUE(tree.services->applyConfig(kConfig));
  // The menu's next ask loads it; the facade's next try shows it.
  ASSERT_TRUE(netUntil([&] { return overlay.bannerShown(); }));
  EXPECT_TRUE(tree.ads->isBannerShowed);
  EXPECT_TRUE(world.get(overlay.banner())->activeInHierarchy());
  EXPECT_EQ(controlsUnderTheBanner(), std::vector<std::string>{});
}

}  // namespace
