// The promotion on the real screens: the battle loads its native ad when it starts and, when
// it ends, shows it beside the result and plays the end video 2.5 s later.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "campaign/archer_bot.h"
#include "campaign/campaign_controller.h"
#include "campaign/enemy_campaign.h"
#include "engine/ui/text.h"
#include "services/cross_promotion_controller.h"
#include "services/cross_promotion_controller_scene.h"
#include "services/scripted_ad_sdk.h"
#include "services/service_controller.h"
#include "services/service_tree.h"
#include "services/ui_native_ads.h"
#include "tests/screens/field_strike.h"
#include "tests/screens/screen_fixture.h"
#include "ui/ui_controller.h"

namespace {

using Veldra::AdsNetwork::ScriptedAdSdk;
using Veldra::CrossPromotion::CrossPromotionControllerScene;
using Veldra::CrossPromotion::PromoImage;
using Veldra::CrossPromotion::UINativeAds;
using Veldra::Services::AdType;

// The banner, inter and reward lists stay empty, so no network is listed for those formats and
// native ads are all this configuration offers.
constexpr const char* kConfig = R"({"timeIntersitialNext": 90, "timeIntersitialReplay": 90,
  "firstTime": 0, "enableCrossPromotion": 1,
  "countries": [{"code": "global", "banner": "", "inter": "", "reward": "", "native": "ADMOB"}]})";

class BattlePromotion : public screentest::ScreenFixture {
 protected:
  // The services join the world before the menu opens, so every screen opened afterwards runs with
  // them present. The asset fields are set after the configuration is applied.
  void SetUp() override {
    pastTutorials();
    // The factory is asked for an SDK by network type, and just the Admob script gets a title.
    // Reading "Sky Archers" in the header later therefore proves that the ad came through that
    // network.
    tree = Veldra::Services::createServices(world, [](AdType type) {
      auto sdk = std::make_unique<ScriptedAdSdk>();
      if (type == AdType::Admob) sdk->script()->native.title = "Sky Archers";
      return sdk;
    });
    open("Menu");
    runUntil("Menu", 240);
    ASSERT_TRUE(tree.services->applyConfig(kConfig));
    // As if the icon had come; the clip's address answers nothing, so its still shows.
    tree.promo->videoURLStartgame = tree.promo->videoURLEndgame = "http://127.0.0.1:9/clip.y4m";
    tree.promo->appIcon = PromoImage{"Sprites\\House\\NativeIcon", {128, 128}};
  }

  // Looks the view up by name and gives null when the canvas, the child or its component is
  // missing. It finds the battle's view, so call it after the Campaign screen is up.
  UINativeAds* resultView() {
    engine::GameObject* canvas = world.find("PanelCanvas");
    engine::GameObject* o = canvas ? canvas->findDeep("NativeAd0") : nullptr;
    return o ? o->getComponent<UINativeAds>() : nullptr;
  }

  Veldra::Services::ServiceTree tree;
};

TEST_F(BattlePromotion, TheResultShowsTheNativeAdAndThenTheEndVideo) {
  ui::UIController::instance->reset(1);
  runUntil("Campaign", 240);
  CrossPromotionControllerScene* scene = CrossPromotionControllerScene::instance;
  ASSERT_NE(scene, nullptr) << "the battle screen's own promotion";
  ASSERT_NE(scene->video, nullptr);
  UINativeAds* view = resultView();
  ASSERT_NE(view, nullptr);
  // Time for the scripted load to arrive while the battle is still running.
  seconds(3);
  EXPECT_TRUE(view->success) << "loaded when the battle started";
  // The first child is switched on and off while the view's own object stays, so "loaded" and
  // "visible" are checked separately.
  EXPECT_FALSE(view->gameObject().children().front()->activeSelf()) << "not shown in battle";

  auto* battle = campaign::CampaignController::instance;
  // At most 600 rounds of 0.5 s, or 300 s of play, so a battle that never ends fails the assertion
  // below instead of hanging.
  for (int i = 0; i < 600 && !battle->isGameOver; ++i) {
    screentest::strikeDownEnemies(world, *battle);
    seconds(0.5f);
  }
  ASSERT_TRUE(battle->isGameOver);
  engine::GameObject* panel = obj(ui::UIController::instance->winPanel);
  for (int f = 0; f < 180 && !panel->activeSelf(); ++f) frame();
  ASSERT_TRUE(panel->activeSelf());
  EXPECT_TRUE(view->gameObject().children().front()->activeSelf()) << "shown with the result";
  EXPECT_EQ(view->header->text, "Sky Archers");
  EXPECT_FALSE(scene->video->activeSelf()) << "the video waits";
  // Just past the 2.5 s delay: 2.6 s leaves a margin of 0.1 s after the check that the video still
  // waits.
  seconds(2.6f);
  EXPECT_TRUE(scene->video->activeSelf());
  EXPECT_FALSE(scene->videoBG->activeSelf());
}

}  // namespace
