// The bridge: its two gates in front of the facade, the flags it keeps, the reward events of
// the community actions, and the native-ad broadcasts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/services/services_fixture.h"

namespace {

using namespace servicestest;

// The fixture removes the facade's pacing so that the outcome of a request depends on the bridge's
// own gates. Stored and put() then set the values those gates read.
class Bridge : public ServicesTest {
 protected:
  Bridge() {
    // Pacing out of the way: every request that passes the gates shows an ad.
    configure(configWith("ADMOB", "ADMOB", "ADMOB", 0, 0, 1));
    // True here means that the swallowed first request of each kind is already spent. With both
    // intervals at zero the next request of either kind shows at once.
    ads().isCheckCountNext = ads().isCheckCountReplay = true;
    tree.admob->bannerID = "unit";
  }
  /// Store values for one key: absent, an integer, or a text where an integer belongs.
  struct Stored {
    // When both members are set, the text is what ends up in the store and the number serves just
    // as the case's label.
    std::optional<int> number;
    const char* text = nullptr;
  };
  // Removing the key first is what makes an absent case absent, since the store keeps the previous
  // case's value. Text is written last and so replaces the number: {0, "7"} stores "7".
  void put(const char* key, Stored v) {
    store->remove(key);
    if (v.number) store->setInt(key, *v.number);
    if (v.text) store->setText(key, v.text);
  }
};

// Both gates must pass. The level must be at least 6, with absent, negative or text values
// failing. CanShowAds must be absent or the integer 1, so 0, 2 and the text "1" all refuse, even
// at level 40.
TEST_F(Bridge, InterstitialsNeedLevelSixAndCanShowAds) {
  struct Case {
    Stored level, canShow;
    bool shown;
  };
  const Stored absent{};
  const std::vector<Case> cases = {
      {absent, absent, false}, {{0}, absent, false},      {{5}, absent, false},
      {{5}, {1}, false},       {{6}, absent, true},       {{6}, {1}, true},
      {{6}, {0}, false},       {{6}, {2}, false},         {{40}, absent, true},
      {{-3}, absent, false},   {{0, "7"}, absent, false}, {{40}, {0, "1"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + (c.level.number ? std::to_string(*c.level.number) : "-") +
                 (c.level.text ? " (text)" : "") + ", CanShowAds " +
                 (c.canShow.number ? std::to_string(*c.canShow.number) : "-"));
    put("LevelCampaign", c.level);
    put("CanShowAds", c.canShow);
    for (bool isNext : {true, false}) {
      // The script's count grows over the whole table, so each request is judged by the difference
      // it makes.
      const int before = admob().shown(AdFormat::Interstitial);
      Calls calls;
      EXPECT_EQ(bridge().ShowIntersitialAd(isNext, calls.onClosed()), c.shown);
      EXPECT_EQ(admob().shown(AdFormat::Interstitial) - before, c.shown ? 1 : 0);
      EXPECT_EQ(calls.closed, c.shown ? 0 : 1) << "a gated request closes at once";
      if (c.shown) {
        // The ad has to end before the next request, and showing it brought the swallow back. Both
        // flags are therefore set again below, or the next passing case would be refused by
        // pacing.
        admob().end(AdFormat::Interstitial, ShowEnd::Completed);
        frame();
        EXPECT_EQ(calls.closed, 1);
        ads().isCheckCountNext = ads().isCheckCountReplay = true;
      }
    }
  }
}

TEST_F(Bridge, TheMinimumLevelIsASetting) {
  bridge().minInterstitialLevel = 2;
  store->setInt("LevelCampaign", 2);
  // The minimum is inclusive, as level 2 passes a minimum of 2, and a request without a listener
  // is accepted.
  EXPECT_TRUE(bridge().ShowIntersitialAd(true, nullptr));
}

TEST_F(Bridge, CanShowAdsOffStopsBannersButNotRewardedVideos) {
  store->setInt("CanShowAds", 0);
  // Counted relative to this point, because loads made before it do not matter here.
  const int loads = admob().loaded(AdFormat::Banner);
  bridge().ShowBannerAd();
  EXPECT_EQ(admob().loaded(AdFormat::Banner), loads) << "no banner is asked for";
  // The facade's own banner countdown stops too, even with a banner ready.
  ads().LoadBanner();
  // Twelve seconds cover two rounds of the five-second banner countdown, so the flag stops a
  // repeated attempt too.
  seconds(12);
  EXPECT_FALSE(ads().isBannerShowed);
  // A video needs no level and no flag.
  Calls calls;
  EXPECT_TRUE(bridge().ShowRewardedAd(calls.onRewarded(), calls.onClosed()));
  admob().end(AdFormat::Rewarded, ShowEnd::Completed);
  frame();
  EXPECT_EQ(calls.rewarded, 1);

  store->setInt("CanShowAds", 1);
  bridge().ShowBannerAd();
  // Two loads since the start: one from the direct call on the facade above and one from this
  // bridge call. The gated first call added none.
  EXPECT_EQ(admob().loaded(AdFormat::Banner), loads + 2);
  seconds(6);
  EXPECT_TRUE(ads().isBannerShowed);
}

TEST_F(Bridge, FlagsReadAsStoredWithTheirDefaults) {
  // Removed first, so the defaults are read and not values left by the setup.
  for (const char* key : {"CanShowAds", "IsRewardRateGame", "IsFreeContinue"}) store->remove(key);
  EXPECT_TRUE(bridge().CanShowAds());
  EXPECT_FALSE(bridge().IsRewardRateGame());
  EXPECT_FALSE(bridge().IsFreeContinue());
  bridge().setIsFreeContinue(true);
  bridge().setCanShowAds(false);
  EXPECT_EQ(store->getInt("IsFreeContinue"), 1);
  EXPECT_EQ(store->getInt("CanShowAds"), 0);
  store->setText("IsFreeContinue", "1");
  EXPECT_FALSE(bridge().IsFreeContinue()) << "only the integer 1 is on";
}

TEST_F(Bridge, RewardEventsRunBeforeTheirActionWhateverItsOutcome) {
  std::vector<std::string> order;
  // These hooks stand in for the real store page and screenshot, and write to the same list as the
  // rewards. The list then proves the order between a reward and its action.
  bridge().openStorePage = [&] { order.push_back("store"); };
  bridge().shareScreenshot = [&] { order.push_back("share"); };
  bridge().RateGame([&] { order.push_back("rate reward"); });
  bridge().ShareGame([&] { order.push_back("share reward"); });
  // Without a service behind them the actions only log; the reward still comes.
  bridge().ShowFacebook([&] { order.push_back("facebook reward"); });
  bridge().ShowInstagram([&] { order.push_back("instagram reward"); });
  bridge().ShowTwitter([&] { order.push_back("twitter reward"); });
  // Without a reward the action still runs, which accounts for the lone "store" at the end of the
  // expected list.
  bridge().RateGame(nullptr);
  EXPECT_EQ(order, (std::vector<std::string>{"rate reward", "store", "share reward", "share",
                                             "facebook reward", "instagram reward",
                                             "twitter reward", "store"}));
}

// Stands in for a native-ad view and records what it hears. Its listeners are registered with the
// component as owner, which lets the broadcast leave them out once the component is gone.
class NativeView : public engine::Component {
 public:
  int id = 0;
  std::vector<std::string> heard;
  void listen(Veldra::Bridge::BridgeController& b) {
    b.ACTION_SHOW_NATIVE.add(*this, [this] { heard.push_back("show"); });
    b.ACTION_HIDE_NATIVE.add(*this, [this] { heard.push_back("hide"); });
    // A load request carries an id and reaches every view. The view with that id loads, and any
    // other takes the request as a sign to hide itself.
    b.ACTION_LOAD_NATIVE.add(
        *this, [this](int which) { heard.push_back(which == id ? "load" : "hide itself"); });
  }
};

TEST_F(Bridge, NativeRequestsReachEveryViewAndSkipViewsThatAreGone) {
  bridge().LoadNative(1);  // nobody listens yet: only a log line
  auto& one = world.create("Native1").addComponent<NativeView>();
  auto& two = world.create("Native2").addComponent<NativeView>();
  auto& gone = world.create("Native3").addComponent<NativeView>();
  one.id = 1;
  two.id = 2;
  for (NativeView* v : {&one, &two, &gone}) v->listen(bridge());
  gone.gameObject().destroy();
  // A frame passes so that the destroyed view is gone before the first broadcast.
  frame();
  bridge().LoadNative(2);
  bridge().ShowNative();
  bridge().HideNative();
  // LoadNative(2) reaches both views: id 1 differs from 2 and hides itself, id 2 loads. The
  // earlier LoadNative(1) appears in neither list because it came before they listened and is not
  // replayed.
  EXPECT_EQ(one.heard, (std::vector<std::string>{"hide itself", "show", "hide"}));
  EXPECT_EQ(two.heard, (std::vector<std::string>{"load", "show", "hide"}));
  EXPECT_EQ(bridge().ACTION_LOAD_NATIVE.size(), 2u) << "the gone view's listener was dropped";
}

// Uses no fixture, so the world holds a bridge and no facade behind it.
TEST(BridgeAlone, WithoutTheServicesInterstitialsCloseAndVideosAreNotThere) {
  engine::setVerbose(false);
  auto store = engine::SettingsStore::openInMemory();
  // Level 20 passes the level gate, so the refusal below comes from the absent facade.
  store->setInt("LevelCampaign", 20);
  engine::World world;
  world.setSettings(store.get());
  auto& bridge = world.create("BridgeController").addComponent<Veldra::Bridge::BridgeController>();
  Calls calls;
  EXPECT_FALSE(bridge.ShowIntersitialAd(true, calls.onClosed()));
  EXPECT_EQ(calls.closed, 1);
  EXPECT_FALSE(bridge.ShowRewardedAd(calls.onRewarded(), calls.onClosed()));
  // The sum is still the 1 from the interstitial: a rewarded request that finds no facade calls
  // neither listener.
  EXPECT_EQ(calls.closed + calls.rewarded, 1);
  bridge.ShowBannerAd();
  bridge.HideBannerAD();
  world.clear();
}

}  // namespace
