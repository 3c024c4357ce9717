// The missions' operations on a profile copy: a claim, the day's draw, progress set by hand.
// Each is the change of one ledger commit; the panel commits it and then redraws.
#pragma once

#include <string>
#include <vector>

#include "game/mission_store.h"
#include "game/mission_tables.h"

namespace core {
struct Profile;
}

namespace game::missions {

/// The built-in level list of kind `kind` of `family`; empty for a kind the tables lack.
const std::vector<GroupMission>& levelsOf(Family family, int kind);
/// The save key of the claimed count of `kind` of `family`; empty for no such kind.
std::string keyOf(Family family, int kind);

/// The level a claim of `kind` would pay now: the current level when it is reached and not yet
/// claimed (a daily kind only while it is one of the held day's four); null otherwise.
const GroupMission* claimable(const core::Profile& p, Family family, int kind,
                              const std::vector<GroupMission>& levels);

/// Claims the current level of `kind`: its claimed count is raised to the level's count and the
/// reward (gold or diamonds) is paid, together; a daily claim that completes the day's other
/// kinds also counts DailyMissionsDone. False, `p` unchanged, when nothing can be claimed.
/// `paid`, when given, receives the level claimed. A reward of another type is logged and
/// pays nothing; the level still counts as claimed.
bool claimMission(core::Profile& p, Family family, int kind,
                  const std::vector<GroupMission>& levels, GroupMission* paid = nullptr);
/// The same with the built-in tables.
bool claimMission(core::Profile& p, Family family, int kind, GroupMission* paid = nullptr);

/// The panel's day check: today's draw when the held day is another (see checkDay) and every
/// achievement counter created. The day's kinds go to `kinds`; false when the clock could not
/// be read (`today` empty).
bool drawDay(core::Profile& p, const std::string& today, std::array<int, kDailyShown>* kinds);

/// Adds `value` to, or with `set` sets, the progress of `kind` (a daily kind only while it is one
/// of the held day's four); held within 0 and the 32-bit maximum. False when there is no such
/// kind today.
bool addProgress(core::Profile& p, Family family, int kind, int value, bool set = false);

}  // namespace game::missions
