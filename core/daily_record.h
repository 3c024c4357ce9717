// The daily-reward record: "date_index_flag", e.g. "05:03:2019_2_1".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

struct DailyRecord {
  std::string date;  // "dd:MM:yyyy", or "0" before the first reward was ever opened
  int index = 0;     // the current reward day, 0 to 6
  bool claimed = false;

  /// Back to the stored form.
  std::string text() const;
};

/// The record in `text`; nullopt when it is not three "_"-separated fields of that shape.
std::optional<DailyRecord> readDailyRecord(std::string_view text);

/// The calendar day "dd:MM:yyyy" names, counted in days (for ordering); nullopt when it names
/// no day that exists ("0", "31:02:2024", text).
std::optional<int64_t> dayNumber(std::string_view date);
/// True when `stored` is a later day than `today`: the clock was moved back past a day already
/// played, and nothing new is due until the real date passes it. Dates compare as days, never
/// as text; a date that names no day is never later.
bool isLaterDay(std::string_view stored, std::string_view today);

}  // namespace core
