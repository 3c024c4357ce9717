// Claims, the day's draw and hand-set progress, as changes of a profile copy.
#include "game/mission_deals.h"

#include <algorithm>

#include "core/ledger.h"
#include "core/profile.h"
#include "engine/log.h"
#include "game/mission_events.h"

namespace game::missions {

namespace {

constexpr const char* kTag = "MISSION";

bool validKind(Family family, int kind) {
  return kind >= 0 && kind < (family == Family::Daily ? kDailyKinds : kGroupKinds);
}

// A daily kind counts only while it is one of the held day's four.
bool onToday(const core::Profile& p, Family family, int kind) {
  if (family == Family::Group) return true;
  // An empty or unreadable day record leaves no daily kind open.
  const auto day = readDayRecord(p.dateMission);
  return day && std::find(day->kinds.begin(), day->kinds.end(), kind) != day->kinds.end();
}

}  // namespace

// Each table is read once, on first use, and kept, so returned references stay valid across calls.
// The resize gives a kind missing from the data an empty list, which keeps indexing by a valid
// kind within bounds.
const std::vector<GroupMission>& levelsOf(Family family, int kind) {
  static const auto daily = [] {
    auto t = readMissionTable(dataDailyMission, "the daily mission table");
    t.resize(kDailyKinds);
    return t;
  }();
  static const auto group = [] {
    auto t = readMissionTable(dataGroupMission, "the achievement table");
    t.resize(kGroupKinds);
    return t;
  }();
  static const std::vector<GroupMission> none;
  if (!validKind(family, kind)) return none;
  return (family == Family::Daily ? daily : group)[static_cast<size_t>(kind)];
}

std::string keyOf(Family family, int kind) {
  if (!validKind(family, kind)) return {};
  return family == Family::Daily ? dailyKeys()[static_cast<size_t>(kind)]
                                 : groupKeys()[static_cast<size_t>(kind)];
}

// The result points into `levels` and lives only as long as that list. With levels of 5 and 10 and
// 5 already claimed, the current level is 10: progress 7 gives null, progress 10 gives that level.
const GroupMission* claimable(const core::Profile& p, Family family, int kind,
                              const std::vector<GroupMission>& levels) {
  if (!validKind(family, kind) || !onToday(p, family, kind)) return nullptr;
  const Counts c = counts(p, keyOf(family, kind));
  const GroupMission* level = currentLevel(levels, c.claimed);
  // When every level is claimed, currentLevel still returns the last one; the claimed test is what
  // stops it from paying again.
  if (!level || c.progress < level->count || c.claimed >= level->count) return nullptr;
  return level;
}

bool claimMission(core::Profile& p, Family family, int kind,
                  const std::vector<GroupMission>& levels, GroupMission* paid) {
  const GroupMission* level = claimable(p, family, kind, levels);
  if (!level) return false;
  const std::string key = keyOf(family, kind);
  // Progress is left alone because it runs on across levels: with levels of 5 and 10, progress 12
  // allows two claims in a row.
  core::setMark(p, key, level->count);
  if (const std::optional<core::Currency> currency = rewardCurrency(level->type))
    core::earn(p, *currency, std::max(level->value, 0));
  else
    engine::logError(kTag, "reward type " + std::to_string(level->type) + " of " + key +
                               " is neither gold nor diamonds; nothing is paid");
  if (paid) *paid = *level;
  if (family == Family::Daily && kind != kCompleteAll) {
    const auto day = readDayRecord(p.dateMission);
    // A draw sets the claimed counts to 0, so a count above 0 means claimed since then. Claiming a
    // further level can get here again, but DailyMissionsDone is a Reach feed, so its progress
    // stays 1.
    bool all = day.has_value();
    for (int m : day ? day->kinds : std::array<int, kDailyShown>{})
      if (m != kCompleteAll && validKind(Family::Daily, m))
        all = all && counts(p, keyOf(Family::Daily, m)).claimed > 0;
    // Counted for the held day, so a claim made past midnight never draws a new one here.
    if (all) count(p, Event::DailyMissionsDone, 1, day->date);
  }
  return true;
}

bool claimMission(core::Profile& p, Family family, int kind, GroupMission* paid) {
  return claimMission(p, family, kind, levelsOf(family, kind), paid);
}

bool drawDay(core::Profile& p, const std::string& today, std::array<int, kDailyShown>* kinds) {
  const auto day = checkDay(p, today);
  if (!day) return false;
  ensureGroupKeys(p);
  // `kinds` is written only on success; on false the caller's array keeps what it held.
  if (kinds) *kinds = *day;
  return true;
}

bool addProgress(core::Profile& p, Family family, int kind, int value, bool set) {
  if (!validKind(family, kind) || !onToday(p, family, kind)) return false;
  // Only the progress mark changes. The claimed count stays, so lowering progress does not take
  // back a claim.
  const std::string key = processKey(keyOf(family, kind));
  if (set)
    core::setMark(p, key, value);
  else
    core::addToMark(p, key, value);
  return true;
}

}  // namespace game::missions
