// The missions' save keys.
#include "core/mission_keys.h"

namespace core {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. A name's position is its kind number: reordering the names would hand one kind
// another's saved count.
const std::array<std::string, kDailyMissionKinds>& dailyMissionKeys() {
  static const std::array<std::string, kDailyMissionKinds> keys = {
      "LevelUp",       "TimesPlay",          "UseHealing",     "AbsoluteVictory",
      "WatchVideo",    "HeadShotTimes",      "ShareGameTimes", "UpgradesDamage",
      "UpgradesBlood", "CompleteAllMissions"};
  return keys;
}

const std::array<std::string, kGroupMissionKinds>& groupMissionKeys() {
  static const std::array<std::string, kGroupMissionKinds> keys = {
      "PowerUp",     "ManyFacedGod", "BountyHunters",  "TryHard",  "LuckyMan", "GoodMan",
      "RichVIP",     "Healer",       "Rampage",        "Headshot", "Sharers",  "SafetyWall",
      "Penetration", "ArrowShower",  "WeaponUpgrades", "Alive"};
  return keys;
}

// "LevelUp" gives "LevelUpProcess".
std::string missionProcessKey(std::string_view key) {
  return std::string(key) + "Process";
}

}  // namespace core
