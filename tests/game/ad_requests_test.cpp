// The game's advertising requests (the UI's and the battles') through the bridge: no ad and
// no video without the services or their configuration, one answer per request with them.
#include <gtest/gtest.h>

#include <vector>

#include "game/ad_requests.h"
#include "services/ads.h"
#include "tests/services/services_fixture.h"

namespace {

using namespace servicestest;
using Veldra::RewardResult;

// Plays the game's interstitial and rewarded video requests against scripted ad networks. A test
// picks a configuration, makes a request, then ends the ad through the network's script and runs
// frames so that the answer can arrive. Answers to askVideo gather in results, which its callback
// reaches through the fixture, so a test that asks more than once clears the list first. Comparing
// counts or the whole list shows a doubled answer as well as a missing one.
class GameRequests : public ServicesTest {
 protected:
  GameRequests() { store->setInt("LevelCampaign", 10); }
  std::vector<RewardResult> results;
  void askVideo() {
    Veldra::ads().showRewardedVideo([this](RewardResult r) { results.push_back(r); });
  }
};

TEST_F(GameRequests, UnconfiguredServicesAnswerAsNoAds) {
  frame();
  int continued = 0;
  game::showInterstitial(true, [&] { ++continued; });
  EXPECT_EQ(continued, 1) << "the continuation runs inside the call";
  int paid = 0, none = 0;
  // With no video to play, the call returns false and has already run its second callback, so the
  // caller learns the answer without waiting a frame.
  EXPECT_FALSE(game::showRewarded([&] { ++paid; }, [&] { ++none; }));
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(none, 1);
}

TEST_F(GameRequests, AnInterstitialHoldsTheContinuationUntilTheAdCloses) {
  configure(configWith("", "ADMOB", "", 0, 0, 1));
  int continued = 0;
  game::showInterstitial(true, [&] { ++continued; });  // swallowed: the first of its kind
  EXPECT_EQ(continued, 1);
  game::showInterstitial(true, [&] { ++continued; });
  EXPECT_EQ(continued, 1);
  ASSERT_TRUE(admob().isShowing(AdFormat::Interstitial));
  // A frame that passes with the ad still open must not release the continuation.
  frame();
  EXPECT_EQ(continued, 1);
  admob().end(AdFormat::Interstitial, ShowEnd::Completed);
  frame();
  frame();
  EXPECT_EQ(continued, 2);
}

TEST_F(GameRequests, EveryVideoAnswersOnceWhicheverNetworkPlaysIt) {
  struct Case {
    const char* network;
    AdType type;
    ShowEnd end;
    RewardResult want;
  };
  const std::vector<Case> cases = {
      {"ADMOB", AdType::Admob, ShowEnd::Completed, RewardResult::Rewarded},
      {"ADMOB", AdType::Admob, ShowEnd::Skipped, RewardResult::NotRewarded},
      // Reward and close both arrive: the first answer stands.
      {"FAN", AdType::AudienceNetwork, ShowEnd::Completed, RewardResult::Rewarded},
      {"FAN", AdType::AudienceNetwork, ShowEnd::Skipped, RewardResult::NotRewarded},
      {"APPLOVIN", AdType::Applovin, ShowEnd::Skipped, RewardResult::NotRewarded},
      {"UNITY", AdType::UnityAds, ShowEnd::Failed, RewardResult::NotRewarded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.network) + " end " + std::to_string(static_cast<int>(c.end)));
    configure(configWith("", "", c.network));
    results.clear();
    askVideo();
    EXPECT_TRUE(results.empty()) << "answered when the video ends";
    script(c.type).end(AdFormat::Rewarded, c.end);
    // The second frame gives a late duplicate the chance to arrive; the comparison with a
    // one-entry list would then fail.
    frame();
    frame();
    EXPECT_EQ(results, std::vector<RewardResult>{c.want});
  }
  // None ready: the answer comes inside the call.
  configure(configWith("", "", "ADMOB"));
  admob().setReady(AdFormat::Rewarded, false);
  results.clear();
  askVideo();
  EXPECT_EQ(results, std::vector<RewardResult>{RewardResult::NoVideo});
}

TEST_F(GameRequests, WithTheServicesGoneTheGameHasNoAds) {
  configure(configWith("", "ADMOB", "ADMOB", 0, 0, 1));
  // Clearing the world takes the bridge's instance with it, so the requests below find no services
  // although ads were configured.
  world.clear();
  ASSERT_EQ(Veldra::Bridge::BridgeController::instance, nullptr);
  int continued = 0;
  game::showInterstitial(true, [&] { ++continued; });
  EXPECT_EQ(continued, 1);
  askVideo();
  EXPECT_EQ(results, std::vector<RewardResult>{RewardResult::NoVideo});
}

}  // namespace
