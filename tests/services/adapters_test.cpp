// The four network adapters over scripted SDKs: preloading, readiness, each network's way of
// ending an interstitial or a rewarded video, failures, notifications from other threads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/admob_controller.h"
#include "services/applovin_controller.h"
#include "services/fan_controller.h"
#include "services/unity_ads_controller.h"
#include "tests/services/services_fixture.h"

namespace {

using namespace servicestest;
using Veldra::AdsNetwork::AdsNetworkController;
using Load = ScriptedAdSdk::Load;

// Drives each ad adapter through a scripted SDK and checks what its caller gets to hear. A
// script's load or end raises a notification, the adapter only notes it, and a later frame turns
// it into callbacks, clock changes and the next load; that is why the tests run a frame between an
// event and its expectation. Most tests share the fixture's service tree and scripts, while the
// two plain TESTs build a world of their own for setups without a usable SDK.
constexpr size_t kInter = static_cast<size_t>(AdFormat::Interstitial);
// The script counts loads in an array indexed by the format's enum value, so these pick a counter.
constexpr size_t kReward = static_cast<size_t>(AdFormat::Rewarded);
constexpr size_t kBanner = static_cast<size_t>(AdFormat::Banner);

class Adapters : public ServicesTest {
 protected:
  struct Network {
    AdType type;
    AdsNetworkController* adapter;
  };
  // The first test matches its list of ids to this order by position, so change both together.
  std::vector<Network> all() {
    return {{AdType::Admob, tree.admob},
            {AdType::Applovin, tree.applovin},
            {AdType::AudienceNetwork, tree.fan},
            {AdType::UnityAds, tree.unityAds}};
  }
  static const char* name(AdType t) {
    switch (t) {
      case AdType::Admob:
        return "AdMob";
      case AdType::Applovin:
        return "AppLovin";
      case AdType::AudienceNetwork:
        return "Audience Network";
      default:
        return "Unity Ads";
    }
  }
  // Call this before the first frame, because that frame starts the preloads.
  void setAllLoads(AdFormat f, Load l) {
    for (auto& [type, s] : scripts) s->load[Script::index(f)] = l;
  }
};

TEST_F(Adapters, EachStartsItsSdkAndPreloadsAnInterstitialAndAVideo) {
  frame();
  const std::vector<std::string> appIds = {tree.admob->appID, tree.applovin->SDK_KEY, "",
                                           tree.unityAds->unityGameID};
  // Advances in step with the loop over all(), one id for each network.
  size_t i = 0;
  for (const Network& n : all()) {
    SCOPED_TRACE(name(n.type));
    const Script& s = script(n.type);
    EXPECT_TRUE(s.started);
    EXPECT_EQ(s.startedWith, appIds[i++]);
    EXPECT_EQ(s.loads[kInter], 1);
    EXPECT_EQ(s.loads[kReward], 1);
    EXPECT_EQ(s.loads[kBanner], 0) << "banners wait for a request";
    // One frame is enough for both the load and its notification, as these scripts answer a load
    // without being told to.
    EXPECT_TRUE(n.adapter->IsInterReady());
    EXPECT_TRUE(n.adapter->IsRewardedReady());
  }
}

TEST_F(Adapters, AClosedInterstitialRunsItsEventOnceAndTheNextOneLoads) {
  frame();
  // Three endings on four networks make twelve shows in a row. Each show uses the ad that the
  // previous round on that network left loaded, and load counts are compared with loadsBefore
  // because they keep adding up.
  for (ShowEnd end : {ShowEnd::Completed, ShowEnd::Skipped, ShowEnd::Failed}) {
    for (const Network& n : all()) {
      SCOPED_TRACE(std::string(name(n.type)) + " end " + std::to_string(static_cast<int>(end)));
      Script& s = script(n.type);
      const int loadsBefore = s.loads[kInter];
      Calls calls;
      ASSERT_TRUE(n.adapter->ShowIntersitial(calls.onClosed()));
      EXPECT_FALSE(n.adapter->IsInterReady()) << "the shown ad is used up";
      frame();
      EXPECT_EQ(calls.closed, 0) << "open until the player closes it";
      s.end(AdFormat::Interstitial, end);
      EXPECT_EQ(calls.closed, 0) << "the notification only sets a flag";
      frame();
      EXPECT_EQ(calls.closed, 1);
      EXPECT_EQ(s.loads[kInter], loadsBefore + 1);
      // A further frame would reveal an event that runs twice, and lets the adapter take in the
      // new ad.
      frame();
      EXPECT_EQ(calls.closed, 1);
      EXPECT_TRUE(n.adapter->IsInterReady()) << "the next one loaded";
    }
  }
}

TEST_F(Adapters, EachNetworksWayOfEndingARewardedVideo) {
  struct Case {
    AdType type;
    ShowEnd end;
    int rewarded, closed;
  };
  // Except on Audience Network, a paid video calls the reward callback and not the close, so a
  // caller has to take either one as the end.
  const std::vector<Case> cases = {
      {AdType::Admob, ShowEnd::Completed, 1, 0},
      {AdType::Admob, ShowEnd::Skipped, 0, 1},
      {AdType::Admob, ShowEnd::Failed, 0, 1},
      // AppLovin pays only a video watched to the end, like the others.
      {AdType::Applovin, ShowEnd::Completed, 1, 0},
      {AdType::Applovin, ShowEnd::Skipped, 0, 1},
      // Audience Network reports the reward and then the close.
      {AdType::AudienceNetwork, ShowEnd::Completed, 1, 1},
      {AdType::AudienceNetwork, ShowEnd::Skipped, 0, 1},
      {AdType::UnityAds, ShowEnd::Completed, 1, 0},
      {AdType::UnityAds, ShowEnd::Skipped, 0, 1},
      // A failed show still ends the request, so a caller waiting on it goes on.
      {AdType::UnityAds, ShowEnd::Failed, 0, 1},
  };
  frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(name(c.type)) + " end " + std::to_string(static_cast<int>(c.end)));
    AdsNetworkController* adapter = nullptr;
    for (const Network& n : all())
      if (n.type == c.type) adapter = n.adapter;
    // A value no frame would set, so a restarted clock is easy to tell from an untouched one.
    ads().lastTimeShowAdsNext = ads().lastTimeShowAdsReplay = -1000;
    const int loadsBefore = script(c.type).loads[kReward];
    Calls calls;
    ASSERT_TRUE(adapter->ShowRewarded(calls.onRewarded(), calls.onClosed()));
    script(c.type).end(AdFormat::Rewarded, c.end);
    frame();
    frame();
    EXPECT_EQ(calls.rewarded, c.rewarded);
    EXPECT_EQ(calls.closed, c.closed);
    // A paid video restarts both interval clocks; an unpaid one leaves them.
    const double expected = c.rewarded ? now() - kFrame : -1000;
    // The ending is taken in the first of the two frames and now() is read after the second, so a
    // restarted clock lies exactly one kFrame behind.
    EXPECT_DOUBLE_EQ(ads().lastTimeShowAdsNext, expected);
    EXPECT_DOUBLE_EQ(ads().lastTimeShowAdsReplay, expected);
    // One load and no more, even on Audience Network, where a single video brings both a reward
    // and a close.
    EXPECT_EQ(script(c.type).loads[kReward], loadsBefore + 1) << "the next video is asked for";
  }
}

// The clocks restart when a reward is handed over, not merely because a video was watched to its
// end. With no reward callback they stay at -5, and Unity Ads does not call the close in its
// place.
TEST_F(Adapters, AVideoWithNobodyWaitingForTheRewardLeavesTheClocks) {
  frame();
  ads().lastTimeShowAdsNext = ads().lastTimeShowAdsReplay = -5;
  Calls calls;
  ASSERT_TRUE(tree.unityAds->ShowRewarded(nullptr, calls.onClosed()));
  script(AdType::UnityAds).end(AdFormat::Rewarded, ShowEnd::Completed);
  frame();
  EXPECT_DOUBLE_EQ(ads().lastTimeShowAdsNext, -5);
  EXPECT_EQ(calls.closed, 0);
}

TEST_F(Adapters, OnlyTheLatestOfTwoRewardedRequestsHearsTheEnd) {
  frame();
  for (const Network& n : all()) {
    SCOPED_TRACE(name(n.type));
    Calls first, second;
    ASSERT_TRUE(n.adapter->ShowRewarded(first.onRewarded(), first.onClosed()));
    // Another video arrives while the first plays.
    script(n.type).completeLoad(AdFormat::Rewarded);
    frame();
    // The second request replaces both stored callbacks, so the single ending below belongs to it
    // alone.
    ASSERT_TRUE(n.adapter->ShowRewarded(second.onRewarded(), second.onClosed()));
    script(n.type).end(AdFormat::Rewarded, ShowEnd::Completed);
    frame();
    EXPECT_EQ(first.rewarded + first.closed, 0);
    // The close count is left out because Audience Network adds a close after the reward and the
    // others do not.
    EXPECT_EQ(second.rewarded, 1);
  }
}

TEST_F(Adapters, NothingReadyDeclinesAndAFailedLoadIsNotRetriedButOnUnityAds) {
  setAllLoads(AdFormat::Interstitial, Load::Fail);
  setAllLoads(AdFormat::Rewarded, Load::Fail);
  testing::internal::CaptureStderr();
  // The failure messages are looked for in the verbose log, so it is switched on just for the
  // frames in which the loads fail.
  engine::setVerbose(true);
  frame();
  frame();
  engine::setVerbose(false);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("HandleInterstitialFailedToLoad event received with message: 3"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("RewardedVideo ad failed to load with error: 3"), std::string::npos);
  for (const Network& n : all()) {
    SCOPED_TRACE(name(n.type));
    Calls calls;
    EXPECT_FALSE(n.adapter->IsInterReady());
    EXPECT_FALSE(n.adapter->ShowIntersitial(calls.onClosed()));
    EXPECT_FALSE(n.adapter->ShowRewarded(calls.onRewarded(), calls.onClosed()));
    // A callback kept here could run later, when some other ad closes.
    EXPECT_FALSE(n.adapter->onIntersitialClose) << "a declined request keeps nothing";
    EXPECT_FALSE(n.adapter->onRewardClose);
  }
  // Within 31 seconds Unity Ads asks once more, giving 2 loads of each format. The others stay at
  // 1, which also shows that the declined requests above started no load.
  seconds(31);
  for (const Network& n : all()) {
    SCOPED_TRACE(name(n.type));
    const int expected = n.type == AdType::UnityAds ? 2 : 1;
    EXPECT_EQ(script(n.type).loads[kInter], expected);
    EXPECT_EQ(script(n.type).loads[kReward], expected);
  }
}

TEST_F(Adapters, NotificationsFromAnotherThreadAreTakenOnTheNextFrame) {
  for (auto& [type, s] : scripts) s->fromOtherThread = true;
  // Interstitials now wait for completeLoad(), so the test decides when the notification comes
  // from the other thread.
  setAllLoads(AdFormat::Interstitial, Load::Manual);
  frame();
  for (const Network& n : all()) {
    SCOPED_TRACE(name(n.type));
    Script& s = script(n.type);
    EXPECT_FALSE(n.adapter->IsInterReady());
    s.completeLoad(AdFormat::Interstitial);
    frame();
    ASSERT_TRUE(n.adapter->IsInterReady());
    Calls calls;
    ASSERT_TRUE(n.adapter->ShowIntersitial(calls.onClosed()));
    s.end(AdFormat::Interstitial, ShowEnd::Completed);
    EXPECT_EQ(calls.closed, 0) << "never inside the SDK's thread";
    frame();
    EXPECT_EQ(calls.closed, 1);
  }
}

TEST_F(Adapters, AdmobHoldsItsNotificationsWhileOfflineAndSaysSoOnce) {
  frame();
  bool online = true;
  // The lambda holds `online` by reference, so changing the variable below takes the network down
  // and brings it back.
  Veldra::setReachability([&] { return online; });
  Calls calls;
  ASSERT_TRUE(tree.admob->ShowIntersitial(calls.onClosed()));
  online = false;
  admob().end(AdFormat::Interstitial, ShowEnd::Completed);
  testing::internal::CaptureStderr();
  engine::setVerbose(true);
  for (int i = 0; i < 20; ++i) frame();
  engine::setVerbose(false);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(calls.closed, 0);
  // The first and last positions are equal when the text occurs once in the 20 frames, but also
  // when it is absent; the next check rules that out.
  EXPECT_EQ(log.find("Not Reachable."), log.rfind("Not Reachable.")) << log;
  EXPECT_NE(log.find("ADMOB: Not Reachable."), std::string::npos) << log;
  online = true;
  // The close was held back, not dropped: the first frame back online delivers it.
  frame();
  EXPECT_EQ(calls.closed, 1);
}

TEST_F(Adapters, BannersEmptyUnitsNeverLoadAndAppLovinShowsItsOwnAtOnce) {
  frame();
  for (const Network& n : all()) n.adapter->RequestBanner();
  frame();
  EXPECT_FALSE(tree.admob->IsBannerReady()) << "empty banner unit";
  EXPECT_FALSE(tree.unityAds->IsBannerReady()) << "empty banner placement";
  EXPECT_EQ(admob().loads[kBanner], 0);
  EXPECT_TRUE(tree.fan->IsBannerReady());
  // Audience Network keeps a loaded banner hidden until ShowBanner(), while AppLovin has already
  // shown its own.
  EXPECT_EQ(script(AdType::AudienceNetwork).shown(AdFormat::Banner), 0);
  EXPECT_TRUE(tree.applovin->IsBannerReady());
  EXPECT_EQ(script(AdType::Applovin).shown(AdFormat::Banner), 1);
  EXPECT_TRUE(tree.fan->ShowBanner());
  tree.fan->HideBanner();
  // Hiding gives the banner up, so it no longer counts as ready.
  EXPECT_FALSE(tree.fan->IsBannerReady());

  // The unit is read when a banner is requested, so one filled in after startup still works.
  tree.admob->bannerID = "unit";
  tree.admob->RequestBanner();
  frame();
  EXPECT_TRUE(tree.admob->IsBannerReady());
  EXPECT_TRUE(tree.admob->ShowBanner());
  EXPECT_EQ(admob().placements.back(), "unit");
}

TEST(AppLovinKey, ThePlaceholderKeyLeavesTheAdapterInert) {
  engine::setVerbose(false);
  // Declared before the world, which holds a bare pointer to it, so the store is destroyed last.
  auto store = engine::SettingsStore::openInMemory();
  engine::World world;
  world.setSettings(store.get());
  auto sdk = std::make_unique<ScriptedAdSdk>();
  // Taken before the SDK moves into the component, so the test can still read what the adapter
  // asked of it.
  auto script = sdk->script();
  auto& applovin = world.create("ApplovinControll")
                       .addComponent<Veldra::AdsNetwork::ApplovinController>(std::move(sdk));
  // The component starts on the first step, so a key set between its creation and that step is the
  // one it sees.
  applovin.SDK_KEY = Veldra::AdsNetwork::ApplovinController::kPlaceholderKey;
  testing::internal::CaptureStderr();
  world.step(0.1f);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no SDK key"), std::string::npos);
  applovin.RequestBanner();
  world.step(0.1f);
  EXPECT_FALSE(script->started);
  // All four formats stay at zero, even after the banner request.
  EXPECT_EQ(script->loads, (std::array<int, 4>{}));
  EXPECT_FALSE(applovin.IsInterReady());
  EXPECT_FALSE(applovin.IsRewardedReady());
  EXPECT_FALSE(applovin.IsBannerReady());
  world.clear();
}

class NativeAds : public ServicesTest {
 protected:
  // The content has to be in the script before a request, since the delivered model is filled from
  // it.
  NativeAds() {
    admob().native.title = "Skyward";
    admob().native.body = "Fly further";
    admob().native.star = 4.5;
    admob().native.iconAds = "icon.png";
    admob().native.socialContext = "not offered";
  }
  engine::ObjectHandle icon = world.create("Icon").handle();
  engine::ObjectHandle main = world.create("Main").handle();
  engine::ObjectHandle action = world.create("Action").handle();
  std::vector<Veldra::Services::NativeAdsModel> done;
  int failed = 0;
  // An empty handle stands for a layout without a main image.
  void request(engine::ObjectHandle withMain) {
    ads().ShowNative(
        icon, withMain, action,
        [this](const Veldra::Services::NativeAdsModel& m) { done.push_back(m); },
        [this] { ++failed; });
  }
};

TEST_F(NativeAds, ALoadedAdIsDeliveredWithItsContentAndPressableAreas) {
  frame();
  request(main);
  EXPECT_TRUE(done.empty()) << "delivered on a frame, not inside the request";
  frame();
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].title, "Skyward");
  EXPECT_EQ(done[0].body, "Fly further");
  EXPECT_DOUBLE_EQ(done[0].star, 4.5);
  EXPECT_EQ(done[0].iconAds, "icon.png");
  // The script does supply a social context, but the AdMob adapter does not pass it on.
  EXPECT_EQ(done[0].socialContext, "");
  EXPECT_EQ(failed, 0);
  using Veldra::AdsNetwork::NativeArea;
  // The main image is not registered itself; its presence adds the call to action to the icon.
  EXPECT_EQ(admob().nativeAreas,
            (std::vector<std::pair<NativeArea, engine::ObjectHandle>>{
                {NativeArea::Icon, icon}, {NativeArea::CallToAction, action}}));
  // Without a main image only the icon is pressable.
  admob().nativeAreas.clear();
  // The areas add up over requests, hence the clearing above. With no main image the count is 1
  // instead of 2.
  request({});
  frame();
  EXPECT_EQ(done.size(), 2u);
  EXPECT_EQ(admob().nativeAreas.size(), 1u);
}

TEST_F(NativeAds, AFailedLoadCallsTheFailureOnce) {
  admob().load[Script::index(AdFormat::Native)] = Load::Fail;
  frame();
  request(main);
  frame();
  // A second frame would raise the count to 2 if the failure were reported again.
  frame();
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(done.empty());
}

TEST(NativeWithoutSdk, FailsOnTheNextFrame) {
  engine::setVerbose(false);
  auto store = engine::SettingsStore::openInMemory();
  engine::World world;
  world.setSettings(store.get());
  // Services created without any SDK still answer a native request, through its failure callback.
  const auto t = Veldra::Services::createServices(world);
  world.step(0.1f);
  int failed = 0;
  // The success callback may be null here because this path never calls it.
  t.ads->ShowNative({}, {}, {}, nullptr, [&] { ++failed; });
  // The failure is held for a later step, so a caller is not called back while still inside
  // ShowNative().
  EXPECT_EQ(failed, 0);
  world.step(0.1f);
  world.step(0.1f);
  EXPECT_EQ(failed, 1);
  world.clear();
}

}  // namespace
