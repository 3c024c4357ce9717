// The player's profile: purse, heroes, gems, stars, levels, daily record, tutorial progress and
// mission counters as plain values, read from the save once per run and checked as outside
// input. Only the ledger changes it, and only together with the save.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/archer_data.h"
#include "core/daily_record.h"
#include "core/gem_data.h"

namespace engine {
class SettingsStore;
}

namespace core {

/// Stars won per level: stars[chapter][entry], each 0 to 3; level L is chapter L / 15, entry
/// L % 15.
struct StarRecord {
  std::vector<std::vector<int32_t>> stars;

  /// The stars of `level`; 0 for a level the record does not hold.
  int star(int level) const;
  /// False when the record has no entry for `level`.
  bool holds(int level) const;
  bool operator==(const StarRecord&) const = default;
};

struct Profile {
  int32_t coin = 0;                                      // "Coin"
  int32_t diamond = 0;                                   // "Diamond"
  int32_t levelCampaign = 0;                             // "LevelCampaign": the furthest level open
  int32_t starEarn = 0;                                  // "StarEarn": stars not yet exchanged
  std::string characterChoose = "Archer_1";              // "CharacterChoose"
  std::vector<std::string> characterOwn = {"Archer_1"};  // "CharacterOwn", joined by ","
  StarRecord levelSave;                                  // "LevelSave"
  std::vector<ArcherData> heroes;                        // "CharacterSave", stored order
  std::vector<GemData> gemBag;                           // "GemBag": position = gem index
  DailyRecord daily;                                     // "DailySave"
  std::string turtorial;          // "Turtorial": the first-play tutorial's step flags
  std::string turtorialUpgrades;  // "TurtorialUpgrades"
  std::string version;            // "Version": the data version the hero stats follow
  std::string dateMission;        // "DateMission": the missions' day record
  /// Integer keys whose presence or count is progress: tutorial and notice marks, the mission
  /// counters ("LevelUp", "LevelUpProcess", ...). Absent keys are absent here too.
  std::map<std::string, int32_t, std::less<>> marks;
  /// Keys whose stored value could not be read: they are kept as stored, the value above is a
  /// stand-in, and the ledger refuses any change to them.
  std::set<std::string, std::less<>> unreadable;

  bool owns(std::string_view heroId) const;
  bool hasMark(std::string_view key) const { return marks.find(key) != marks.end(); }
  int32_t mark(std::string_view key) const;
  /// The record of hero `id`; null when the roster has none.
  ArcherData* hero(std::string_view id);
  const ArcherData* hero(std::string_view id) const;

  bool operator==(const Profile&) const;
};

/// The main keys the profile holds, and the text keys beside them.
std::span<const std::string_view> profileKeys();

/// Reads the profile from `store`: the main keys, the tutorial and notice marks and the mission
/// counters. Every value is checked: out of range, of another kind or unreadable gives one log
/// line naming the key, what was found and what is used.
Profile readProfile(const engine::SettingsStore& store);

/// The keys whose stored form differs between `a` and `b`.
std::vector<std::string> changedKeys(const Profile& a, const Profile& b);

/// Writes key `key` of `p` in its stored kind and shape; false when the store refused it.
bool writeProfileKey(engine::SettingsStore& store, const Profile& p, std::string_view key);

/// True for every key the profile holds (main keys and marks); the rest of the save (settings,
/// service flags) is written directly.
bool isProfileKey(std::string_view key);
/// True for the profile's text and JSON keys ("CharacterOwn", "LevelSave", ...).
bool isProfileTextKey(std::string_view key);
/// The value of an integer key of `p`; nullopt for a text key or an absent mark.
std::optional<int32_t> storedCount(const Profile& p, std::string_view key);

/// The stored text of a text or JSON key of `p` ("" for an integer key).
std::string storedText(const Profile& p, std::string_view key);

}  // namespace core
