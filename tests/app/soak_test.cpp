// The soak's memory reading and its growth rule.
#include "app/soak.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Pins down how the resident size is read from a status text, that a live process yields a
// positive figure, and where the growth limit lies.
TEST(SoakMemory, ReadsVmRssFromTheStatusText) {
  struct Case {
    std::string status;
    std::optional<long> kb;
  };
  const Case cases[] = {
      {"Name:\tbowrider\nVmPeak:\t  900 kB\nVmRSS:\t   81234 kB\nRssAnon:\t 5 kB\n", 81234},
      {"VmRSS: 7 kB", 7},
      // VmHWM is the peak, not what is resident now.
      {"VmHWM:\t 99 kB\n", std::nullopt},
      {"VmRSS:\t kB\n", std::nullopt},
      {"VmRSS:\t-4 kB\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(app::parseResidentKb(c.status), c.kb) << c.status;
}

TEST(SoakMemory, ThisProcessHasResidentMemory) {
  const std::optional<long> kb = app::residentKb();
  ASSERT_TRUE(kb);
  EXPECT_GT(*kb, 0);
}

// The limit is inclusive and counts single kilobytes: from 100000 a rise to 110000 still holds and
// 110001 does not, while shrinking holds too.
TEST(SoakMemory, AllowsTenPercentGrowthAndNoMore) {
  EXPECT_TRUE(app::soakMemoryHeld(100000, 100000));
  EXPECT_TRUE(app::soakMemoryHeld(100000, 90000));
  EXPECT_TRUE(app::soakMemoryHeld(100000, 110000));
  EXPECT_FALSE(app::soakMemoryHeld(100000, 110001));
}

}  // namespace
