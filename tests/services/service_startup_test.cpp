// The start-up sequence end to end against the house server on loopback, with the game's own
// HTTP client: reachability, the country, the configuration applied once, and every way the
// outside can fail leaving the game unconfigured (or with its last good configuration).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/net/http_client.h"
#include "engine/object/world.h"
#include "engine/store/settings_store.h"
#include "services/admob_controller.h"
#include "services/ads_controller.h"
#include "services/ads_network_controller.h"
#include "services/applovin_controller.h"
#include "services/bridge_controller.h"
#include "services/fan_controller.h"
#include "services/reachability.h"
#include "services/service_controller.h"
#include "services/service_settings.h"
#include "services/service_tree.h"
#include "services/unity_ads_controller.h"
#include "tests/house_server/running_house.h"

namespace {

using Veldra::Services::ServiceController;
using Stage = ServiceController::Stage;
using Tags = std::vector<std::string>;
using housetest::RunningHouse;

/// A loopback port that nothing listens on: one the system handed out and took back.
int closedPort() {
  // Binds to port 0 so that the system picks a free one, then reads back which it was. The socket
  // never listens, and closing it leaves the number for a RunningHouse to take later. Returns 0
  // when any step fails, which the caller has to check.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof addr;
  int port = 0;
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), size) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size) == 0)
    port = ntohs(addr.sin_port);
  if (fd >= 0) close(fd);
  return port;
}

std::string baseAt(int port) {
  return "http://127.0.0.1:" + std::to_string(port);
}

// The networks' tags in list order, so that one comparison checks both members and order. An empty
// entry shows up as "<gone>" in the failure message instead of being dereferenced.
Tags tags(const std::vector<Veldra::Services::AdsController::Network>& list) {
  Tags out;
  for (const auto& n : list) out.push_back(n ? n->tag() : "<gone>");
  return out;
}

// Counts occurrences, overlapping ones included, because the search resumes one character after
// each hit: "aa" is found twice in "aaa".
size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Runs the services in a world stepped by hand. A test calls launch first, since it makes the
// world and starts the log capture that frame and log rely on; it may launch again for a fresh
// run, but the settings store stays the same one throughout the test.
class Startup : public testing::Test {
 protected:
  // Game time runs far ahead of real time: a ten-second wait in the game is 40 frames, some 40 ms
  // of sleeping.
  static constexpr float kFrame = 0.25f;

  ~Startup() override {
    // Only one capture of stderr can be open at a time, so one left running would abort the next
    // test that starts its own.
    if (capturing_) testing::internal::GetCapturedStderr();
    if (world) world->clear();
    world.reset();
    // Whatever a test left in flight is no one's now.
    for (int i = 0; i < 100 && engine::http().pending(); ++i) engine::http().step();
    // The reachability check and the service settings are global. A check set by a test may refer
    // to that test's locals, so it must be gone before another test runs.
    Veldra::setReachability(nullptr);
    Veldra::Services::setServiceSettings({});
    engine::setVerbose(true);
  }

  /// The game's services pointed at `base` (or offline), built the way the game builds them;
  /// `lowSpeedSeconds` set shortens the time a trickling reply is given.
  void launch(const std::string* base, std::optional<long> lowSpeedSeconds = {}) {
    // createServices takes no settings as an argument and reads the global ones, so they have to
    // be in place before the tree is built. With no base the hosts stay unset and the services are
    // offline.
    Veldra::Services::ServiceSettings s;
    if (base) s.useHouseServer(*base);
    if (lowSpeedSeconds) s.lowSpeedSeconds = *lowSpeedSeconds;
    Veldra::Services::setServiceSettings(s);
    world = std::make_unique<engine::World>();
    world->setSettings(store.get());
    tree = Veldra::Services::createServices(*world);
    engine::setVerbose(true);
    // Each launch's log starts empty.
    if (capturing_) testing::internal::GetCapturedStderr();
    // Capture starts once the tree is built, so log() holds what the frames and later calls write,
    // not what the building wrote.
    testing::internal::CaptureStderr();
    capturing_ = true;
    log_.clear();
  }
  // The pointer is used only during the call, so a temporary such as baseAt(port) may be passed.
  void launch(const std::string& base, std::optional<long> lowSpeedSeconds = {}) {
    launch(&base, lowSpeedSeconds);
  }

  /// One frame as the host runs it: the client first, then the world; `realTime` lets a
  /// millisecond pass after it, for the replies on their way.
  void frame(bool realTime = true) {
    engine::http().step();
    world->step(kFrame);
    world->endFrame();
    if (realTime) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  /// Frames until `done` holds or `realSeconds` pass; true when it held.
  bool runUntil(const std::function<bool()>& done, double realSeconds = 10) {
    // The limit is in real time, since replies come from a real server; the game's clock may move
    // much further meanwhile. A condition that already holds returns true without stepping a
    // frame.
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<int>(realSeconds * 1000));
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      frame();
    }
    return true;
  }
  bool settled() {
    // Waits for either end of the start-up, good or bad, so a test must still check which one it
    // got. A server that is down gives neither, and the wait then returns false after 30 real
    // seconds.
    return runUntil(
        [&] {
          return services().stage() == Stage::Configured || services().stage() == Stage::Ended;
        },
        30);
  }
  /// `s` seconds of game time; without `realTime` the frames follow at once, leaving a request
  /// sent in them no time to end.
  void gameSeconds(double s, bool realTime = true) {
    // The loop's small tolerance keeps rounding in the clock from adding a frame: 25 s is 100
    // frames of 0.25 s.
    const double end = world->clock().time() + s;
    while (world->clock().time() + 1e-6 < end) frame(realTime);
  }
  /// What was logged so far (capture goes on).
  std::string log() {
    // Reading the capture also ends it, so the text is added to what was read before and a new
    // capture begins. The result covers everything since the last launch, which makes counts taken
    // from it cumulative.
    log_ += testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    return log_;
  }

  ServiceController& services() { return *tree.services; }
  Veldra::Services::AdsController& ads() { return *tree.ads; }

  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
  std::unique_ptr<engine::World> world;
  Veldra::Services::ServiceTree tree;

 private:
  bool capturing_ = false;
  std::string log_;
};

TEST_F(Startup, TheHouseConfigurationArrivesAndIsApplied) {
  RunningHouse house;
  launch(house.base());
  ASSERT_TRUE(settled());
  const std::string text = log();
  ASSERT_EQ(services().stage(), Stage::Configured) << text;

  // Each line has to be there; their order is not checked.
  for (const char* line : {"Connecting...............Let's Go", "load file s3",
                           "bat dau doc file s3", "load file s3 lan nua"})
    EXPECT_NE(text.find(std::string("SERVICES: ") + line), std::string::npos) << line;
  EXPECT_NE(text.find("SERVICES: S3 :" + house.base() + "/WaterFall+Android/"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("Disconnect"), std::string::npos);

  EXPECT_EQ(services().countryCode, "US");
  ASSERT_TRUE(services().s3Data);
  EXPECT_EQ(store->getFloat("TimeShowAdNext"), 90);
  EXPECT_EQ(store->getFloat("TimeShowAdReplay"), 120);
  EXPECT_EQ(store->getInt("OpenAdsOnAwake"), 0);
  EXPECT_EQ(store->getInt("IsRewardRateGame"), 1);
  EXPECT_TRUE(tree.bridge->IsRewardRateGame());
  EXPECT_EQ(tree.bridge->minInterstitialLevel, 6);
  EXPECT_EQ(tags(ads().intersitialAds), (Tags{"ADMOB", "APPLOVIN", "FAN", "UNITYADS"}));
  EXPECT_EQ(tags(ads().rewardedAds), (Tags{"UNITYADS", "ADMOB", "APPLOVIN", "FAN"}));
  // What is still open is the promotion's icon and banner.
  ASSERT_TRUE(runUntil([] { return engine::http().pending() == 0; }));

  // Once a run: asking again sends nothing, and a bad text later keeps the good one.
  services().LoadNetword();
  // Gives a request that the call might have prepared a frame in which to show itself.
  frame();
  EXPECT_EQ(engine::http().pending(), 0u);
  EXPECT_EQ(services().stage(), Stage::Configured);
  EXPECT_FALSE(services().applyConfig("{\"countries\": 7}"));
  // This text is valid JSON with a usable time of 5 but no countries. It must be refused as a
  // whole: the stored 90 below shows that no field is written before the check.
  EXPECT_FALSE(services().applyConfig(R"({"timeIntersitialNext":5,"countries":[]})"));
  EXPECT_EQ(store->getFloat("TimeShowAdNext"), 90);
  EXPECT_EQ(tags(ads().intersitialAds), (Tags{"ADMOB", "APPLOVIN", "FAN", "UNITYADS"}));
  ASSERT_TRUE(services().s3Data);
  EXPECT_EQ(services().s3Data->timeIntersitialReplay, 120);
}

TEST_F(Startup, TheCountryOfTheReplyPicksItsLists) {
  struct Case {
    std::vector<std::string> args;
    const char* country;
    Tags banner, inter;
  };
  // The interstitial lists are alike in all three cases, so the banner list is what tells them
  // apart: VN has FAN alone, while US and FR have three networks.
  const std::vector<Case> cases = {
      {{}, "US", {"FAN", "ADMOB", "UNITYADS"}, {"ADMOB", "APPLOVIN", "FAN", "UNITYADS"}},
      {{"--country", "VN"}, "VN", {"FAN"}, {"ADMOB", "APPLOVIN", "FAN", "UNITYADS"}},
      {{"--country", "FR"},
       "FR",
       {"FAN", "ADMOB", "UNITYADS"},
       {"ADMOB", "APPLOVIN", "FAN", "UNITYADS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.country);
    RunningHouse house(c.args);
    // A configuration is loaded once a run, so each country needs a new launch and not just a new
    // server.
    launch(house.base());
    ASSERT_TRUE(settled());
    ASSERT_EQ(services().stage(), Stage::Configured) << log();
    EXPECT_EQ(services().countryCode, c.country);
    EXPECT_EQ(tags(ads().bannerAds), c.banner);
    EXPECT_EQ(tags(ads().intersitialAds), c.inter);
  }
}

TEST_F(Startup, AServerThatIsDownIsAskedAgainEveryTenSecondsUntilItAnswers) {
  const int port = closedPort();
  ASSERT_GT(port, 0);
  launch(baseAt(port));
  // Checks fall at about 0, 10 and 20 s, which gives the three lines expected; the fourth is not
  // due until 30 s, so 25 s leaves room on both sides.
  gameSeconds(25);
  EXPECT_EQ(count(log(), "SERVICES: Disconnect..............."), 3u) << log();
  EXPECT_EQ(services().stage(), Stage::WaitingForNetwork);
  EXPECT_FALSE(Veldra::internetReachable());
  EXPECT_FALSE(store->has("TimeShowAdNext"));

  // Asked while waiting, it checks once now, not once per call.
  services().LoadNetword();
  services().LoadNetword();
  EXPECT_EQ(engine::http().pending(), 1u);
  // Waiting for the fourth line makes sure the refused check is over before a server opens on that
  // port.
  ASSERT_TRUE(runUntil([&] { return count(log(), "Disconnect") == 4; }));

  // Takes the very port the services have been asking, so their next regular check finds it
  // without a new launch.
  RunningHouse house({}, port);
  ASSERT_TRUE(settled());
  EXPECT_EQ(services().stage(), Stage::Configured) << log();
  EXPECT_TRUE(Veldra::internetReachable());
  EXPECT_EQ(count(log(), "Connecting...............Let's Go"), 1u);
  EXPECT_EQ(count(log(), "Disconnect"), 4u) << "the next check found it answering";
  EXPECT_EQ(store->getFloat("TimeShowAdReplay"), 120);
}

TEST_F(Startup, ThePlatformsCheckDecidesWhenOneIsSet) {
  RunningHouse house;
  bool online = false;
  // The check holds the flag by reference, so setting it later in the test puts the platform
  // online with no further call.
  Veldra::setReachability([&] { return online; });
  launch(house.base());
  // Covers the checks at about 0 and 10 s but not the one at 20 s, hence two lines.
  gameSeconds(15);
  EXPECT_EQ(count(log(), "Disconnect..............."), 2u);
  EXPECT_EQ(engine::http().pending(), 0u) << "no probe is sent while the platform answers";
  online = true;
  ASSERT_TRUE(settled());
  EXPECT_EQ(services().stage(), Stage::Configured) << log();
}

TEST_F(Startup, EveryBadReplyIsLoggedAndNothingIsApplied) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* logged;
    // Left empty, the limit in the settings' own defaults applies.
    std::optional<long> lowSpeedSeconds = {};
  };
  const char* config = "/WaterFall+Android/";
  // The --only argument confines the fault to one path, so a configuration case gets past
  // geolocation first. The plain 404 case has no such limit, yet it is expected to fail at
  // geolocation: an error status still counts as a server that can be reached.
  const std::vector<Case> cases = {
      {"geolocation 500", {"--status", "500", "--only", "/json/"}, "geolocation failed: HTTP 500"},
      {"geolocation garbage", {"--garbage", "--only", "/json/"}, "geolocation reply refused"},
      {"geolocation huge", {"--huge", "--only", "/json/"}, "geolocation failed"},
      {"geolocation redirect loop", {"--redirect-loop", "--only", "/json/"}, "geolocation failed"},
      {"geolocation dropped", {"--drop", "--only", "/json/"}, "geolocation failed"},
      {"every reply 404", {"--status", "404"}, "geolocation failed: HTTP 404"},
      {"configuration 500", {"--status", "500", "--only", config}, "NET: error: GET"},
      {"configuration garbage", {"--garbage", "--only", config}, "configuration refused"},
      {"configuration huge", {"--huge", "--only", config}, "NET: error: GET"},
      {"configuration redirect loop", {"--redirect-loop", "--only", config}, "NET: error: GET"},
      {"configuration dropped", {"--drop", "--only", config}, "NET: error: GET"},
      // One byte a second: the client's low-speed limit ends it, over one second here.
      {"configuration slow", {"--slow", "--only", config}, "NET: error: GET", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunningHouse house(c.args);
    launch(house.base(), c.lowSpeedSeconds);
    ASSERT_TRUE(settled());
    const std::string text = log();
    EXPECT_EQ(services().stage(), Stage::Ended) << text;
    EXPECT_NE(text.find(c.logged), std::string::npos) << text;
    EXPECT_FALSE(services().s3Data);
    // The store is shared by all the cases, so a value written by any of them would be caught here
    // and in each later one.
    EXPECT_FALSE(store->has("TimeShowAdNext"));
    EXPECT_FALSE(store->has("IsRewardRateGame"));
    EXPECT_TRUE(ads().intersitialAds.empty());
    EXPECT_EQ(engine::http().pending(), 0u);
    // No second attempt this run: one sent would still be pending.
    gameSeconds(20, false);
    // Those 20 s span two of the ten-second waits between checks, long enough for a repeated
    // attempt to show.
    EXPECT_EQ(services().stage(), Stage::Ended);
    EXPECT_EQ(engine::http().pending(), 0u);
  }
}

TEST_F(Startup, OfflineNothingIsSent) {
  // A null pointer picks the overload taking a pointer, which leaves every host unset.
  launch(nullptr);
  gameSeconds(30);
  EXPECT_EQ(services().stage(), Stage::Idle);
  EXPECT_EQ(engine::http().pending(), 0u);
  const std::string text = log();
  EXPECT_NE(text.find("SERVICES: offline"), std::string::npos) << text;
  // Being offline is not a failed check: none is made, so none is reported.
  EXPECT_EQ(text.find("Disconnect"), std::string::npos);
  EXPECT_FALSE(store->has("TimeShowAdNext"));
}

// Builds its own world instead of calling launch, which would replace these settings. No frame is
// stepped, so the configuration host is only compared as text and nothing needs to answer there.
TEST_F(Startup, TheSettingsReachTheAdaptersAndTheBridge) {
  Veldra::Services::ServiceSettings s;
  s.admob.intersitialID = "house-inter";
  s.applovin.SDK_KEY = "house-key";
  s.fan.rewardedID = "house-fan-reward";
  s.unityAds.unityGameID = "4242";
  s.intersitialMinLevel = 9;
  s.configHost = "http://127.0.0.1:1";
  Veldra::Services::setServiceSettings(s);
  engine::World w;
  w.setSettings(store.get());
  const auto t = Veldra::Services::createServices(w);
  EXPECT_EQ(t.admob->intersitialID, "house-inter");
  EXPECT_EQ(t.applovin->SDK_KEY, "house-key");
  EXPECT_EQ(t.fan->rewardedID, "house-fan-reward");
  EXPECT_EQ(t.unityAds->unityGameID, "4242");
  EXPECT_EQ(t.bridge->minInterstitialLevel, 9);
  EXPECT_EQ(t.services->getURL,
            "http://127.0.0.1:1/WaterFall+Android/android.com.norvane.bowrider.txt");

  // A configuration that names a level replaces the setting; one that does not leaves it.
  struct Case {
    const char* field;
    int expected;
  };
  // Only a level above zero replaces the setting: 0 and -3 leave the 9 just as a missing field
  // does, and 7 takes its place.
  const std::vector<Case> cases = {{"", 9},
                                   {R"("intersitialMinLevel": 0,)", 9},
                                   {R"("intersitialMinLevel": -3,)", 9},
                                   {R"("intersitialMinLevel": 7,)", 7}};
  engine::setVerbose(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // Put back before each case, so that a result cannot be left over from the one before.
    t.bridge->minInterstitialLevel = 9;
    // The field brings its own comma, so an empty one still gives valid JSON. One country is
    // listed because a configuration with none is refused.
    ASSERT_TRUE(t.services->applyConfig(std::string("{") + c.field +
                                        R"("countries":[{"code":"global"}]})"));
    EXPECT_EQ(t.bridge->minInterstitialLevel, c.expected);
  }
  // The fixture's destructor clears only the world that launch makes, so this one is cleared here.
  w.clear();
}

}  // namespace
