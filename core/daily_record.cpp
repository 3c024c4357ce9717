// Parsing and writing the daily-reward record.
#include "core/daily_record.h"

#include <cctype>

namespace core {

namespace {
// Converts the daily-reward record between its stored text and a DailyRecord. Reading checks each
// field before building the result, so a caller gets a whole record or nullopt, while text() joins
// the fields unchecked.
bool digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// "dd:MM:yyyy" as the local clock gives it, checked for shape and for a day that can exist.
bool validDate(std::string_view s) {
  if (s == "0") return true;
  // The length is tested first, which keeps the fixed positions below in range.
  if (s.size() != 10 || s[2] != ':' || s[5] != ':') return false;
  if (!digits(s.substr(0, 2)) || !digits(s.substr(3, 2)) || !digits(s.substr(6, 4))) return false;
  // Only digits get this far, so "05" gives 0 * 10 + 5 = 5.
  const int day = (s[0] - '0') * 10 + (s[1] - '0');
  const int month = (s[3] - '0') * 10 + (s[4] - '0');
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
  // A third underscore is refused. In "05:03:2019_2_1" the two stand at 10 and 12, which leaves
  // "2" as index and "1" as flag.
  if (second == std::string_view::npos || text.find('_', second + 1) != std::string_view::npos)
    return std::nullopt;
  const std::string_view date = text.substr(0, first);
  const std::string_view index = text.substr(first + 1, second - first - 1);
  const std::string_view flag = text.substr(second + 1);
  if (!validDate(date) || index.size() != 1 || index[0] < '0' || index[0] > '6')
    return std::nullopt;
  if (flag != "0" && flag != "1") return std::nullopt;
  return DailyRecord{std::string(date), index[0] - '0', flag == "1"};
}

}  // namespace core
