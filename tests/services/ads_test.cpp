// The advertising seam: without a network every continuation runs at once and no video is
// there; the scripted stand-in grants, refuses and holds interstitials open.
#include "services/ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/log.h"
#include "services/scripted_ads.h"

namespace {

using Veldra::RewardResult;

class AdsTest : public testing::Test {
 protected:
  void SetUp() override { engine::setVerbose(false); }
  void TearDown() override {
    Veldra::setAds(nullptr);
    engine::setVerbose(true);
  }
};

TEST_F(AdsTest, WithoutANetworkTheContinuationRunsAtOnceAndNoVideoIsThere) {
  for (bool isNext : {true, false}) {
    int ran = 0;
    Veldra::ads().showInterstitial(isNext, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
  }
  std::vector<RewardResult> results;
  Veldra::ads().showRewardedVideo([&](RewardResult r) { results.push_back(r); });
  EXPECT_EQ(results, std::vector<RewardResult>{RewardResult::NoVideo});
  // Callers that do not listen are fine too.
  Veldra::ads().showInterstitial(true, nullptr);
  Veldra::ads().showRewardedVideo(nullptr);
}

TEST_F(AdsTest, ScriptedVideosGrantOrRefuseOncePerRequest) {
  auto scripted = std::make_unique<Veldra::ScriptedAds>();
  Veldra::ScriptedAds& ads = *scripted;
  Veldra::setAds(std::move(scripted));
  int paid = 0;
  auto pay = [&](RewardResult r) { paid += r == RewardResult::Rewarded ? 5 : 0; };
  for (RewardResult r : {RewardResult::Rewarded, RewardResult::NotRewarded, RewardResult::NoVideo,
                         RewardResult::Rewarded}) {
    ads.videoResult = r;
    Veldra::ads().showRewardedVideo(pay);
  }
  EXPECT_EQ(paid, 10);
  EXPECT_EQ(ads.videoRequests, 4);
}

TEST_F(AdsTest, AScriptedInterstitialHoldsTheContinuationUntilClosed) {
  auto scripted = std::make_unique<Veldra::ScriptedAds>();
  Veldra::ScriptedAds& ads = *scripted;
  Veldra::setAds(std::move(scripted));
  ads.interstitialDue = true;
  int next = 0, replay = 0;
  Veldra::ads().showInterstitial(true, [&] { ++next; });
  EXPECT_TRUE(ads.interstitialOpen());
  EXPECT_EQ(next, 0);
  ads.closeInterstitial();
  ads.closeInterstitial();
  EXPECT_EQ(next, 1);

  // A second request while one is open closes the first: each continuation runs once.
  Veldra::ads().showInterstitial(true, [&] { ++next; });
  Veldra::ads().showInterstitial(false, [&] { ++replay; });
  EXPECT_EQ(next, 2);
  EXPECT_EQ(replay, 0);
  ads.closeInterstitial();
  EXPECT_EQ(replay, 1);

  ads.interstitialDue = false;
  Veldra::ads().showInterstitial(false, [&] { ++replay; });
  EXPECT_EQ(replay, 2);
  EXPECT_EQ(ads.interstitialRequests, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(ads.interstitialsShown, 3);
}

}  // namespace
