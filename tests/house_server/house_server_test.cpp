// The house server, run in the test on a free loopback port: what it serves is what the game
// needs (and sets fair ads), and each way it can misbehave reaches the client as an error.
#include "tools/house_server/house_server.h"
#include "tests/house_server/running_house.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/net/http_client.h"

namespace {

using testing::HasSubstr;

using housetest::RunningHouse;

// Fetches every address at once with the game's client; replies in the order asked.
std::vector<engine::HttpResponse> fetch(const std::vector<std::string>& urls,
                                        const engine::HttpOptions& options = {}) {
  // The client only moves when stepped, so the loop below drives it by hand until nothing is
  // pending or ten seconds have passed.
  engine::setVerbose(false);
  engine::HttpClient client;
  // One slot for each address, made before the first request, so a callback writes straight to its
  // own index and the order in which replies finish does not matter. An address still unanswered
  // at the deadline keeps a default-made reply.
  std::vector<engine::HttpResponse> replies(urls.size());
  for (size_t i = 0; i < urls.size(); ++i)
    client.get(urls[i], options,
               [&replies, i](engine::HttpResponse&& r) { replies[i] = std::move(r); });
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (client.pending() && std::chrono::steady_clock::now() < end) {
    client.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return replies;
}

// Naming the vector type picks the overload above instead of calling this one again. The single
// reply is moved out of the temporary list.
engine::HttpResponse fetch(const std::string& url, const engine::HttpOptions& options = {}) {
  return std::move(fetch(std::vector<std::string>{url}, options).front());
}

bool isPng(const engine::HttpResponse& r) {
  // A PNG opens with these eight bytes. None of them is zero, so building the string from the
  // literal keeps them all. A body shorter than eight bytes gives a shorter substr, which compares
  // unequal and does not throw.
  static const std::string signature = "\x89PNG\r\n\x1a\n";
  return r.ok() && r.text().substr(0, 8) == signature;
}

constexpr const char* kConfig = "/WaterFall+Android/android.com.norvane.bowrider.txt";

TEST(HouseServer, TheGeolocationReplyCarriesACountryCode) {
  RunningHouse house;
  // parse throws on text that is not JSON, and at throws on a missing key, so either one fails the
  // test.
  const nlohmann::json reply = nlohmann::json::parse(fetch(house.url("/json/")).text());
  EXPECT_EQ(reply.at("countryCode"), "US");
  EXPECT_EQ(reply.at("status"), "success");
  // The first house is still serving here. Port 0 gives each house a free port of its own, so two
  // can run side by side.
  RunningHouse vietnam({"--country", "VN"});
  EXPECT_EQ(nlohmann::json::parse(fetch(vietnam.url("/json/")).text()).at("countryCode"), "VN");
}

// The configuration we author is where fair ads come from: interstitials only from campaign
// level 6, at least 90 s apart, none at the first opportunity; and every address in it works.
TEST(HouseServer, TheConfigurationSetsFairAdsAndPointsAtWorkingAddresses) {
  RunningHouse house;
  const engine::HttpResponse reply = fetch(house.url(kConfig));
  ASSERT_TRUE(reply.ok()) << reply.error;
  const nlohmann::json config = nlohmann::json::parse(reply.text());
  EXPECT_GE(config.at("timeIntersitialNext").get<int>(), 90);
  EXPECT_GE(config.at("timeIntersitialReplay").get<int>(), 90);
  EXPECT_NE(config.at("firstTime").get<int>(), 1);
  EXPECT_EQ(config.at("intersitialMinLevel").get<int>(), 6);
  EXPECT_EQ(config.at("enableCrossPromotion").get<int>(), 1);

  std::set<std::string> codes;
  for (const auto& country : config.at("countries")) codes.insert(country.at("code"));
  EXPECT_TRUE(codes.count("global"));
  const std::set<std::string> known = {"ADMOB", "APPLOVIN", "FAN", "UNITY"};
  for (const auto& country : config.at("countries"))
    for (const char* kind : {"banner", "inter", "reward"}) {
      // The value is a list of network names joined by dashes. An empty string is accepted and
      // skips the walk.
      std::string list = country.at(kind);
      for (size_t at = 0; !list.empty() && at != std::string::npos;) {
        // For "ADMOB-UNITY" the first dash is at 5, which gives "ADMOB" and moves at to 6. No
        // further dash is found, so the rest, "UNITY", is taken and at becomes npos, which ends
        // the loop. A trailing dash would leave an empty key, which is not a known name.
        const size_t dash = list.find('-', at);
        const std::string key = list.substr(at, dash == std::string::npos ? dash : dash - at);
        EXPECT_TRUE(known.count(key)) << kind << ": " << key;
        at = dash == std::string::npos ? dash : dash + 1;
      }
    }

  const std::string icon = config.at("iconUrl"), banner = config.at("bannerUrl");
  const std::string link = config.at("quickLink");
  // rfind from position 0 matches only at the very start. The address must therefore carry the
  // port this house was given, which differs from run to run.
  EXPECT_EQ(icon.rfind(house.base(), 0), 0u) << icon;
  const auto assets = fetch({icon, banner, link});
  EXPECT_TRUE(isPng(assets[0])) << icon << ": " << assets[0].error;
  EXPECT_TRUE(isPng(assets[1])) << banner << ": " << assets[1].error;
  EXPECT_TRUE(assets[2].ok()) << link;
}

// Works in two rounds, because the image addresses are only known once both lists have been read.
// Every image is then fetched in one batch, and since replies keep the asked order, images[i]
// names the address that failed.
TEST(HouseServer, EveryCreativeAndPromotionImageIsServed) {
  RunningHouse house;
  const auto lists = fetch({house.url("/house/ads.json"), house.url("/promo/list.json")});
  const nlohmann::json ads = nlohmann::json::parse(lists[0].text());
  const nlohmann::json promo = nlohmann::json::parse(lists[1].text());
  std::vector<std::string> images = {ads.at("interstitial").at("image"),
                                     ads.at("rewarded").at("image"), ads.at("banner").at("image")};
  for (const char* key : {"icon", "mainImg", "adChoice", "callToActionButton"})
    images.push_back(ads.at("native").at(key));
  // An empty list would skip the loop below and let the test pass without checking a promotion.
  ASSERT_FALSE(promo.at("games").empty());
  for (const auto& game : promo.at("games")) {
    images.push_back(game.at("icon"));
    images.push_back(game.at("banner"));
  }
  const auto replies = fetch(images);
  for (size_t i = 0; i < images.size(); ++i)
    EXPECT_TRUE(isPng(replies[i])) << images[i] << ": " << replies[i].error;
  EXPECT_GE(ads.at("interstitial").at("closeAfter").get<double>(), 1);
  EXPECT_GE(ads.at("rewarded").at("duration").get<double>(), 1);
}

// Four ways to ask for something that is not served: a dot file, a climb out of the folder
// (%2e%2e%2f decodes to "../"), an image that does not exist and a path outside the served ones.
// All must give the same plain 404.
TEST(HouseServer, OnlyItsOwnFilesAreServed) {
  RunningHouse house;
  const auto replies =
      fetch({house.url("/house/.hidden"), house.url("/house/%2e%2e%2fjson%2fgeolocation.json"),
             house.url("/img/Missing.png"), house.url("/etc/passwd")});
  for (const auto& r : replies) EXPECT_EQ(r.status, 404) << r.finalUrl;
}

// Each misbehaviour as the client meets it: an error, never a hang.
TEST(HouseServer, MisbehavioursReachTheClientAsErrors) {
  // The server flags for one misbehaviour, and a piece of the client's error text that must
  // appear.
  struct Case {
    std::vector<std::string> flags;
    std::string error;
  };
  engine::HttpOptions o;
  // The limits are low so that --huge and --slow run into them soon: 256 * 1024 is 262144 bytes.
  // They must trip before fetch gives up after ten seconds, or the reply would carry no error text
  // to match.
  o.maxBodyBytes = 256 * 1024;
  o.lowSpeedBytes = 100;
  o.lowSpeedSeconds = 1;
  const std::vector<Case> cases = {
      {{"--status", "500"}, "HTTP 500"},
      {{"--slow"}, "too slow"},
      {{"--huge"}, "reply longer than"},
      {{"--redirect-loop"}, "redirects"},
      {{"--drop"}, "closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags[0]);
    // Each case has its own server, stopped and joined at the end of the pass.
    RunningHouse house(c.flags);
    const engine::HttpResponse r = fetch(house.url(kConfig), o);
    EXPECT_THAT(r.error, HasSubstr(c.error));
  }
  // Garbage is a good reply as far as HTTP goes, so it is kept out of the table: r.ok() holds and
  // only the parsing fails.
  RunningHouse garbage({"--garbage"});
  const engine::HttpResponse r = fetch(garbage.url(kConfig), o);
  ASSERT_TRUE(r.ok()) << r.error;
  // With the last argument false, parse returns a discarded value on bad text instead of throwing.
  EXPECT_TRUE(nlohmann::json::parse(r.text(), nullptr, false).is_discarded());
  // --only keeps the rest of the server well behaved.
  RunningHouse partly({"--status", "500", "--only", "/json/"});
  EXPECT_EQ(fetch(partly.url("/json/")).status, 500);
  EXPECT_TRUE(fetch(partly.url(kConfig)).ok());
}

// The flags are only parsed and no server is started. Among the rows are a port above 65535, a
// country in lower case where "VN" is accepted, a path without its leading slash, a flag missing
// its value and an unknown flag. Any non-empty error will do.
TEST(HouseServer, BadFlagsAreRefused) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--status", "42"},
                                             {"--port", "70000"},
                                             {"--country", "vn"},
                                             {"--only", "json"},
                                             {"--delay", "-1"},
                                             {"--samples", "/no/such/folder"},
                                             {"--port"},
                                             {"--what"}}) {
    EXPECT_NE(house::parseArgs(args).error, "") << args[0];
  }
}

}  // namespace
