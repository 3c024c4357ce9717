// Mission state in the player's profile: the day record, each kind's progress and claimed count,
// the level rule and the daily draw. Shared by the missions panel and by the game events that
// feed it while no panel is on screen.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/mission_keys.h"
#include "game/mission_tables.h"

namespace core {
struct Profile;
}

namespace game::missions {

inline constexpr int kDailyKinds = core::kDailyMissionKinds;
inline constexpr int kGroupKinds = core::kGroupMissionKinds;
inline constexpr int kDailyShown = 4;
/// "CompleteAllMissions": the day's fourth kind, always.
inline constexpr int kCompleteAll = 9;
enum class Family { Daily, Group };

/// Save key of the day record.
inline constexpr std::string_view kDateKey = core::kMissionDateKey;

/// Save keys of the claimed counts, in kind order (the tables' order).
const std::array<std::string, kDailyKinds>& dailyKeys();
const std::array<std::string, kGroupKinds>& groupKeys();
/// The progress counter's key of a kind: its key followed by "Process".
std::string processKey(std::string_view key);

/// The stored day: "dd:MM:yyyy" and the four kinds, all joined by "_".
struct DayRecord {
  std::string date;
  std::array<int, kDailyShown> kinds{-1, -1, -1, kCompleteAll};
  std::string text() const;
};
/// The record in `text`; nullopt unless it is a date that can exist and four kinds as the draw
/// makes them: three different ones of 0 to 9, then 9.
std::optional<DayRecord> readDayRecord(std::string_view text);

/// One kind's two counters as claims read them.
struct Counts {
  int progress = 0;
  int claimed = 0;
};
/// Both counters of kind `key` in `p`; an absent one reads as 0. Damaged stored values were
/// mended when the profile was read (see core::readProfile): a claimed count that could not be
/// trusted reads as the progress, so no level is paid twice.
Counts counts(const core::Profile& p, const std::string& key);

/// The level a claimed count points at: the first, in list order, whose count is above it;
/// the last when none is. Null for an empty list.
const GroupMission* currentLevel(const std::vector<GroupMission>& levels, int claimed);

/// The day's four kinds for `today` ("dd:MM:yyyy"), checked on a profile copy inside a ledger
/// operation. nullopt when `today` is empty (the clock could not be read): nothing is drawn or
/// touched. A record of another date, or one that does not read (logged), begins a new day in
/// `p`: three kinds drawn from 0 to 9 without repeats, the record set, every daily counter
/// taken away and the four kinds' counters set to 0, to be committed with the operation. A
/// record of a later day (the clock moved back) stays until that day. `drawn`, when given,
/// tells whether a new day began.
std::optional<std::array<int, kDailyShown>> checkDay(core::Profile& p, const std::string& today,
                                                     bool* drawn = nullptr);

/// Creates in `p` every missing achievement counter with 0.
void ensureGroupKeys(core::Profile& p);

}  // namespace game::missions
