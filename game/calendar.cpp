/*
 * Turns one clock reading, taken from the reader a test installed or else from the device, into a
 * fixed ten-character day text, with an empty string standing for no date.
 */
#include "game/calendar.h"

#include <cstdio>
#include <ctime>

#include "engine/log.h"

namespace game {
namespace {

constexpr const char* kTag = "MENU";

DateReader& dateReader() {
  static DateReader reader;
  return reader;
}

std::optional<LocalDate> deviceDate() {
  const std::time_t now = std::time(nullptr);
  if (now == static_cast<std::time_t>(-1)) return std::nullopt;
  std::tm local{};
#if defined(_WIN32)
  if (localtime_s(&local, &now) != 0) return std::nullopt;
#else
  if (!localtime_r(&now, &local)) return std::nullopt;
#endif
  // std::tm counts months from 0 and years from 1900, so tm_mon 2 and tm_year 124 give month 3 of
  // 2024.
  return LocalDate{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

}  // namespace

void setDateReader(DateReader reader) {
  dateReader() = std::move(reader);
}

std::string today() {
  const DateReader& reader = dateReader();
  const std::optional<LocalDate> date = reader ? reader() : deviceDate();
  if (!date) return "";
  // The year limit keeps the text at ten characters. Day 31 passes in a short month too.
  if (date->day < 1 || date->day > 31 || date->month < 1 || date->month > 12 || date->year < 1 ||
      date->year > 9999) {
    engine::logError(kTag, "the clock reads day " + std::to_string(date->day) + ", month " +
                               std::to_string(date->month) + ", year " +
                               std::to_string(date->year) + "; no date today");
    return "";
  }
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%04d", date->day, date->month, date->year);
  return text;
}

}  // namespace game
