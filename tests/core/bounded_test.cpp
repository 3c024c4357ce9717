// Sums and products held to the range the save keeps, with one line when a value is held.
#include "core/bounded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/log.h"

namespace {

// Checks that storedInt holds a 64-bit sum to the int range and logs an error to stderr just when
// it had to change the value, and that truncToInt brings a double into the same range.
constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();

TEST(Bounded, SumsAreHeldToTheStoredRangeAndSaySo) {
  struct Case {
    int64_t value;
    int want;
    bool said;
  };
  const Case cases[] = {
      {0, 0, false},
      {int64_t{kMost}, kMost, false},
      {int64_t{kMost} + 3, kMost, true},
      {int64_t{kLeast}, kLeast, false},
      {int64_t{kLeast} - 1, kLeast, true},
      {int64_t{1} << 62, kMost, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    testing::internal::CaptureStderr();
    EXPECT_EQ(core::storedInt(c.value, "StarEarn"), c.want);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("SAVE: error: StarEarn would be") != std::string::npos, c.said) << log;
  }
}

// The fraction is dropped toward zero, so -12.9 gives -12 and not -13. Values beyond the range,
// infinity included, stop at the nearer limit, and NaN, which has no nearer limit, gives 0.
TEST(Bounded, AFloatBecomesAnIntOnlyWithinItsRange) {
  struct Case {
    double x;
    int want;
  };
  const Case cases[] = {
      {12.9, 12},        {-12.9, -12},      {1.5 * 2147483647.0, kMost}, {-1e300, kLeast},
      {HUGE_VAL, kMost}, {std::nan(""), 0}, {2147483646.9, 2147483646},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(core::truncToInt(c.x), c.want);
  }
}

}  // namespace
