// The save keys of the missions: the day record, and per kind a claimed count and a progress
// counter. The kinds' order is the tables' order.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace core {

inline constexpr int kDailyMissionKinds = 10;
inline constexpr int kGroupMissionKinds = 16;

/// Save key of the day record.
inline constexpr std::string_view kMissionDateKey = "DateMission";

/// Save keys of the claimed counts, in kind order.
const std::array<std::string, kDailyMissionKinds>& dailyMissionKeys();
const std::array<std::string, kGroupMissionKinds>& groupMissionKeys();
/// The progress counter's key of a kind: its key followed by "Process".
std::string missionProcessKey(std::string_view key);

}  // namespace core
