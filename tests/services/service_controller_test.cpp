// Applying the country and the configuration: the country's lists with the "global" entry
// standing in, what a rejected or unreadable configuration leaves, and the one service root.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "services/admob_controller.h"
#include "services/applovin_controller.h"
#include "services/cross_promotion_controller.h"
#include "services/cross_promotion_target.h"
#include "services/fan_controller.h"
#include "services/unity_ads_controller.h"
#include "tests/services/services_fixture.h"

namespace {

using namespace servicestest;
using Veldra::AdsNetwork::AdsNetworkController;

// Feeds geolocation replies and configuration texts to the service controller and checks what
// reaches the ad lists, the intervals, the flags, the settings store and the cross-promotion
// service. The country is applied first, because the configuration then picks its entry by it and
// fills gaps from the "global" one. Accepted text replaces what was there; refused text must
// change nothing and say why on stderr. The later tests cover a second service root and a
// configuration read from a local file.
class Configuration : public ServicesTest {
 protected:
  /// The adapters' tags, in list order.
  static std::vector<std::string> tags(
      const std::vector<Veldra::Services::AdsController::Network>& l) {
    std::vector<std::string> out;
    // An entry that no longer leads to an adapter is written as "<gone>", so the comparison fails
    // with readable text and no null is followed.
    for (const auto& n : l) out.push_back(n ? n->tag() : "<gone>");
    return out;
  }
};

using Tags = std::vector<std::string>;

TEST_F(Configuration, TheCountrysListsWithTheGlobalEntryForWhatItLacks) {
  struct Case {
    const char* name;
    const char* reply;  // geolocation
    const char* countries;
    Tags banner, inter, reward;
  };
  // VN names only a banner, so the gaps are filled list by list: its banner stays FAN alone, while
  // inter and reward come from "global". The key UNITY stands for the adapter tagged UNITYADS.
  const char* vnAndGlobal =
      R"([{"code":"VN","banner":"FAN","inter":"","reward":""},
          {"code":"global","banner":"ADMOB-UNITY","inter":"ADMOB-APPLOVIN",
           "reward":"UNITY-ADMOB"}])";
  // Keys are split at the dashes and matched by exact case, and the order of the text is the order
  // of the list. So "admob--FAN-" gives FAN alone: the lower-case key matches nothing and the
  // empty pieces are skipped. In the last case VN's first entry gives FAN, and the lists that no
  // entry names stay empty.
  const std::vector<Case> cases = {
      {"a country of its own", R"({"countryCode":"VN"})", vnAndGlobal, Tags{"FAN"},
       Tags{"ADMOB", "APPLOVIN"}, Tags{"UNITYADS", "ADMOB"}},
      {"a country not listed", R"({"countryCode":"FR"})", vnAndGlobal, Tags{"ADMOB", "UNITYADS"},
       Tags{"ADMOB", "APPLOVIN"}, Tags{"UNITYADS", "ADMOB"}},
      {"no country in the reply", R"({"status":"fail"})", vnAndGlobal, Tags{"ADMOB", "UNITYADS"},
       Tags{"ADMOB", "APPLOVIN"}, Tags{"UNITYADS", "ADMOB"}},
      {"keys without adapters add nothing", R"({"countryCode":"VN"})",
       R"([{"code":"global","banner":"ADMOB-IRON-FAN","inter":"VUNGLE-HVUNGLE-UNITY",
            "reward":"admob--FAN-"}])",
       Tags{"ADMOB", "FAN"}, Tags{"UNITYADS"}, Tags{"FAN"}},
      {"a key twice adds it twice", R"({"countryCode":"VN"})",
       R"([{"code":"global","banner":"","inter":"ADMOB-ADMOB","reward":"FAN"}])", Tags{},
       Tags{"ADMOB", "ADMOB"}, Tags{"FAN"}},
      {"the first entry of a code wins", R"({"countryCode":"VN"})",
       R"([{"code":"VN","inter":"FAN"},{"code":"VN","inter":"UNITY"},
           {"code":"global","inter":"ADMOB"}])",
       Tags{}, Tags{"FAN"}, Tags{}},
  };
  // All cases run on the same services, so each configuration must replace the lists of the one
  // before, not add to them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A reply without a country is still accepted, and the configuration then falls back to
    // "global".
    ASSERT_TRUE(services().applyNetworkInfo(c.reply));
    configure(std::string(R"({"timeIntersitialNext":90,"countries":)") + c.countries + "}");
    EXPECT_EQ(tags(ads().bannerAds), c.banner);
    EXPECT_EQ(tags(ads().intersitialAds), c.inter);
    EXPECT_EQ(tags(ads().rewardedAds), c.reward);
  }
}

TEST_F(Configuration, IntervalsAndFlagsAreStoredUnderTheirNames) {
  configure(R"({"timeIntersitialNext":120,"timeIntersitialReplay":150,"firstTime":1,
                "rewardRateGame":1,"countries":[{"code":"global","inter":"ADMOB"}]})");
  EXPECT_FLOAT_EQ(ads().TimeShowAdNext(), 120);
  // Read from the store as well as through the getter above, since the value must be both in use
  // and saved.
  EXPECT_EQ(store->getFloat("TimeShowAdNext"), 120);
  EXPECT_EQ(store->getFloat("TimeShowAdReplay"), 150);
  // The text calls this value `firstTime`; it is stored under another name.
  EXPECT_EQ(store->getInt("OpenAdsOnAwake"), 1);
  EXPECT_TRUE(bridge().IsRewardRateGame());
  EXPECT_EQ(store->getInt("IsRewardRateGame"), 1);
  ASSERT_TRUE(services().s3Data);
  EXPECT_EQ(services().s3Data->timeIntersitialReplay, 150);

  // Only 1 is on.
  configure(R"({"rewardRateGame":2,"countries":[{"code":"global"}]})");
  // The 2 is saved as 0, not as itself, and overwrites the 1 stored above.
  EXPECT_FALSE(bridge().IsRewardRateGame());
  EXPECT_EQ(store->getInt("IsRewardRateGame"), 0);
}

TEST_F(Configuration, BadTextLeavesTheLastGoodConfiguration) {
  // These values differ from the default of 90 and from those in the refused texts, so a partly
  // applied text or a fall back to defaults would show.
  configure(R"({"timeIntersitialNext":100,"timeIntersitialReplay":110,"rewardRateGame":1,
                "countries":[{"code":"global","banner":"FAN","inter":"ADMOB","reward":"UNITY"}]})");
  // Several of these are wrong in one respect only. The quoted "0" comes with a good "global"
  // entry, so its type alone is at fault. The last text is well formed and complete, which leaves
  // only its length, over 2 MiB, to refuse it for.
  const std::vector<std::string> bad = {
      "",
      "not json at all",
      "[]",
      R"({"timeIntersitialNext":"0","countries":[{"code":"global","inter":"FAN"}]})",
      R"({"timeIntersitialNext":0,"countries":[{"code":"VN","inter":"FAN"}]})",  // no global
      R"({"timeIntersitialNext":0})",                                            // no countries
      R"({"countries":[{"code":"global","inter":"FAN"}])",                       // cut off
      R"({"iconUrl":")" + std::string(2 << 20, 'x') + R"(","countries":[{"code":"global"}]})",
  };
  for (const std::string& text : bad) {
    // Cut to 60 characters, so a failure does not print the text of over 2 MiB.
    SCOPED_TRACE(text.substr(0, 60));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(services().applyConfig(text));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("SERVICES: "), std::string::npos) << "every refusal is said: " << err;
    EXPECT_FLOAT_EQ(ads().TimeShowAdNext(), 100);
    EXPECT_FLOAT_EQ(ads().TimeShowAdReplay(), 110);
    EXPECT_EQ(tags(ads().intersitialAds), Tags{"ADMOB"});
    EXPECT_EQ(tags(ads().bannerAds), Tags{"FAN"});
    EXPECT_TRUE(bridge().IsRewardRateGame());
    // The stored configuration is checked apart from the lists, as it too must still be the last
    // good one.
    ASSERT_TRUE(services().s3Data);
    EXPECT_EQ(services().s3Data->timeIntersitialNext, 100);
  }
}

TEST_F(Configuration, NoConfigurationEverMeansNoListsAndTheDefaultIntervals) {
  frame();
  testing::internal::CaptureStderr();
  // Valid JSON of the right shape, refused only because no entry is "global".
  EXPECT_FALSE(services().applyConfig(R"({"countries":[]})"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no \"global\" entry"), std::string::npos);
  EXPECT_FALSE(services().s3Data);
  EXPECT_TRUE(ads().intersitialAds.empty());
  EXPECT_FLOAT_EQ(ads().TimeShowAdNext(), 90);
  EXPECT_FLOAT_EQ(ads().TimeShowAdReplay(), 90);
  EXPECT_EQ(ads().OpenAdsOnAwake(), 0);
  // The getters above answered 90 with no such key in the store, so reading a default does not
  // save it.
  EXPECT_FALSE(store->has("TimeShowAdNext")) << "nothing is written until a file is applied";
}

TEST_F(Configuration, AnUnreadableGeolocationReplyStopsTheSequence) {
  testing::internal::CaptureStderr();
  // The country is a number here, not text. That refuses the whole reply, unlike a reply with no
  // country at all.
  EXPECT_FALSE(services().applyNetworkInfo(R"({"countryCode": 84})"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("geolocation reply refused"),
            std::string::npos);
  EXPECT_FALSE(services().countryCode);
  // A refusal must not block a later good reply.
  EXPECT_TRUE(services().applyNetworkInfo(R"({"countryCode":"VN"})"));
  EXPECT_EQ(services().countryCode, "VN");
}

// A cross-promotion service as it would sit on a child of the service object.
class PromoProbe : public engine::Component, public Veldra::Services::CrossPromotionTarget {
 public:
  // Numbers are kept as text, so one comparison covers all fourteen arguments and their order.
  // Each call replaces `got`, so it shows the latest call only.
  void SetUrl(const std::string& iconUrl, const std::string& bannerUrl, const std::string& videoUrl,
              const std::string& videoUrlEndGame, const std::string& androidApp,
              const std::string& iosApp, int startShowVideo, int endgameShowVideo, int menuShowIcon,
              int endgameShowIcon, int settingShowBanner, int endgameShowBanner,
              int enableCrossPromotion, const std::string& quickLink) override {
    got = {iconUrl,
           bannerUrl,
           videoUrl,
           videoUrlEndGame,
           androidApp,
           iosApp,
           std::to_string(startShowVideo),
           std::to_string(endgameShowVideo),
           std::to_string(menuShowIcon),
           std::to_string(endgameShowIcon),
           std::to_string(settingShowBanner),
           std::to_string(endgameShowBanner),
           std::to_string(enableCrossPromotion),
           quickLink};
  }
  std::vector<std::string> got;
};

TEST_F(Configuration, CrossPromotionGetsItsFieldsInOrderWhenItIsThere) {
  // The probe stands in for the tree's own service.
  tree.promo->gameObject().destroy();
  // Lets the destruction finish before the probe is added, so that the probe is the one target to
  // be found.
  frame();
  auto& promo = world.create("CrossPromotion", &services().gameObject()).addComponent<PromoProbe>();
  // The seven numbers and the letters all differ, so two arguments passed in the wrong order would
  // show.
  configure(R"({"iconUrl":"i","bannerUrl":"b","videoUrl":"v","videoUrlEndGame":"e",
                "androidApp":"a","iosApp":"o","startShowVideo":1,"endgameShowVideo":2,
                "menuShowIcon":3,"endgameShowIcon":4,"settingShowBanner":5,
                "endgameShowBanner":6,"enableCrossPromotion":7,"quickLink":"q",
                "countries":[{"code":"global"}]})");
  EXPECT_EQ(promo.got, (std::vector<std::string>{"i", "b", "v", "e", "a", "o", "1", "2", "3", "4",
                                                 "5", "6", "7", "q"}));
  // A file without a "global" entry reaches nobody.
  promo.got.clear();
  // `got` was emptied just before, so a call made despite the refusal would fill it again.
  EXPECT_FALSE(services().applyConfig(R"({"iconUrl":"x","countries":[]})"));
  EXPECT_TRUE(promo.got.empty());
}

TEST_F(Configuration, ASecondServiceRootRemovesItselfAndTheFirstKeepsItsState) {
  ASSERT_TRUE(services().applyNetworkInfo(R"({"countryCode":"VN"})"));
  configure(configWith("", "ADMOB", ""));
  // Taken before the second tree is made, so the comparison below is with the original root.
  auto* first = Veldra::Services::ServiceController::instance;
  // Kept but not followed afterwards, since its root is expected to be gone once the frame has
  // run; the checks use the static instances and the first tree.
  const auto again = Veldra::Services::createServices(world);
  frame();
  EXPECT_EQ(Veldra::Services::ServiceController::instance, first);
  EXPECT_EQ(Veldra::Services::AdsController::instance, tree.ads);
  EXPECT_EQ(Veldra::Bridge::BridgeController::instance, tree.bridge);
  EXPECT_EQ(first->countryCode, "VN");
  EXPECT_EQ(tags(ads().intersitialAds), Tags{"ADMOB"});
  EXPECT_TRUE(first->gameObject().keptAcrossScreens());
  EXPECT_TRUE(bridge().gameObject().keptAcrossScreens());
  (void)again;
}

TEST_F(Configuration, ALocalFileAppliesLikeADownloadedOne) {
  // The process id in the name keeps test runs side by side out of each other's folder.
  const auto dir =
      std::filesystem::temp_directory_path() / ("bowrider-services-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "Services");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // it is loaded.
  std::ofstream(dir / "Services" / "Fallback.json") << configWith("", "UNITY", "", 95, 96);
  const char* old = std::getenv("BOWRIDER_DATA");
  // Copied into a string because the pointer from getenv may not survive the setenv below. The
  // optional tells a variable that was unset from one that was empty.
  const std::optional<std::string> previous = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("BOWRIDER_DATA", dir.c_str(), 1);
  frame();
  // Keeps the expected complaint about the missing file out of the test output; its text is not
  // checked.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(services().LoadJsonLocal("Services\\Missing"));
  testing::internal::GetCapturedStderr();
  // The name has a backslash and no extension, yet must lead to Services/Fallback.json in the data
  // folder.
  EXPECT_TRUE(services().LoadJsonLocal("Services\\Fallback"));
  EXPECT_EQ(tags(ads().intersitialAds), Tags{"UNITYADS"});
  EXPECT_FLOAT_EQ(ads().TimeShowAdReplay(), 96);
  // The environment belongs to the whole process, so later tests would otherwise look in the
  // folder removed below.
  if (previous)
    setenv("BOWRIDER_DATA", previous->c_str(), 1);
  else
    unsetenv("BOWRIDER_DATA");
  std::filesystem::remove_all(dir);
}

}  // namespace
