// The cross-promotion service: what SetUrl keeps, and its downloads from the house server.
#include "services/cross_promotion_controller.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/image_cache.h"
#include "services/stored_values.h"
#include "tests/services/promo_fixture.h"

namespace promotest {
namespace {

// The six placement numbers are all different, 2 to 7, so two arguments swapped on the way to the
// store would show up. The picture addresses are empty to keep downloads out of this test.
TEST_F(PromoTest, SetUrlKeepsAddressesAndStoresEveryPlacementFlag) {
  promo->SetUrl("", "", "http://h/v.y4m", "http://h/e.y4m", "com.a", "42", 2, 3, 4, 5, 6, 7, 1,
                "http://h/store");
  EXPECT_EQ(promo->GetVideoURL(), "http://h/v.y4m");
  EXPECT_EQ(promo->GetVideoURLEndGame(), "http://h/e.y4m");
  EXPECT_EQ(promo->AndroidAppPackage, "com.a");
  EXPECT_EQ(promo->IOSAppID, "42");
  EXPECT_EQ(promo->QuickLink, "http://h/store");
  EXPECT_TRUE(promo->EnableCrossPromotion);
  const std::pair<const char*, int> stored[] = {
      {"EnableVideoOnStart", 2},  {"EnableVideoOnEndgame", 3},  {"EnableIconOnMenu", 4},
      {"EnableIconOnEndgame", 5}, {"EnableBannerOnSetting", 6}, {"EnableBannerOnEndGame", 7}};
  // The fallback is -1, a value that SetUrl was not given, so a key that was not written can't be
  // mistaken for a stored flag.
  for (auto [key, value] : stored)
    EXPECT_EQ(Veldra::Services::storedInt(store.get(), key, -1), value) << key;
  // The getters must agree with what was just stored under the same names.
  EXPECT_EQ(promo->EnableIconOnMenu(), 4);
  EXPECT_EQ(promo->EnableBannerOnEndGame(), 7);
  // Empty addresses start nothing.
  EXPECT_EQ(engine::http().pending(), 0u);

  // Only 1 switches the promotion on. Other non-zero values such as 2 and -1 count as off, so the
  // flag can't be replaced by a plain truth test.
  for (int enable : {0, 2, -1}) {
    promo->SetUrl("", "", "", "", "", "", 0, 0, 0, 0, 0, 0, enable, "");
    EXPECT_FALSE(promo->EnableCrossPromotion) << enable;
  }
}

// Nothing has been stored yet, so the getters have to fall back to 0 by themselves.
TEST_F(PromoTest, FlagsReadZeroBeforeAnyConfiguration) {
  EXPECT_EQ(promo->EnableVideoOnStart(), 0);
  EXPECT_EQ(promo->EnableIconOnEndgame(), 0);
  EXPECT_FALSE(promo->EnableCrossPromotion);
}

TEST_F(PromoTest, IconAndBannerArriveFromTheHouseServer) {
  RunningHouse house;
  setUrls(house.url("/img/PromoIcon.png"), house.url("/img/PromoBanner.png"), "", "");
  // The download finishes during later frames, so code that calls SetUrl can't use the pictures
  // straight away.
  EXPECT_FALSE(promo->appIcon.ready()) << "nothing arrives inside SetUrl";
  ASSERT_TRUE(frameUntil([&] { return promo->appIcon.ready() && promo->appBanner.ready(); }));
  EXPECT_GT(promo->appIcon.size.x, 0);
  EXPECT_GT(promo->appBanner.size.x, promo->appBanner.size.y) << "the banner is wide";
  // The picture's name is also its key in the image cache, so a picture reported as ready must
  // already be drawable under that name.
  EXPECT_EQ(engine::images().state(promo->appIcon.name), engine::ImageState::Ready);
  // With one shared name, the cache could not tell the icon from the banner.
  EXPECT_NE(promo->appIcon.name, promo->appBanner.name);
}

// Two different failures are covered: an address that the server has no picture for, and a reply
// whose bytes are no picture. Neither may mark its picture as ready.
TEST_F(PromoTest, FailedOrBrokenPicturesLeaveNothingToShow) {
  RunningHouse house;
  RunningHouse garbage({"--garbage"});
  setUrls(house.url("/img/NoSuchPicture.png"), garbage.url("/img/PromoBanner.png"), "", "");
  // Waiting comes first, since a picture still on its way is not ready either and the checks below
  // would prove nothing.
  ASSERT_TRUE(downloadsSettled());
  EXPECT_FALSE(promo->appIcon.ready());
  EXPECT_FALSE(promo->appBanner.ready());
  // A refused address never reaches the network either.
  setUrls("file:///etc/passwd", "ftp://127.0.0.1/x.png", "", "");
  ASSERT_TRUE(downloadsSettled());
  EXPECT_FALSE(promo->appIcon.ready());
}

TEST_F(PromoTest, GetTextHandsOverTheBody) {
  RunningHouse house;
  std::string text;
  // The callback writes to a local through a reference, so the test has to wait for it before
  // leaving the scope.
  promo->GetText(house.url("/promo/list.json"), [&](const std::string& t) { text = t; });
  ASSERT_TRUE(frameUntil([&] { return !text.empty(); }));
  EXPECT_NE(text.find("Sky Archers"), std::string::npos);
  EXPECT_EQ(text.find("{base}"), std::string::npos);
}

TEST_F(PromoTest, VideoFilesStayInTheCacheFolder) {
  RunningHouse house;
  // These addresses try encoded separators, an encoded parent folder, plain parent folders, and a
  // path that ends without a file name.
  const std::string hostile[] = {"/video/..%2f..%2fescape.y4m", "/video/%2e%2e",
                                 "/video/../../etc/passwd", "/video/"};
  for (const std::string& path : hostile) {
    const std::filesystem::path file = engine::cachePath(house.url(path));
    // The parent must equal the cache folder exactly, so a file in a subfolder fails as well.
    EXPECT_EQ(file.parent_path(), engine::cacheFolder()) << path;
    // This needs its own check: the parent of "<cache folder>/.." is still the cache folder by
    // text alone, so the comparison above would let it through.
    EXPECT_NE(file.filename(), "..") << path;
  }
  int calls = 0;
  // An empty address must neither start a request nor call back. The counter is read at the end of
  // the test, after many frames, so a late call would be caught too.
  promo->GetVideo("", [&](const std::filesystem::path&) { ++calls; });
  EXPECT_EQ(engine::http().pending(), 0u);

  // Two asks for one clip make one download; both hear of the file.
  std::vector<std::filesystem::path> got;
  const std::string url = house.url("/video/SkyArchersPromo.y4m");
  promo->GetVideo(url, [&](const std::filesystem::path& f) { got.push_back(f); });
  promo->GetVideo(url, [&](const std::filesystem::path& f) { got.push_back(f); });
  // Checked before any frame runs, while both callers are still waiting on the single request.
  EXPECT_EQ(engine::http().pending(), 1u);
  ASSERT_TRUE(frameUntil([&] { return got.size() == 2; }));
  EXPECT_EQ(got[0], engine::cachePath(url));
  EXPECT_EQ(got[0].parent_path(), engine::cacheFolder());
  // The size shows that a whole clip was written and not a short error reply.
  EXPECT_GT(std::filesystem::file_size(got[0]), 1000000u);

  // Once cached, the file is handed over at once, with no request.
  promo->GetVideo(url, [&](const std::filesystem::path& f) { got.push_back(f); });
  // No frame runs between the call and this check, so the callback fires inside GetVideo itself.
  // Callers must be ready for it before GetVideo returns.
  EXPECT_EQ(got.size(), 3u);
  EXPECT_EQ(engine::http().pending(), 0u);
  EXPECT_EQ(calls, 0);
}

TEST_F(PromoTest, AFailedVideoDownloadLeavesNoFileAndNoCall) {
  RunningHouse house({"--drop"});
  const std::string url = house.url("/video/SkyArchersPromo.y4m");
  int calls = 0;
  promo->GetVideo(url, [&](const std::filesystem::path&) { ++calls; });
  ASSERT_TRUE(downloadsSettled());
  EXPECT_EQ(calls, 0);
  // A file at the cache path is handed over without a request, as the test above shows, so a
  // partial one left here could be taken for the finished clip on the next ask.
  EXPECT_FALSE(std::filesystem::exists(engine::cachePath(url)));
}

TEST_F(PromoTest, NoPackageManagerMeansNotInstalled) {
  // The answer is a plain false, not an error, for a real package name and for an empty one.
  EXPECT_FALSE(promo->CheckAppInstallation("com.norvane.skyarchers"));
  EXPECT_FALSE(promo->CheckAppInstallation(""));
}

TEST_F(PromoTest, ASecondServiceRemovesItself) {
  auto& again = world.create("Again").addComponent<CrossPromotionController>();
  (void)again;
  // The frame lets the newcomer run its first update before the check, so that a late takeover of
  // the shared instance would be noticed.
  frame();
  EXPECT_EQ(CrossPromotionController::instance, promo);
}

}  // namespace
}  // namespace promotest
