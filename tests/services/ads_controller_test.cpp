// The ads facade: interstitial pacing (the swallowed first request of each kind, the two
// interval clocks, the first-time flag), the first ready network, rewarded videos, banners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/services/services_fixture.h"

namespace {

using namespace servicestest;

class Facade : public ServicesTest {
 protected:
  /// A request of `isNext` kind at `t` seconds after the configuration; when it shows, the
  /// player closes the ad at once.
  struct Request {
    double at;
    bool isNext;
    bool shown;
  };
  void play(const std::vector<Request>& requests) {
    const double t0 = now();
    for (const Request& r : requests) {
      SCOPED_TRACE("request at " + std::to_string(r.at));
      until(t0 + r.at);
      Calls calls;
      EXPECT_EQ(ads().ShowIntersitial(r.isNext, calls.onClosed()), r.shown);
      EXPECT_EQ(calls.closed, r.shown ? 0 : 1) << "nothing shown: closed at once";
      if (r.shown) {
        EXPECT_TRUE(admob().isShowing(AdFormat::Interstitial));
        admob().end(AdFormat::Interstitial, ShowEnd::Completed);
        frame(0.001f);
        EXPECT_EQ(calls.closed, 1) << "closed once, when the player closed it";
      }
    }
  }
};

TEST_F(Facade, TheWorkedExampleOfPacing) {
  configure(configWith("", "ADMOB", "ADMOB", 90, 90, 0));
  play({
      {30, true, false},   // swallowed: the next clock restarts at 30
      {60, true, false},   // 30 s and 60 s elapsed
      {100, true, true},   // 100 s on the replay clock
      {130, true, false},  // swallowed again after a shown one
      {200, true, true},   // 100 s on the replay clock
  });
}

TEST_F(Facade, FirstTimeLetsTheFirstRequestAfterTheSwallowedOneThrough) {
  configure(configWith("", "ADMOB", "ADMOB", 90, 90, 1));
  play({
      {10, true, false},  // swallowed
      {20, true, true},   // first opportunity: shown with no interval elapsed
      {30, true, false},  // swallowed after a shown one
      {40, true, false},  // no longer the first opportunity
      {130, true, true},  // 110 s on the replay clock
  });
}

TEST_F(Facade, TheSwallowIsPerKindAndEitherIntervalPassesAnyRequest) {
  configure(configWith("", "ADMOB", "ADMOB", 90, 200, 0));
  play({
      {5, false, false},    // the first replay request is swallowed (replay clock at 5)
      {10, true, false},    // and the first next request (next clock at 10)
      {100, false, true},   // 90 s on the next clock lets a replay request through
      {110, false, false},  // swallowed: replay first after the show
      {150, true, false},   // swallowed: next first after the show
      {195, false, false},  // 45 s on next, 85 s on replay: neither
      {240, false, true},   // 90 s on the next clock
  });
}

TEST_F(Facade, AChangedIntervalCountsFromTheNextRequestAndIsKeptAcrossRuns) {
  configure(configWith("", "ADMOB", "", 90, 90));
  play({{1, true, false}, {2, true, false}});
  // A new file restarts both clocks and stores the new lengths.
  configure(configWith("", "ADMOB", "", 30, 300));
  play({{29, true, false}, {31, true, true}});
  EXPECT_EQ(store->getFloat("TimeShowAdNext"), 30);
  EXPECT_EQ(store->getFloat("TimeShowAdReplay"), 300);

  // The next run of the game reads what is stored, before any file arrives.
  world.clear();
  engine::World next;
  next.setSettings(store.get());
  const auto t = Veldra::Services::createServices(next);
  EXPECT_FLOAT_EQ(t.ads->TimeShowAdNext(), 30);
  EXPECT_FLOAT_EQ(t.ads->TimeShowAdReplay(), 300);
  next.clear();
}

TEST_F(Facade, TheFirstReadyNetworkShowsAndTheRestAreNotAsked) {
  // Audience Network's interstitial never finishes loading.
  script(AdType::AudienceNetwork).load[Script::index(AdFormat::Interstitial)] =
      ScriptedAdSdk::Load::Manual;
  configure(configWith("", "FAN-UNITY-ADMOB", "", 0, 0));
  Calls calls;
  EXPECT_FALSE(ads().ShowIntersitial(true, calls.onClosed()));  // swallowed
  EXPECT_TRUE(ads().ShowIntersitial(true, calls.onClosed()));
  EXPECT_EQ(script(AdType::UnityAds).shown(AdFormat::Interstitial), 1);
  EXPECT_EQ(admob().shown(AdFormat::Interstitial), 0);
  EXPECT_EQ(calls.closed, 1);
  script(AdType::UnityAds).end(AdFormat::Interstitial, ShowEnd::Skipped);
  frame();
  EXPECT_EQ(calls.closed, 2);
}

TEST_F(Facade, WithNothingReadyOrNoConfigurationTheRequestClosesAtOnce) {
  Calls calls;
  frame();
  // No configuration: empty lists.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(ads().ShowIntersitial(i % 2 == 0, calls.onClosed()));
  EXPECT_EQ(calls.closed, 3);
  EXPECT_FALSE(ads().ShowRewarded(calls.onRewarded(), calls.onClosed()));
  EXPECT_EQ(calls.closed, 3) << "a rewarded request that finds nothing invokes nothing";

  configure(configWith("", "ADMOB", "ADMOB", 0, 0));
  admob().setReady(AdFormat::Interstitial, false);
  admob().setReady(AdFormat::Rewarded, false);
  EXPECT_FALSE(ads().ShowIntersitial(true, calls.onClosed()));
  EXPECT_FALSE(ads().ShowIntersitial(true, calls.onClosed()));
  EXPECT_EQ(calls.closed, 5);
  EXPECT_FALSE(ads().ShowRewarded(calls.onRewarded(), calls.onClosed()));
  EXPECT_EQ(calls.closed, 5);
  EXPECT_EQ(calls.rewarded, 0);
  // Empty listeners are fine in every outcome.
  EXPECT_FALSE(ads().ShowIntersitial(false, nullptr));
  EXPECT_FALSE(ads().ShowIntersitial(false, nullptr));
}

TEST_F(Facade, ARewardedVideoIsNotPacedButPushesTheNextInterstitialBack) {
  configure(configWith("", "ADMOB", "ADMOB", 90, 90));
  play({{1, true, false}});
  until(now() + 95);
  Calls video;
  EXPECT_TRUE(ads().ShowRewarded(video.onRewarded(), video.onClosed()));
  admob().end(AdFormat::Rewarded, ShowEnd::Completed);
  frame();
  EXPECT_EQ(video.rewarded, 1);
  // 96 s after the configuration both intervals had passed; the video restarted the clocks.
  play({{0, true, false}, {89, true, false}, {91, true, true}});
}

TEST_F(Facade, TheBannerComesFromTheFirstReadyNetworkAfterFiveRealSeconds) {
  configure(configWith("ADMOB-FAN", "", ""));
  tree.admob->bannerID = "banner-unit";
  admob().load[Script::index(AdFormat::Banner)] = ScriptedAdSdk::Load::Manual;
  ads().LoadBanner();
  frame();
  ASSERT_FALSE(tree.admob->IsBannerReady()) << "AdMob's banner load did not arrive";
  // Paused game: the countdown waits.
  world.clock().setTimeScale(0);
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_FALSE(ads().isBannerShowed);
  world.clock().setTimeScale(1);
  EXPECT_EQ(script(AdType::AudienceNetwork).shown(AdFormat::Banner), 0);
  seconds(4.5f);
  EXPECT_FALSE(ads().isBannerShowed);
  seconds(1);
  EXPECT_TRUE(ads().isBannerShowed);
  EXPECT_EQ(script(AdType::AudienceNetwork).shown(AdFormat::Banner), 1);
  ASSERT_EQ(ads().bannerAds.size(), 1u) << "the shown network leaves the list";
  EXPECT_EQ(ads().bannerAds[0]->tag(), "ADMOB");
  EXPECT_GE(admob().hides[Script::index(AdFormat::Banner)], 2) << "the other is told to hide";
  // Hiding reaches only the networks still listed.
  const int fanHides = script(AdType::AudienceNetwork).hides[Script::index(AdFormat::Banner)];
  ads().HideBanner();
  EXPECT_EQ(script(AdType::AudienceNetwork).hides[Script::index(AdFormat::Banner)], fanHides);
}

TEST_F(Facade, NoBannerIsReadyTheCountdownKeepsTrying) {
  configure(configWith("ADMOB", "", ""));  // AdMob's banner unit is empty: never ready
  ads().LoadBanner();
  testing::internal::CaptureStderr();
  engine::setVerbose(true);
  seconds(16);
  engine::setVerbose(false);
  const std::string log = testing::internal::GetCapturedStderr();
  size_t attempts = 0;
  for (size_t at = log.find("Call show banner"); at != std::string::npos;
       at = log.find("Call show banner", at + 1))
    ++attempts;
  EXPECT_EQ(attempts, 3u) << log;
  EXPECT_FALSE(ads().isBannerShowed);
}

}  // namespace
