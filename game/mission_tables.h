// The two built-in mission tables (daily and achievement kinds with their levels) and the
// level record read from them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ledger.h"

namespace game {

/// One level of a mission kind; both families use it.
struct GroupMission {
  std::string iD;     // the kind ("ID"), also its save key
  std::string name;   // shown on the entry ("Name")
  int32_t level = 0;  // position in the kind's level list
  int32_t count = 0;  // target of this level ("Count")
  int32_t value = 0;  // reward amount ("Value")
  int32_t type = 0;   // reward type ("Type"): 0 gold, 1 diamonds (rewardCurrency)
};

/// The currency a level's stored reward type pays in; nullopt for a type that pays nothing.
std::optional<core::Currency> rewardCurrency(int32_t type);

/// The ten daily kinds, in kind order: an array of {"ID", "Name", "Level": [{"Type", "Count",
/// "Value"}, ...]}.
extern const std::string_view dataDailyMission;
/// The sixteen achievement kinds, the same shape.
extern const std::string_view dataGroupMission;

/// The level lists of `json`, one per kind in table order. A kind or level that does not read
/// is logged (MISSION) and left out of its list, so a kind may come back with no levels; text
/// that is not a table at all gives no kinds.
std::vector<std::vector<GroupMission>> readMissionTable(std::string_view json,
                                                        std::string_view what);

}  // namespace game
