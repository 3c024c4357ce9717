// Parsing and writing the daily-reward record.
#include "core/daily_record.h"

#include <cctype>
#include <string>

namespace core {

namespace {
bool digits(std::string_view s) {
  if (s.empty()) return false;
  // The cast matters because isdigit is undefined for negative char values, which bytes above 127
  // can become.
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// "dd:MM:yyyy" as the local clock gives it, checked for shape and for a day that can exist.
bool validDate(std::string_view s) {
  if (s == "0") return true;
  // The size test comes first, so the indexing and the substr calls below stay inside the text.
  if (s.size() != 10 || s[2] != ':' || s[5] != ':') return false;
  if (!digits(s.substr(0, 2)) || !digits(s.substr(3, 2)) || !digits(s.substr(6, 4))) return false;
  const int day = (s[0] - '0') * 10 + (s[1] - '0');
  const int month = (s[3] - '0') * 10 + (s[4] - '0');
  // The day is not matched to its month: "31:02:2024" passes here, and dayNumber is what rejects
  // it.
  return day >= 1 && day <= 31 && month >= 1 && month <= 12;
}
}  // namespace

std::string DailyRecord::text() const {
  return date + "_" + std::to_string(index) + "_" + (claimed ? "1" : "0");
}

std::optional<DailyRecord> readDailyRecord(std::string_view text) {
  const size_t first = text.find('_');
  if (first == std::string_view::npos) return std::nullopt;
  const size_t second = text.find('_', first + 1);
  // Exactly two separators are accepted; a third one makes the whole record unreadable.
  if (second == std::string_view::npos || text.find('_', second + 1) != std::string_view::npos)
    return std::nullopt;
  const std::string_view date = text.substr(0, first);
  const std::string_view index = text.substr(first + 1, second - first - 1);
  const std::string_view flag = text.substr(second + 1);
  // The index must be one character from '0' to '6', which is what lets the return line convert it
  // by subtracting '0'.
  if (!validDate(date) || index.size() != 1 || index[0] < '0' || index[0] > '6')
    return std::nullopt;
  if (flag != "0" && flag != "1") return std::nullopt;
  return DailyRecord{std::string(date), index[0] - '0', flag == "1"};
}

std::optional<int64_t> dayNumber(std::string_view date) {
  if (date.size() != 10 || date[2] != ':' || date[5] != ':' || !digits(date.substr(0, 2)) ||
      !digits(date.substr(3, 2)) || !digits(date.substr(6, 4)))
    return std::nullopt;
  const int64_t d = (date[0] - '0') * 10 + (date[1] - '0');
  const int64_t m = (date[3] - '0') * 10 + (date[4] - '0');
  const int64_t y = std::stoi(std::string(date.substr(6, 4)));
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // The month range is tested before kDays[m - 1] is read, so the array index stays within 0 to
  // 11. February gains its 29th day only in a leap year.
  if (y < 1 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1] + (m == 2 && leap ? 1 : 0))
    return std::nullopt;
  // Days from the civil calendar: March-based years make the leap day the last of its year.
  const int64_t yy = m <= 2 ? y - 1 : y;
  const int64_t era = yy / 400;
  const int64_t yoe = yy - era * 400;
  // Day of the March-based year, from 0: 5 March gives (0 + 2) / 5 + 5 - 1 = 4, and 1 January
  // gives (153 * 10 + 2) / 5 = 306.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year era has 146097 days. The count starts at 1 March of year 0, so the result suits
  // ordering and differences only.
  return era * 146097 + doe;
}

bool isLaterDay(std::string_view stored, std::string_view today) {
  // "01:04:2019" counts as later than "31:03:2019", although it sorts first as text.
  const std::optional<int64_t> a = dayNumber(stored), b = dayNumber(today);
  return a && b && *a > *b;
}

}  // namespace core
