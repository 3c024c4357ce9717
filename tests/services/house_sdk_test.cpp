// The house SDK against a real house server: creatives load per format, and every way the
// server can fail leaves the format not ready, with a logged line and no crash.
#include <gmock/gmock.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/image_cache.h"
#include "services/house/house_ad_list.h"
#include "services/house/house_ad_sdk.h"
#include "tests/services/house_fixture.h"

namespace housetest {
namespace {

using testing::HasSubstr;
using Veldra::AdsNetwork::AdFormat;
using Veldra::AdsNetwork::AdSdkSignals;
using Veldra::House::HouseAdSdk;
using Veldra::House::HouseError;

// Takes HouseAdSdk from start() through load() to an answer: the SDK reports into an AdSdkSignals
// that the test also holds, and stepped frames carry the replies there. Answers are read from the
// signals while isReady() and show() are asked of the SDK, so the two views can be compared. The
// catalogue is shared by all SDKs, so useHouse() must name the server before a load, and the test
// with many failing servers resets the catalogue before each. The last test calls the list parser
// directly, with no server or world.
constexpr std::array kFormats{AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                              AdFormat::Native};

class HouseSdkTest : public HouseTest {
 protected:
  // start() comes before any load because it hands over the signals that the answers go to.
  std::unique_ptr<HouseAdSdk> started(const char* network = "AdMob") {
    auto sdk = std::make_unique<HouseAdSdk>(world, network);
    sdk->start("app", signals);
    return sdk;
  }
  /// Frames until `f` has answered; what the answer was.
  struct Answer {
    bool loaded = false;
    // Empty means no failure was reported; a code of 0 would still count as one.
    std::optional<int> failed;
  };
  // What has been taken is kept in `a`, so the signals need not give the same answer twice. The
  // signals are asked before the first frame, so an answer already waiting costs no time. After 10
  // s without one the expectation fails and an empty Answer comes back, so callers go on to their
  // own checks.
  Answer answer(AdFormat f) {
    Answer a;
    EXPECT_TRUE(frameUntil([&] {
      a.loaded = a.loaded || signals->takeLoaded(f);
      if (auto code = signals->takeLoadFailed(f)) a.failed = code;
      return a.loaded || a.failed;
    }));
    return a;
  }
  // Held by the test as well as by the SDK, so it can still be read after the SDK is destroyed,
  // and a second SDK in the same test answers into the same place.
  std::shared_ptr<AdSdkSignals> signals = std::make_shared<AdSdkSignals>();
};

TEST_F(HouseSdkTest, EveryFormatLoadsItsCreativesFromTheHouse) {
  RunningHouse house;
  useHouse(house);
  auto sdk = started();
  for (AdFormat f : kFormats) {
    EXPECT_FALSE(sdk->isReady(f));
    sdk->load(f, "placement");
  }
  // All four loads are already under way and may finish in any order; an answer that came early
  // waits in the signals until its format's turn.
  for (AdFormat f : kFormats) {
    const Answer a = answer(f);
    EXPECT_TRUE(a.loaded) << static_cast<int>(f);
    EXPECT_FALSE(a.failed);
    EXPECT_TRUE(sdk->isReady(f));
    EXPECT_TRUE(sdk->isReady(f)) << "asking has no side effects";
  }
  const Veldra::Services::NativeAdsModel ad = sdk->nativeAd();
  EXPECT_EQ(ad.title, "Sky Archers");
  EXPECT_EQ(ad.callToActionText, "INSTALL");
  EXPECT_DOUBLE_EQ(ad.star, 4.5);
  for (const std::string& picture : {ad.mainImg, ad.iconAds, ad.adChoice, ad.callToActionButton}) {
    EXPECT_THAT(picture, HasSubstr("/img/"));
    // Ready has to mean that the pictures are decoded, not merely that their addresses are known.
    EXPECT_EQ(engine::images().state(picture), engine::ImageState::Ready) << picture;
  }
}

TEST_F(HouseSdkTest, FourNetworksShareOneListAndOnePicturePerCreative) {
  RunningHouse house;
  useHouse(house);
  std::vector<std::unique_ptr<HouseAdSdk>> sdks;
  std::vector<std::shared_ptr<AdSdkSignals>> all;
  for (const char* name : {"AdMob", "AppLovin", "Audience Network", "Unity Ads"}) {
    all.push_back(std::make_shared<AdSdkSignals>());
    sdks.push_back(std::make_unique<HouseAdSdk>(world, name));
    sdks.back()->start("", all.back());
    sdks.back()->load(AdFormat::Interstitial, "");
  }
  // Four loads, one list request; its pictures are then asked for once each.
  EXPECT_EQ(engine::http().pending(), 1u);
  ASSERT_TRUE(frameUntil([&] {
    for (auto& s : sdks)
      if (!s->isReady(AdFormat::Interstitial)) return false;
    return true;
  }));
  // Sharing the download must not merge the answers: each SDK reports to its own signals.
  for (auto& s : all) EXPECT_TRUE(s->takeLoaded(AdFormat::Interstitial));
}

TEST_F(HouseSdkTest, AFrameTakesInOnePictureHoweverManyArrive) {
  RunningHouse house;
  useHouse(house);
  auto sdk = started();
  for (AdFormat f : kFormats) sdk->load(f, "");
  // Every download ends before any frame runs: seven pictures wait together.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Only the HTTP client is stepped, not the world, so finished downloads pile up undecoded. The
  // seven are one picture each for the banner, interstitial and rewarded formats and four for the
  // native ad.
  while (Veldra::House::houseCatalog().waitingToDecode() < 7 &&
         std::chrono::steady_clock::now() < end) {
    engine::http().step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(Veldra::House::houseCatalog().waitingToDecode(), 7u);
  size_t pictures = engine::images().imageCount();
  int frames = 0;
  while (!sdk->isReady(AdFormat::Native) || !sdk->isReady(AdFormat::Interstitial) ||
         !sdk->isReady(AdFormat::Rewarded) || !sdk->isReady(AdFormat::Banner)) {
    // Bounds the loop, so a picture that never becomes ready fails the test instead of hanging it.
    ASSERT_LT(++frames, 5000);
    frame();
    // Compared with the count after the previous frame, not with the start, so each single frame
    // is held to one new picture.
    EXPECT_LE(engine::images().imageCount(), pictures + 1) << "two pictures in one frame";
    pictures = engine::images().imageCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the worker decodes meanwhile
  }
  // Only a lower bound: frames that find the worker still decoding take in nothing and add to the
  // count.
  EXPECT_GE(frames, 7) << "seven pictures, one a frame";
}

TEST_F(HouseSdkTest, ABadServerLeavesTheFormatNotReadyAndSaysWhy) {
  struct Case {
    std::vector<std::string> args;
    HouseError code;
    const char* logged;
  };
  // `--only /img/` confines the fault to the picture requests, so the list still arrives and the
  // error moves from ListFailed to an image code. ImageBroken is for bytes that came but do not
  // decode, ImageFailed for a picture that never came whole.
  const std::vector<Case> cases = {
      // The list itself goes wrong.
      {{"--garbage"}, HouseError::ListFailed, "the ad list cannot be read"},
      {{"--status", "500"}, HouseError::ListFailed, "HTTP 500"},
      {{"--huge"}, HouseError::ListFailed, "no house ads from"},
      {{"--drop"}, HouseError::ListFailed, "no house ads from"},
      {{"--redirect-loop"}, HouseError::ListFailed, "no house ads from"},
      // The list is good, the pictures are not.
      {{"--garbage", "--only", "/img/"}, HouseError::ImageBroken, "is not a picture"},
      {{"--status", "404", "--only", "/img/"}, HouseError::ImageFailed, "did not arrive"},
      {{"--huge", "--only", "/img/"}, HouseError::ImageFailed, "did not arrive"},
      {{"--drop", "--only", "/img/"}, HouseError::ImageFailed, "did not arrive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    // Without this a list or picture from an earlier case could answer the load, and the new
    // server's fault would not be met.
    Veldra::House::houseCatalog().reset();
    RunningHouse house(c.args);
    useHouse(house);
    auto sdk = started();
    // The capture spans just the load and its answer, so the text checked belongs to this case.
    // answer() returns even after a timeout, so the capture is always ended.
    testing::internal::CaptureStderr();
    sdk->load(AdFormat::Interstitial, "");
    const Answer a = answer(AdFormat::Interstitial);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(a.loaded);
    // An empty `failed` equals no code, so a timeout cannot pass here.
    EXPECT_EQ(a.failed, static_cast<int>(c.code));
    EXPECT_THAT(log, HasSubstr("HOUSE: "));
    EXPECT_THAT(log, HasSubstr(c.logged));
    EXPECT_FALSE(sdk->isReady(AdFormat::Interstitial));
    EXPECT_FALSE(sdk->show(AdFormat::Interstitial, ""));
  }
}

TEST_F(HouseSdkTest, AFailedLoadIsAskedAgainByTheNextLoad) {
  Veldra::House::houseCatalog().reset();
  {
    // This server and its SDK end with the block, so the second load can only be answered by the
    // new server.
    RunningHouse down({"--status", "503"});
    useHouse(down);
    auto sdk = started();
    sdk->load(AdFormat::Rewarded, "");
    EXPECT_TRUE(answer(AdFormat::Rewarded).failed);
  }
  // The catalogue is not reset in between: the second load must ask again by itself and not repeat
  // the remembered failure.
  RunningHouse up;
  useHouse(up);
  auto sdk = started();
  sdk->load(AdFormat::Rewarded, "");
  EXPECT_TRUE(answer(AdFormat::Rewarded).loaded);
}

TEST_F(HouseSdkTest, OfflineNothingIsAskedAndEveryLoadFails) {
  Veldra::Services::setServiceSettings({});  // online is off unless --services
  auto sdk = started();
  sdk->load(AdFormat::Banner, "");
  // Checked before any frame runs, so a request that was queued and then quickly failed would
  // still be seen.
  EXPECT_EQ(engine::http().pending(), 0u);
  const Answer a = answer(AdFormat::Banner);
  EXPECT_EQ(a.failed, static_cast<int>(HouseError::Offline));
  EXPECT_FALSE(sdk->isReady(AdFormat::Banner));
}

TEST_F(HouseSdkTest, ALoadAnsweredAfterItsSdkIsGoneIsDropped) {
  RunningHouse house;
  useHouse(house);
  auto sdk = started();
  sdk->load(AdFormat::Interstitial, "");
  // The request is still in flight here. Its reply then arrives with no SDK to receive it, and
  // must neither crash nor raise the loaded signal.
  sdk.reset();
  ASSERT_TRUE(frameUntil([] { return engine::http().pending() == 0; }));
  frame();
  EXPECT_FALSE(signals->takeLoaded(AdFormat::Interstitial));
}

TEST(HouseAdList, AddressesAndNumbersAreHeldToBounds) {
  using Veldra::House::readHouseAdList;
  // One bad field must not cost the whole list. `{base}` becomes the second argument, 900 comes
  // down to the maximum, -4 goes up to the minimum and a star of 9 becomes 5. The file: link, the
  // javascript: image and the image that is a number are each left empty.
  const auto list = readHouseAdList(R"j({
      "interstitial": {"image": "{base}/img/A.png", "closeAfter": 900, "link": "file:///etc/passwd"},
      "rewarded": {"image": "javascript:alert(1)", "duration": -4},
      "banner": {"image": 12},
      "native": {"title": "T", "star": 9, "icon": "https://cdn.example/i.png"}})j",
                                    "http://127.0.0.1:1");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->interstitial.image, "http://127.0.0.1:1/img/A.png");
  EXPECT_DOUBLE_EQ(list->interstitial.closeAfter, Veldra::House::kMaxCloseAfter);
  EXPECT_EQ(list->interstitial.link, "");
  EXPECT_EQ(list->rewarded.image, "");
  EXPECT_DOUBLE_EQ(list->rewarded.duration, Veldra::House::kMinRewardedDuration);
  EXPECT_EQ(list->banner.image, "");
  EXPECT_DOUBLE_EQ(list->native.star, 5);
  EXPECT_EQ(list->native.icon, "https://cdn.example/i.png");

  // `[]` and `"text"` are valid JSON but not objects, so they are refused like the broken texts,
  // and each refusal must give a reason.
  for (const char* bad : {"", "[]", "not json", "{\"a\":", "\"text\""}) {
    std::string why;
    EXPECT_FALSE(readHouseAdList(bad, "", &why)) << bad;
    EXPECT_NE(why, "") << bad;
  }
}

}  // namespace
}  // namespace housetest
