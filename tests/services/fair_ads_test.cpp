// A player goes through the first campaign levels on the real screens with the house
// configuration: no interstitial before level 6, none within 90 s of another or of a paid
// video, and a rewarded video only when the player presses for one.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "campaign/archer_bot.h"
#include "campaign/archer_character.h"
#include "campaign/campaign_controller.h"
#include "campaign/enemy_campaign.h"
#include "core/dont_destroy_onload.h"
#include "core/save_game.h"
#include "services/ads_controller.h"
#include "services/scripted_ad_sdk.h"
#include "services/service_controller.h"
#include "services/service_tree.h"
#include "tests/screens/field_strike.h"
#include "tests/screens/screen_fixture.h"
#include "ui/ui_controller.h"

namespace {

using Veldra::AdsNetwork::AdFormat;
using Veldra::AdsNetwork::ScriptedAdSdk;
using Veldra::AdsNetwork::ShowEnd;
using Veldra::Services::AdType;

// What the house server serves: paced at 90 s, no interstitial at the first opportunity.
constexpr const char* kHouseConfig = R"({
  "timeIntersitialNext": 90, "timeIntersitialReplay": 90, "firstTime": 0,
  "rewardRateGame": 1, "enableCrossPromotion": 1,
  "countries": [{"code": "global", "banner": "ADMOB", "inter": "ADMOB-UNITY",
                 "reward": "UNITY-ADMOB", "native": "ADMOB"}]})";

class FairAds : public screentest::ScreenFixture {
 protected:
  void SetUp() override {
    pastTutorials();
    store->setInt("TutorialUpgrades", 1);  // the result panels ask for interstitials
    tree = Veldra::Services::createServices(world, [this](AdType type) {
      auto sdk = std::make_unique<ScriptedAdSdk>();
      scripts[type] = sdk->script();
      return sdk;
    });
    open("Campaign");
    runUntil("Campaign", 120);
    ASSERT_TRUE(tree.services->applyNetworkInfo(R"({"status":"success","countryCode":"VN"})"));
    ASSERT_TRUE(tree.services->applyConfig(kHouseConfig));
  }

  double now() const { return world.clock().time(); }
  int progress() const { return static_cast<int>(store->getInt("LevelCampaign").value_or(0)); }

  /// The network whose ad of `format` is on screen, if any.
  ScriptedAdSdk::Script* showing(AdFormat format) {
    for (auto& [type, s] : scripts)
      if (s->isShowing(format)) return s.get();
    return nullptr;
  }
  int shown(AdFormat format) {
    int n = 0;
    for (auto& [type, s] : scripts) n += s->shown(format);
    return n;
  }

  /// Kills every enemy on the field as it comes, until the battle is over.
  void winBattle(campaign::CampaignController& battle) {
    for (int i = 0; i < 600 && !battle.isGameOver; ++i) {
      screentest::strikeDownEnemies(world, battle);
      seconds(0.5f);
    }
    ASSERT_TRUE(battle.isGameOver) << "the battle never ended";
  }

  Veldra::Services::ServiceTree tree;
  std::map<AdType, std::shared_ptr<ScriptedAdSdk::Script>> scripts;
};

TEST_F(FairAds, NoInterstitialBeforeLevelSixAndNoneWithinNinetySeconds) {
  struct Step {
    float linger;     // seconds on the result panel before pressing on
    bool lose;        // the hero falls: the player plays the level again
    bool watchVideo;  // presses "x2 GOLD" and watches the video through
  };
  // Levels 0 to 13, with one defeat and one video; lingering varies the time between requests.
  const std::vector<Step> plan = {
      {2, false, false},  {20, false, false}, {5, false, false}, {60, false, false},
      {10, false, false}, {30, false, false}, {2, false, false}, {4, false, false},
      {3, true, false},   {40, false, false}, {2, false, true},  {5, false, false},
      {70, false, false}, {8, false, false},  {3, false, false}, {95, false, false},
      {2, false, false},
  };
  struct Shown {
    double at;
    int progress;
  };
  std::vector<Shown> interstitials;
  std::vector<double> paidVideos;
  int requests = 0, videoPresses = 0, refusedByInterval = 0;

  for (size_t i = 0; i < plan.size(); ++i) {
    const Step& step = plan[i];
    auto* battle = campaign::CampaignController::instance;
    ASSERT_NE(battle, nullptr);
    const int level = core::DontDestroyOnload::instance->level;
    SCOPED_TRACE("step " + std::to_string(i) + ", level " + std::to_string(level));
    seconds(3);  // the intro
    ASSERT_TRUE(battle->isBattle);
    if (step.lose) {
      campaign::ArcherCharacter::instance->changeBlood(-1000000, "Body", {});
      seconds(1.2f);
    } else {
      winBattle(*battle);
    }
    ui::UIController* ui = ui::UIController::instance;
    const engine::ObjectHandle panel = step.lose ? ui->deadPanel : ui->winPanel;
    for (int f = 0; f < 180 && !obj(panel)->activeSelf(); ++f) frame();
    ASSERT_TRUE(obj(panel)->activeSelf());
    EXPECT_EQ(showing(AdFormat::Interstitial), nullptr) << "nothing covers the result";
    EXPECT_EQ(showing(AdFormat::Rewarded), nullptr) << "no video plays unasked";

    if (step.watchVideo) {
      ++videoPresses;
      const int coins = core::SaveGame::instance->getKey("Coin", 0);
      tapObject(obj(panel)->findDeep("DoubleGold"));
      ScriptedAdSdk::Script* video = showing(AdFormat::Rewarded);
      ASSERT_NE(video, nullptr) << "the press plays a video";
      seconds(30);
      video->end(AdFormat::Rewarded, ShowEnd::Completed);
      paidVideos.push_back(now());
      seconds(4);  // the doubled gold flies in
      EXPECT_EQ(core::SaveGame::instance->getKey("Coin", 0), coins + battle->gold);
    }
    seconds(step.linger);

    const int progressAtPress = progress();
    const double pressedAt = now();
    // Past its first request since the last ad, a request is decided by the intervals alone.
    const bool armed = step.lose ? tree.ads->isCheckCountReplay : tree.ads->isCheckCountNext;
    tapObject(obj(panel)->findDeep(step.lose ? "Replay" : "Next"));
    ++requests;
    ScriptedAdSdk::Script* ad = showing(AdFormat::Interstitial);
    const double sinceLast = interstitials.empty() ? 1e9 : pressedAt - interstitials.back().at;
    if (!ad && armed && progressAtPress >= 6 && sinceLast < 90) ++refusedByInterval;
    if (ad) {
      interstitials.push_back({pressedAt, progressAtPress});
      EXPECT_EQ(world.screens().current(), "Campaign");
      EXPECT_EQ(campaign::CampaignController::instance, battle) << "the way on waits for the ad";
      seconds(5);
      ad->end(AdFormat::Interstitial, ShowEnd::Completed);
    }
    // The next (or the same) level's screen.
    for (int f = 0; f < 240 && campaign::CampaignController::instance == battle; ++f) frame();
    runUntil("Campaign", 120);
    ASSERT_NE(campaign::CampaignController::instance, battle) << "the game went on";
    EXPECT_EQ(core::DontDestroyOnload::instance->level, step.lose ? level : level + 1);
  }

  EXPECT_EQ(requests, static_cast<int>(plan.size()));
  EXPECT_EQ(shown(AdFormat::Rewarded), videoPresses) << "videos only when pressed for";
  // The rules were seen at work, not just nothing shown.
  ASSERT_GE(interstitials.size(), 2u);
  EXPECT_GE(refusedByInterval, 1) << "some request came within 90 s of an ad";
  for (size_t k = 0; k < interstitials.size(); ++k) {
    SCOPED_TRACE("interstitial " + std::to_string(k) + " at " +
                 std::to_string(interstitials[k].at));
    EXPECT_GE(interstitials[k].progress, 6);
    if (k > 0) {
      EXPECT_GE(interstitials[k].at - interstitials[k - 1].at, 90.0);
    }
    for (double paid : paidVideos) {
      if (paid < interstitials[k].at) {
        EXPECT_GE(interstitials[k].at - paid, 90.0);
      }
    }
  }
}

}  // namespace
