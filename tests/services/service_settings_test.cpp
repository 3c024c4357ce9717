// The services' settings file: the shipped one reads cleanly with the fair-ads values, and
// each kind of bad file or value is logged and keeps its default.
#include "services/service_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/resources/resources.h"

namespace {

using testing::HasSubstr;
using Veldra::Services::readServiceSettings;
using Veldra::Services::ServiceSettings;

// Reads `text` and hands back the settings and what was logged.
std::pair<ServiceSettings, std::string> read(const std::string& text) {
  // Verbose is off, so a clean read leaves the capture empty and whatever it holds is a complaint
  // about `text`.
  engine::setVerbose(false);
  testing::internal::CaptureStderr();
  ServiceSettings s = readServiceSettings(text, "services.json");
  // The capture has to end here, after the parse: Google Test allows one stderr capture at a time,
  // so a capture left open would stop the next test that starts one.
  return {s, testing::internal::GetCapturedStderr()};
}

TEST(ServiceSettings, TheShippedFileReadsCleanlyAndKeepsAdsFair) {
  engine::setVerbose(false);
  testing::internal::CaptureStderr();
  const ServiceSettings s =
      Veldra::Services::loadServiceSettings(engine::dataFolder() / "services.json");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // A file that can't be read falls back to these built-in values, so the shipped file is held
  // against them: the two must give the same address and IDs.
  const ServiceSettings defaults;
  EXPECT_FALSE(s.online);
  EXPECT_EQ(s.configUrl(), defaults.configUrl());
  // The comparison above would still pass if file and defaults changed together; the literal pins
  // both.
  EXPECT_EQ(s.configUrl(),
            "https://veldra-waterfall.s3.amazonaws.com/WaterFall+Android/"
            "android.com.norvane.bowrider.txt");
  EXPECT_EQ(s.geolocationUrl(), "http://ip-api.com/json/");
  EXPECT_EQ(s.storeUrl(), "https://play.google.com/store/apps/details?id=com.norvane.bowrider");
  EXPECT_EQ(s.intersitialMinLevel, 6);
  // A lower bound, not an exact value: the shipped file may lengthen the waits between ads but not
  // take them under 90.
  EXPECT_GE(s.timeShowAdNext, 90);
  EXPECT_GE(s.timeShowAdReplay, 90);
  // Only the length is checked, which catches a key cut short or padded without repeating it here.
  EXPECT_EQ(s.applovin.SDK_KEY.size(), 86u);
  EXPECT_EQ(s.admob.appID, defaults.admob.appID);
  EXPECT_EQ(s.unityAds.rewardedID, defaults.unityAds.rewardedID);
  EXPECT_EQ(s.pushAppId.size(), 36u);
}

TEST(ServiceSettings, AFileThatCannotBeReadGivesTheDefaults) {
  // Five texts: nothing at all, no JSON, valid JSON whose top level is an array, an object cut off
  // inside `true`, and 70,000 blanks.
  for (const std::string& text : {std::string(""), std::string("not json"), std::string("[1,2]"),
                                  std::string("{\"online\": tr"), std::string(70000, ' ')}) {
    auto [s, log] = read(text);
    // The failure message quotes at most 20 characters, or the last case would print all its
    // blanks.
    EXPECT_THAT(log, HasSubstr("SERVICES: error: services.json: ")) << text.substr(0, 20);
    EXPECT_THAT(log, HasSubstr("using the built-in settings"));
    EXPECT_EQ(s.configUrl(), ServiceSettings().configUrl());
  }
  engine::setVerbose(false);
  testing::internal::CaptureStderr();
  const ServiceSettings missing = Veldra::Services::loadServiceSettings("/no/such/services.json");
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("no settings file"));
  EXPECT_FALSE(missing.online);
}

// One bad value is named in the log and keeps its own default; the good ones around it count.
TEST(ServiceSettings, ABadValueKeepsItsDefault) {
  // `json` is one member without the outer braces; `logged` is a piece of the line expected for
  // it. Where `logged` is just the quoted name, the wording of the complaint is left open.
  struct Case {
    std::string json, logged;
  };
  const std::vector<Case> cases = {
      {R"("online": 1)", "'online' should be true or false"},
      {R"("configHost": "ftp://bucket.example.com")", "'configHost' should be an http://"},
      {R"("configHost": "bucket.example.com")", "'configHost'"},
      {R"("configHost": "https://")", "'configHost'"},
      {R"("configHost": "https://h/x?key=1")", "'configHost'"},
      {R"("configHost": 7)", "'configHost' should be text"},
      {R"("configPath": "WaterFall.txt")", "'configPath' should be a path"},
      {R"("admob": {"appID": 12})", "'admob.appID' should be text"},
      {R"("admob": "x")", "'admob' should be an object"},
      {R"("intersitialMinLevel": 6.5)", "'intersitialMinLevel' should be a whole number"},
      {R"("intersitialMinLevel": -1)", "'intersitialMinLevel'"},
      {R"("timeShowAdNext": "90")", "'timeShowAdNext' should be a number"},
      {R"("timeShowAdNext": 1e9)", "'timeShowAdNext'"},
      {R"("totalTimeout": 0)", "'totalTimeout'"},
      {R"("maxReplyBytes": -5)", "'maxReplyBytes'"},
      {R"("maxReplyBytes": 1e12)", "'maxReplyBytes'"},
      {R"("admobb": {})", "unknown setting 'admobb' ignored"},
      {R"("fan": {"bannerId": "x"})", "unknown setting 'fan.bannerId' ignored"},
  };
  const ServiceSettings d;
  // A single set of checks serves all the cases: the spoiled field must equal its default, and so
  // must the others listed. A bad host or path shows up through configUrl(), which joins the two.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The first case reads {"online": 1, "packageId": "com.example.other"}. The good member stands
    // after the bad one, so finding it in the result proves that reading went on past the error.
    auto [s, log] = read("{" + c.json + R"(, "packageId": "com.example.other"})");
    EXPECT_THAT(log, HasSubstr(c.logged));
    // The first newline must be the last character, so exactly one line was logged. An empty log
    // would pass this too, as npos equals 0 - 1; the HasSubstr check above rules that out.
    EXPECT_EQ(log.find('\n'), log.size() - 1) << "one line: " << log;
    EXPECT_EQ(s.packageId, "com.example.other");
    EXPECT_EQ(s.online, d.online);
    EXPECT_EQ(s.configUrl(), d.configUrl());
    EXPECT_EQ(s.admob.appID, d.admob.appID);
    EXPECT_EQ(s.intersitialMinLevel, d.intersitialMinLevel);
    EXPECT_EQ(s.timeShowAdNext, d.timeShowAdNext);
    EXPECT_EQ(s.totalTimeout, d.totalTimeout);
    EXPECT_EQ(s.maxReplyBytes, d.maxReplyBytes);
  }
}

TEST(ServiceSettings, GoodValuesAreTakenAndAddressesLoseATrailingSlash) {
  auto [s, log] = read(R"({"online": true, "configHost": "HTTPS://cdn.example.com/",
      "geolocationHost": "http://geo.example.com", "configPath": "/a/b.txt",
      "unityAds": {"rewardedID": "R"}, "intersitialMinLevel": 8, "timeShowAdNext": 120,
      "maxImageBytes": 2048, "admob": null})");
  EXPECT_EQ(log, "");
  EXPECT_TRUE(s.online);
  EXPECT_EQ(s.configUrl(), "HTTPS://cdn.example.com/a/b.txt");
  EXPECT_EQ(s.geolocationUrl(), "http://geo.example.com/json/");
  EXPECT_EQ(s.unityAds.rewardedID, "R");
  EXPECT_EQ(s.intersitialMinLevel, 8);
  EXPECT_EQ(s.timeShowAdNext, 120);
  EXPECT_EQ(s.maxImageBytes, 2048u);
  // The limit given to httpOptions() must come out as the cap on the reply body.
  EXPECT_EQ(s.httpOptions(s.maxImageBytes).maxBodyBytes, 2048u);
}

TEST(ServiceSettings, TheHouseServerTakesEveryHost) {
  ServiceSettings s;
  // One call replaces the three hosts and switches the services online; the default paths stay, so
  // the house server has to answer under the same paths.
  s.useHouseServer("http://127.0.0.1:8765");
  EXPECT_TRUE(s.online);
  EXPECT_EQ(s.geolocationUrl(), "http://127.0.0.1:8765/json/");
  EXPECT_EQ(s.configUrl(),
            "http://127.0.0.1:8765/WaterFall+Android/android.com.norvane.bowrider.txt");
  EXPECT_EQ(s.houseAdsUrl(), "http://127.0.0.1:8765/house/ads.json");
}

}  // namespace
