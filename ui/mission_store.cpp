// Reading and writing the missions' counters and the day record, with damaged values mended.
#include "ui/mission_store.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/daily_record.h"
#include "core/mission_keys.h"
#include "core/profile.h"
#include "core/save_game.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/store/settings_store.h"

namespace ui::missions {

namespace {

// Keeps two numbers per mission, a progress count under processKey(key) and a claimed count under
// the key itself, plus one text with the day and its kinds. Reads go through storedCount(), which
// tells an absent value from a damaged one, so readProgress() and readCounts() can replace damage
// with a value that pays nothing twice. checkDay() returns the stored day's kinds while that day
// is today or later, and otherwise draws new ones and resets the daily counters. It comes in two
// forms, one writing to the settings store in a transaction and one changing a Profile in memory.
constexpr const char* kTag = "MISSION";
// Counts are stored as 64-bit values but used as int, so anything above this is treated as damage
// on reading and capped on writing.
constexpr int kMax = std::numeric_limits<int>::max();

bool digit(char c) {
  return c >= '0' && c <= '9';
}

// "dd:MM:yyyy" with a day and month that can exist.
bool validDate(std::string_view s) {
  // The length is tested first, which keeps the fixed positions read here and below inside the
  // text.
  if (s.size() != 10 || s[2] != ':' || s[5] != ':') return false;
  for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
    if (!digit(s[i])) return false;
  const int day = (s[0] - '0') * 10 + (s[1] - '0');
  const int month = (s[3] - '0') * 10 + (s[4] - '0');
  return day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

std::string shown(std::string_view text) {
  constexpr size_t kShown = 40;
  std::string out;
  // For log lines: a damaged value may hold anything, so characters outside printable ASCII become
  // "?" and a text of 50 characters is cut to 40 plus "...".
  for (char c : text.substr(0, kShown)) out += (c >= 32 && c < 127) ? c : '?';
  return text.size() > kShown ? out + "..." : out;
}

// A counter as stored: nullopt when absent, -1 when it is not a count the game writes.
std::optional<int64_t> storedCount(const engine::SettingsStore& store, const std::string& key) {
  const auto kind = store.kindOf(key);
  if (!kind) return std::nullopt;
  // A value of another type is not converted: a text "5" is damage, not the count 5.
  const auto v = *kind == engine::StoreKind::Int ? store.getInt(key) : std::nullopt;
  if (!v || *v < 0 || *v > kMax) return -1;
  return *v;
}

std::string describe(const engine::SettingsStore& store, const std::string& key) {
  // An absent key is treated as an Int and reads "0", so the function has an answer for every
  // state of the store.
  switch (store.kindOf(key).value_or(engine::StoreKind::Int)) {
    case engine::StoreKind::Text:
      return "the text \"" + shown(store.getText(key).value_or("")) + "\"";
    case engine::StoreKind::Float:
      return "the number " + std::to_string(store.getFloat(key).value_or(0));
    case engine::StoreKind::Int:
      break;
  }
  return std::to_string(store.getInt(key).value_or(0));
}

int readProgress(core::SaveGame& save, const std::string& key, bool* damaged = nullptr) {
  const std::string k = processKey(key);
  const auto v = storedCount(save.store(), k);
  // The return value is 0 for an absent and for a damaged count alike; this flag lets readCounts()
  // tell them apart. It has to be taken now, as the repair below overwrites the evidence.
  if (damaged) *damaged = v && *v < 0;
  if (!v) return 0;
  if (*v >= 0) return static_cast<int>(*v);
  engine::logError(kTag, "\"" + k + "\" holds " + describe(save.store(), k) +
                             ", not a count; it starts again from 0");
  // Written back, so the next read finds a proper count and does not log again.
  save.setKey(0, k);
  return 0;
}

bool writeProgress(core::SaveGame& save, const std::string& key, int64_t value) {
  // The value comes in as 64 bits so that sums can be capped here: 5 plus -8 is stored as 0, and
  // the largest int plus 1 stays at the largest int.
  return save.setKey(static_cast<int>(std::clamp<int64_t>(value, 0, kMax)), processKey(key));
}

}  // namespace

const std::array<std::string, kDailyKinds>& dailyKeys() {
  // The return type ties the key list in core to kDailyKinds; a list of another length does not
  // compile.
  return core::dailyMissionKeys();
}

const std::array<std::string, kGroupKinds>& groupKeys() {
  return core::groupMissionKeys();
}

std::string processKey(std::string_view key) {
  return core::missionProcessKey(key);
}

std::string DayRecord::text() const {
  std::string out = date;
  // readDayRecord() takes a single digit per kind, so a kind of 10 or more written here could not
  // be read back.
  for (int k : kinds) out += "_" + std::to_string(k);
  return out;
}

std::optional<DayRecord> readDayRecord(std::string_view text) {
  DayRecord r;
  const size_t cut = text.find('_');
  if (cut == std::string_view::npos || !validDate(text.substr(0, cut))) return std::nullopt;
  r.date = std::string(text.substr(0, cut));
  // Starts at the "_" and not after it, so each round of the loop takes the same two characters,
  // such as "_4".
  std::string_view rest = text.substr(cut);
  for (int& k : r.kinds) {
    // A kind of two digits fails: after "_1" of "_12" the next round, or the test for leftover
    // text, meets "2" where "_" or the end must be.
    if (rest.size() < 2 || rest[0] != '_' || !digit(rest[1])) return std::nullopt;
    k = rest[1] - '0';
    rest.remove_prefix(2);
  }
  // Text after the last kind, or a last kind other than kCompleteAll, makes the whole record
  // invalid; nothing of it is kept.
  if (!rest.empty() || r.kinds[3] != kCompleteAll) return std::nullopt;
  const auto& k = r.kinds;
  // The three drawn kinds must differ from one another, since a repeated one would leave the day
  // with fewer missions.
  if (k[0] == k[1] || k[0] == k[2] || k[1] == k[2]) return std::nullopt;
  return r;
}

Counts readCounts(core::SaveGame& save, const std::string& key,
                  const std::vector<GroupMission>& levels) {
  bool progressDamaged = false;
  Counts c;
  // Progress is read before the claimed count because a damaged claimed count is rebuilt from it.
  c.progress = readProgress(save, key, &progressDamaged);
  const auto claimed = storedCount(save.store(), key);
  if (!claimed) return c;
  if (*claimed >= 0) {
    c.claimed = static_cast<int>(*claimed);
    return c;
  }
  // What was claimed cannot be known: take everything reached so far as claimed.
  c.claimed = c.progress;
  // With both counts damaged, progress has just become 0 and would open all levels again. The last
  // level's count, 50 in that example, closes them instead.
  if (progressDamaged) c.claimed = levels.empty() ? kMax : levels.back().count;
  engine::logError(kTag, "\"" + key + "\" holds " + describe(save.store(), key) +
                             ", not a claimed count; it reads as " + std::to_string(c.claimed) +
                             ", so no level below it pays again");
  save.setKey(c.claimed, key);
  return c;
}

const GroupMission* currentLevel(const std::vector<GroupMission>& levels, int claimed) {
  // Needs levels in rising order. With 10, 20 and 50, claimed 10 gives the level at 20, and
  // claimed 50 gives the last level again so that the entry still has something to show. The
  // pointer leads into the caller's list and is valid as long as that list is unchanged.
  for (const GroupMission& m : levels)
    if (m.count > claimed) return &m;
  return levels.empty() ? nullptr : &levels.back();
}

bool addProgress(core::SaveGame& save, const std::string& key, int value) {
  // Widened before the addition, so the sum cannot overflow ahead of the cap in writeProgress().
  return writeProgress(save, key, int64_t{readProgress(save, key)} + value);
}

bool setProgress(core::SaveGame& save, const std::string& key, int value) {
  return writeProgress(save, key, value);
}

bool raiseProgress(core::SaveGame& save, const std::string& key, int value) {
  const int now = readProgress(save, key);
  // A value that is not higher counts as success without a write; false means that a needed write
  // failed.
  return value <= now || writeProgress(save, key, value);
}

std::optional<std::array<int, kDailyShown>> checkDay(core::SaveGame& save, const std::string& today,
                                                     bool* drawn) {
  if (drawn) *drawn = false;
  if (today.empty()) return std::nullopt;
  engine::SettingsStore& store = save.store();
  const auto kind = store.kindOf(kDateKey);
  if (kind) {
    const std::string text = store.getText(kDateKey).value_or("");
    const auto record = kind == engine::StoreKind::Text ? readDayRecord(text) : std::nullopt;
    // The common case: same day, nothing written, and drawn stays false.
    if (record && record->date == today) return record->kinds;
    if (record && core::isLaterDay(record->date, today)) {
      // The clock was moved back: that day's missions stay until the real date passes it.
      static std::string said;
      if (said != record->date) {
        said = record->date;
        engine::logError(kTag, "the daily missions' day " + record->date +
                                   " is later than today, " + today + "; no new day until then");
      }
      return record->kinds;
    }
    // An absent key or an empty text is a plain first start and is not logged.
    if (!record && !(kind == engine::StoreKind::Text && text.empty()))
      engine::logError(kTag, "\"" + std::string(kDateKey) + "\" holds " +
                                 describe(store, std::string(kDateKey)) +
                                 ", not a day record; a new day begins");
  }

  DayRecord day{today, {}};
  std::vector<int> left = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int p = 0; p < kDailyShown - 1; ++p) {
    const int at = engine::random().range(0, static_cast<int>(left.size()));
    day.kinds[static_cast<size_t>(p)] = left[static_cast<size_t>(at)];
    left.erase(left.begin() + at);
  }
  day.kinds[kDailyShown - 1] = kCompleteAll;

  // Yesterday's counters and today's draw land together, or the old day stays as it was.
  engine::StoreTransaction group(store);
  save.setKey(day.text(), kDateKey);
  // Both counters of all daily kinds go, not just yesterday's four, so a kind drawn again starts
  // fresh.
  for (const std::string& k : dailyKeys()) {
    store.remove(k);
    store.remove(processKey(k));
  }
  // Must follow the removal, which would otherwise delete the zeros written here.
  for (int m : day.kinds) {
    save.setKey(0, dailyKeys()[static_cast<size_t>(m)]);
    save.setKey(0, processKey(dailyKeys()[static_cast<size_t>(m)]));
  }
  if (!group.commit()) {
    engine::logError(kTag, "the new day could not be written; no daily missions today");
    return std::nullopt;
  }
  save.save();
  // Set after the commit alone, so the caller hears of a new day only when it is stored.
  if (drawn) *drawn = true;
  return day.kinds;
}

// Same rules as the form above, but it changes just the Profile it is given and writes no store,
// so saving the result is up to the caller.
std::optional<std::array<int, kDailyShown>> checkDay(core::Profile& p, const std::string& today,
                                                     bool* drawn) {
  if (drawn) *drawn = false;
  if (today.empty()) return std::nullopt;
  const auto record = readDayRecord(p.dateMission);
  if (record && record->date == today) return record->kinds;
  if (record && core::isLaterDay(record->date, today)) {
    static std::string said;
    if (said != record->date) {
      said = record->date;
      engine::logError(kTag, "the daily missions' day " + record->date + " is later than today, " +
                                 today + "; no new day until then");
    }
    return record->kinds;
  }
  // An empty dateMission means no day was drawn yet and is not worth a log line.
  if (!record && !p.dateMission.empty())
    engine::logError(kTag, "\"" + std::string(kDateKey) + "\" holds \"" + shown(p.dateMission) +
                               "\", not a day record; a new day begins");
  DayRecord day{today, {}};
  std::vector<int> left = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int k = 0; k < kDailyShown - 1; ++k) {
    const int at = engine::random().range(0, static_cast<int>(left.size()));
    day.kinds[static_cast<size_t>(k)] = left[static_cast<size_t>(at)];
    left.erase(left.begin() + at);
  }
  day.kinds[kDailyShown - 1] = kCompleteAll;
  p.dateMission = day.text();
  // marks holds the claimed and the progress count of a kind under two keys, so both are erased.
  for (const std::string& k : dailyKeys()) {
    p.marks.erase(k);
    p.marks.erase(processKey(k));
  }
  // Assigning through [] creates the entries again, so today's kinds exist at 0 while the others
  // stay absent.
  for (int m : day.kinds) {
    p.marks[dailyKeys()[static_cast<size_t>(m)]] = 0;
    p.marks[processKey(dailyKeys()[static_cast<size_t>(m)])] = 0;
  }
  if (drawn) *drawn = true;
  return day.kinds;
}

// Fills gaps only: a key that exists keeps its value, so calling this again does not reset an
// achievement.
void ensureGroupKeys(core::SaveGame& save) {
  for (const std::string& k : groupKeys())
    for (const std::string& key : {k, processKey(k)})
      if (!save.checkKey(key)) save.setKey(0, key);
}

}  // namespace ui::missions
