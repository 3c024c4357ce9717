// Today's date as the daily reward and the missions count days: the device's local calendar
// day, or the one a test sets.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace game {

/// A calendar day as the device's clock gives it.
struct LocalDate {
  int day = 0;
  int month = 0;
  int year = 0;
};

/// Where today() reads the date: tests set one; null restores the device clock. A reader
/// returning nullopt is a clock that cannot be read.
using DateReader = std::function<std::optional<LocalDate>()>;
void setDateReader(DateReader reader);

/// Today's local date, "dd:MM:yyyy"; empty (with one log line) when the clock cannot be read
/// or reads a day that is no date.
std::string today();

}  // namespace game
