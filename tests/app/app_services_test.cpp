// The game itself against the house server: the configuration arrives during a headless run
// and shows in the save; without --services the game sends nothing and stores none of it.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/app_runner.h"
#include "tests/house_server/running_house.h"

namespace {

using apptest::storedValue;

TEST(AppServices, TheHouseConfigurationIsStoredAndOfflineNothingIs) {
  housetest::RunningHouse house;
  const auto dir = apptest::freshDir("services");
  struct Case {
    const char* name;
    bool online;
  };
  for (const Case c : {Case{"online", true}, Case{"offline", false}}) {
    SCOPED_TRACE(c.name);
    const auto save = dir / (std::string(c.name) + ".db");
    // Several battles; the configuration is in within the first few of these seconds.
    std::vector<std::string> args = {"--headless", "--save",     save.string(), "--level",
                                     "0",          "--autoplay", "--seconds",   "300"};
    if (c.online) args.insert(args.end(), {"--services", house.base()});
    const apptest::RunResult r = apptest::runGame(dir, args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    if (c.online) {
      EXPECT_NE(r.err.find("SERVICES: Connecting...............Let's Go"), std::string::npos)
          << r.err;
      EXPECT_EQ(storedValue(save, "TimeShowAdNext"), (apptest::Stored{"float", "90.0"})) << r.err;
      EXPECT_EQ(storedValue(save, "TimeShowAdReplay"), (apptest::Stored{"float", "120.0"}));
      EXPECT_EQ(storedValue(save, "OpenAdsOnAwake"), (apptest::Stored{"int", "0"}));
      EXPECT_EQ(storedValue(save, "IsRewardRateGame"), (apptest::Stored{"int", "1"}));
    } else {
      EXPECT_EQ(r.err.find("NET: "), std::string::npos) << r.err;
      EXPECT_EQ(storedValue(save, "TimeShowAdNext"), std::nullopt);
      EXPECT_EQ(storedValue(save, "IsRewardRateGame"), std::nullopt);
    }
    // Either way the battles were played.
    EXPECT_NE(r.out.find("battle: "), std::string::npos);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
