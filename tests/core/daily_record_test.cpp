// Days of the daily record compared as calendar days: month and year ends, leap days, and text
// that names no day.
#include "core/daily_record.h"

#include <gtest/gtest.h>

namespace {

TEST(DailyDays, LaterMeansALaterCalendarDayNeverLaterText) {
  struct Case {
    const char* stored;
    const char* today;
    bool later;
  };
  const Case cases[] = {
      {"06:03:2019", "05:03:2019", true},
      {"05:03:2019", "05:03:2019", false},
      {"05:03:2019", "06:03:2019", false},
      // As text "01:04" sorts before "31:03"; as days it comes after.
      {"01:04:2019", "31:03:2019", true},
      {"31:03:2019", "01:04:2019", false},
      {"01:01:2020", "31:12:2019", true},
      {"01:03:2024", "29:02:2024", true},
      {"29:02:2024", "28:02:2024", true},
      {"05:03:2019", "05:03:2020", false},
      // Names no day: never later, so the old rule (any other date is a new day) holds.
      {"0", "05:03:2019", false},
      {"29:02:2023", "01:01:2000", false},
      {"31:04:2019", "01:01:2000", false},
      {"32:01:2019", "01:01:2000", false},
      {"05:03:2019", "", false},
      {"05-03-2019", "01:01:2000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " against " + c.today);
    EXPECT_EQ(core::isLaterDay(c.stored, c.today), c.later);
  }
  EXPECT_EQ(*core::dayNumber("02:01:1970") - *core::dayNumber("01:01:1970"), 1);
  EXPECT_EQ(*core::dayNumber("01:03:2000") - *core::dayNumber("28:02:2000"), 2) << "2000 leaps";
  EXPECT_EQ(*core::dayNumber("01:03:1900") - *core::dayNumber("28:02:1900"), 1) << "1900 does not";
}

}  // namespace
