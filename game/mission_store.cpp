// The missions' counters and the day record on a profile, and the daily draw.
#include "game/mission_store.h"

#include <algorithm>

#include "core/daily_record.h"
#include "core/ledger.h"
#include "core/mission_keys.h"
#include "core/profile.h"
#include "engine/log.h"
#include "engine/random.h"

namespace game::missions {

namespace {

constexpr const char* kTag = "MISSION";

bool digit(char c) {
  return c >= '0' && c <= '9';
}

// "dd:MM:yyyy" with a day and month that can exist.
bool validDate(std::string_view s) {
  if (s.size() != 10 || s[2] != ':' || s[5] != ':') return false;
  for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
    if (!digit(s[i])) return false;
  const int day = (s[0] - '0') * 10 + (s[1] - '0');
  const int month = (s[3] - '0') * 10 + (s[4] - '0');
  // Month lengths are not checked, so 31:02 passes, and any four digits do for the year.
  return day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

// Makes stored text fit for a log line: bytes outside printable ASCII become '?', and text over 40
// characters is cut to 40 plus "...".
std::string shown(std::string_view text) {
  constexpr size_t kShown = 40;
  std::string out;
  for (char c : text.substr(0, kShown)) out += (c >= 32 && c < 127) ? c : '?';
  return text.size() > kShown ? out + "..." : out;
}

}  // namespace

const std::array<std::string, kDailyKinds>& dailyKeys() {
  return core::dailyMissionKeys();
}

const std::array<std::string, kGroupKinds>& groupKeys() {
  return core::groupMissionKeys();
}

std::string processKey(std::string_view key) {
  return core::missionProcessKey(key);
}

// Kinds 2, 7 and 0 on 05:03:2024 give "05:03:2024_2_7_0_" and then kCompleteAll. readDayRecord
// takes one digit per kind, so a kind of 10 or above could not be read back.
std::string DayRecord::text() const {
  std::string out = date;
  for (int k : kinds) out += "_" + std::to_string(k);
  return out;
}

std::optional<DayRecord> readDayRecord(std::string_view text) {
  DayRecord r;
  const size_t cut = text.find('_');
  if (cut == std::string_view::npos || !validDate(text.substr(0, cut))) return std::nullopt;
  r.date = std::string(text.substr(0, cut));
  std::string_view rest = text.substr(cut);
  for (int& k : r.kinds) {
    if (rest.size() < 2 || rest[0] != '_' || !digit(rest[1])) return std::nullopt;
    k = rest[1] - '0';
    rest.remove_prefix(2);
  }
  // Text left after the four kinds spoils the record, and the draw puts kCompleteAll in the fourth
  // place.
  if (!rest.empty() || r.kinds[3] != kCompleteAll) return std::nullopt;
  const auto& k = r.kinds;
  if (k[0] == k[1] || k[0] == k[2] || k[1] == k[2]) return std::nullopt;
  return r;
}

Counts counts(const core::Profile& p, const std::string& key) {
  return {p.mark(processKey(key)), p.mark(key)};
}

// Takes the first level above `claimed`, so the list must rise by count: with 3, 10 and 30,
// claimed 3 gives 10. Claimed 30 gives the last level again, so callers must check that it is
// still unclaimed. Null means an empty list.
const GroupMission* currentLevel(const std::vector<GroupMission>& levels, int claimed) {
  for (const GroupMission& m : levels)
    if (m.count > claimed) return &m;
  return levels.empty() ? nullptr : &levels.back();
}

// Returns the held kinds without touching `p` when the record is for today or a later day;
// otherwise draws and stores a new day. Null only when `today` is empty.
std::optional<std::array<int, kDailyShown>> checkDay(core::Profile& p, const std::string& today,
                                                     bool* drawn) {
  if (drawn) *drawn = false;
  if (today.empty()) return std::nullopt;
  const auto record = readDayRecord(p.dateMission);
  if (record && record->date == today) return record->kinds;
  if (record && core::isLaterDay(record->date, today)) {
    // The clock was moved back: that day's missions stay until the real date passes it.
    static std::string said;
    // `said` outlives the call, so repeated checks against the same held date log once.
    if (said != record->date) {
      said = record->date;
      engine::logError(kTag, "the daily missions' day " + record->date + " is later than today, " +
                                 today + "; no new day until then");
    }
    return record->kinds;
  }
  if (!record && !p.dateMission.empty())
    engine::logError(kTag, "\"" + std::string(kDateKey) + "\" holds \"" + shown(p.dateMission) +
                               "\", not a day record; a new day begins");
  DayRecord day{today, {}};
  std::vector<int> left = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int k = 0; k < kDailyShown - 1; ++k) {
    // The range shrinks with the list, 10, 9, then 8, and the erase keeps the three kinds
    // distinct, as readDayRecord demands. Position 3 drawn twice gives kinds 3 and 4.
    const int at = engine::random().range(0, static_cast<int>(left.size()));
    day.kinds[static_cast<size_t>(k)] = left[static_cast<size_t>(at)];
    left.erase(left.begin() + at);
  }
  day.kinds[kDailyShown - 1] = kCompleteAll;
  p.dateMission = day.text();
  // The marks of all daily kinds go, so neither progress nor claims carry into the new day; then
  // only the drawn kinds start at 0.
  for (const std::string& k : dailyKeys()) {
    p.marks.erase(k);
    p.marks.erase(processKey(k));
  }
  for (int m : day.kinds) {
    p.marks[dailyKeys()[static_cast<size_t>(m)]] = 0;
    p.marks[processKey(dailyKeys()[static_cast<size_t>(m)])] = 0;
  }
  if (drawn) *drawn = true;
  return day.kinds;
}

void ensureGroupKeys(core::Profile& p) {
  // Existing counters keep their values, so this can run again on each day check.
  for (const std::string& k : groupKeys())
    for (const std::string& key : {k, processKey(k)})
      if (!p.hasMark(key)) core::setMark(p, key, 0);
}

}  // namespace game::missions
