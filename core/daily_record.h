// The daily-reward record: "date_index_flag", e.g. "05:03:2019_2_1".
#pragma once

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

}  // namespace core
