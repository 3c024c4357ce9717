// The mission tables as built-in JSON text, and their reader.
#include "game/mission_tables.h"

#include <limits>

#include "engine/json/json_reader.h"
#include "engine/log.h"

namespace game {

// The table reader checks only that "Type" is a whole number, so a level of another type, say 5,
// still reaches the lists; it is here that such a level turns out to have no currency.
std::optional<core::Currency> rewardCurrency(int32_t type) {
  if (type == 0) return core::Currency::Gold;
  if (type == 1) return core::Currency::Diamond;
  return std::nullopt;
}

namespace {
// Shared by the reader's log lines, so a damaged table can be found under one tag.
constexpr const char* kTag = "MISSION";
}  // namespace

// A kind's place in this array is its number: the draw picks from 0 to 8 or 9 by position and
// kCompleteAll is 9, so "CompleteAllMissions" has to stay last and a new kind cannot simply be put
// in between. An "ID" doubles as the save key, so renaming one cuts the kind off from the counters
// already stored under it. The view points at a literal, which lives as long as the program. The
// characters )" inside the text would end the raw string early.
const std::string_view dataDailyMission = R"([
{"ID":"LevelUp","Name":"Level Up","Level":[
 {"Type":0,"Count":3,"Value":500},{"Type":0,"Count":5,"Value":500},{"Type":0,"Count":7,"Value":500},
 {"Type":1,"Count":9,"Value":1},{"Type":1,"Count":11,"Value":1}]},
{"ID":"TimesPlay","Name":"Times Play","Level":[
 {"Type":0,"Count":3,"Value":500},{"Type":0,"Count":5,"Value":1},{"Type":0,"Count":7,"Value":500}]},
{"ID":"UseHealing","Name":"Use Healing","Level":[
 {"Type":0,"Count":3,"Value":500},{"Type":0,"Count":6,"Value":500},{"Type":0,"Count":9,"Value":500},
 {"Type":1,"Count":15,"Value":1}]},
{"ID":"AbsoluteVictory","Name":"Absolute Victory","Level":[
 {"Type":0,"Count":1,"Value":500},{"Type":0,"Count":3,"Value":500},{"Type":0,"Count":5,"Value":750}]},
{"ID":"WatchVideo","Name":"Watch Video","Level":[
 {"Type":1,"Count":3,"Value":1},{"Type":1,"Count":5,"Value":1},{"Type":1,"Count":7,"Value":2},
 {"Type":1,"Count":9,"Value":3}]},
{"ID":"HeadShotTimes","Name":"HeadShot Times","Level":[
 {"Type":0,"Count":30,"Value":500},{"Type":1,"Count":50,"Value":1},{"Type":1,"Count":100,"Value":1},
 {"Type":1,"Count":200,"Value":1}]},
{"ID":"ShareGameTimes","Name":"Share Game Times","Level":[
 {"Type":1,"Count":1,"Value":1},{"Type":1,"Count":3,"Value":1},{"Type":1,"Count":5,"Value":1}]},
{"ID":"UpgradesDamage","Name":"Upgrades Damage","Level":[
 {"Type":0,"Count":1,"Value":500},{"Type":1,"Count":3,"Value":1},{"Type":1,"Count":5,"Value":1}]},
{"ID":"UpgradesBlood","Name":"Upgrades Blood","Level":[
 {"Type":0,"Count":1,"Value":500},{"Type":1,"Count":3,"Value":1},{"Type":1,"Count":5,"Value":1}]},
{"ID":"CompleteAllMissions","Name":"Complete All Missions","Level":[
 {"Type":1,"Count":1,"Value":2}]}
])";

// Position and "ID" bind these kinds to the save just as they do the daily ones, and the number of
// kinds has to agree with kGroupKinds. Every level here has type 1, so achievements pay in
// diamonds alone: the eleven levels of "PowerUp" come to 7 x 1 + 3 x 3 + 5 = 21. The extern
// declaration in the header gives this const its external linkage; without that include it would
// be private to this source.
const std::string_view dataGroupMission = R"([
{"ID":"PowerUp","Name":"Power Up","Level":[
 {"Type":1,"Count":5,"Value":1},{"Type":1,"Count":10,"Value":1},{"Type":1,"Count":20,"Value":1},
 {"Type":1,"Count":30,"Value":1},{"Type":1,"Count":40,"Value":1},{"Type":1,"Count":50,"Value":1},
 {"Type":1,"Count":100,"Value":1},{"Type":1,"Count":150,"Value":3},{"Type":1,"Count":200,"Value":3},
 {"Type":1,"Count":250,"Value":3},{"Type":1,"Count":300,"Value":5}]},
{"ID":"ManyFacedGod","Name":"Many Faced God","Level":[
 {"Type":1,"Count":2,"Value":1},{"Type":1,"Count":3,"Value":1},{"Type":1,"Count":5,"Value":1},
 {"Type":1,"Count":7,"Value":1},{"Type":1,"Count":10,"Value":1},{"Type":1,"Count":13,"Value":1},
 {"Type":1,"Count":18,"Value":1},{"Type":1,"Count":21,"Value":3},{"Type":1,"Count":25,"Value":3},
 {"Type":1,"Count":30,"Value":3}]},
{"ID":"BountyHunters","Name":"Bounty Hunters","Level":[
 {"Type":1,"Count":1,"Value":1},{"Type":1,"Count":2,"Value":1},{"Type":1,"Count":3,"Value":1},
 {"Type":1,"Count":5,"Value":1},{"Type":1,"Count":10,"Value":1},{"Type":1,"Count":20,"Value":1},
 {"Type":1,"Count":30,"Value":3},{"Type":1,"Count":40,"Value":3},{"Type":1,"Count":50,"Value":3}]},
{"ID":"TryHard","Name":"Try Hard","Level":[
 {"Type":1,"Count":10,"Value":1},{"Type":1,"Count":30,"Value":1},{"Type":1,"Count":50,"Value":1},
 {"Type":1,"Count":100,"Value":1},{"Type":1,"Count":200,"Value":1},{"Type":1,"Count":300,"Value":1},
 {"Type":1,"Count":400,"Value":3},{"Type":1,"Count":500,"Value":3},{"Type":1,"Count":1000,"Value":3},
 {"Type":1,"Count":10000,"Value":5}]},
{"ID":"LuckyMan","Name":"Lucky Man","Level":[
 {"Type":1,"Count":1,"Value":1},{"Type":1,"Count":5,"Value":1},{"Type":1,"Count":10,"Value":1},
 {"Type":1,"Count":20,"Value":1},{"Type":1,"Count":50,"Value":3},{"Type":1,"Count":100,"Value":3},
 {"Type":1,"Count":500,"Value":5}]},
{"ID":"GoodMan","Name":"Good Man","Level":[
 {"Type":1,"Count":1,"Value":1},{"Type":1,"Count":5,"Value":1},{"Type":1,"Count":30,"Value":1},
 {"Type":1,"Count":50,"Value":1},{"Type":1,"Count":100,"Value":1},{"Type":1,"Count":500,"Value":3},
 {"Type":1,"Count":1000,"Value":3}]},
{"ID":"RichVIP","Name":"Rich VIP","Level":[
 {"Type":1,"Count":1,"Value":5},{"Type":1,"Count":2,"Value":5},{"Type":1,"Count":3,"Value":10},
 {"Type":1,"Count":5,"Value":20},{"Type":1,"Count":10,"Value":50},{"Type":1,"Count":20,"Value":100},
 {"Type":1,"Count":50,"Value":100}]},
{"ID":"Healer","Name":"Healer","Level":[
 {"Type":1,"Count":1,"Value":1},{"Type":1,"Count":3,"Value":1},{"Type":1,"Count":10,"Value":1},
 {"Type":1,"Count":30,"Value":1},{"Type":1,"Count":100,"Value":1},{"Type":1,"Count":200,"Value":3},
 {"Type":1,"Count":300,"Value":3}]},
{"ID":"Rampage","Name":"Rampage","Level":[
 {"Type":1,"Count":10,"Value":1},{"Type":1,"Count":50,"Value":1},{"Type":1,"Count":100,"Value":1},
 {"Type":1,"Count":300,"Value":1},{"Type":1,"Count":500,"Value":1},{"Type":1,"Count":800,"Value":3},
 {"Type":1,"Count":1200,"Value":3}]},
{"ID":"Headshot","Name":"Headshot","Level":[
 {"Type":1,"Count":10,"Value":1},{"Type":1,"Count":100,"Value":1},{"Type":1,"Count":300,"Value":1},
 {"Type":1,"Count":500,"Value":1},{"Type":1,"Count":1000,"Value":1},{"Type":1,"Count":2000,"Value":3},
 {"Type":1,"Count":3000,"Value":3}]},
{"ID":"Sharers","Name":"Sharers","Level":[
 {"Type":1,"Count":1,"Value":1},{"Type":1,"Count":10,"Value":1},{"Type":1,"Count":50,"Value":1},
 {"Type":1,"Count":100,"Value":1},{"Type":1,"Count":200,"Value":1},{"Type":1,"Count":500,"Value":1},
 {"Type":1,"Count":1000,"Value":3}]},
{"ID":"SafetyWall","Name":"Safety Wall","Level":[
 {"Type":1,"Count":1,"Value":1},{"Type":1,"Count":3,"Value":1},{"Type":1,"Count":10,"Value":1},
 {"Type":1,"Count":30,"Value":1},{"Type":1,"Count":100,"Value":1},{"Type":1,"Count":200,"Value":3},
 {"Type":1,"Count":300,"Value":3}]},
{"ID":"Penetration","Name":"Penetration","Level":[
 {"Type":1,"Count":1,"Value":1},{"Type":1,"Count":3,"Value":1},{"Type":1,"Count":10,"Value":1},
 {"Type":1,"Count":30,"Value":2},{"Type":1,"Count":100,"Value":3},{"Type":1,"Count":200,"Value":3},
 {"Type":1,"Count":300,"Value":3}]},
{"ID":"ArrowShower","Name":"Arrow Shower","Level":[
 {"Type":1,"Count":1,"Value":1},{"Type":1,"Count":3,"Value":1},{"Type":1,"Count":10,"Value":1},
 {"Type":1,"Count":30,"Value":2},{"Type":1,"Count":100,"Value":2},{"Type":1,"Count":200,"Value":3},
 {"Type":1,"Count":300,"Value":3}]},
{"ID":"WeaponUpgrades","Name":"Weapon Upgrades","Level":[
 {"Type":1,"Count":1,"Value":1},{"Type":1,"Count":10,"Value":1},{"Type":1,"Count":30,"Value":1},
 {"Type":1,"Count":50,"Value":3},{"Type":1,"Count":100,"Value":3},{"Type":1,"Count":200,"Value":5}]},
{"ID":"Alive","Name":"Alive","Level":[
 {"Type":1,"Count":1,"Value":1},{"Type":1,"Count":100,"Value":1},{"Type":1,"Count":30,"Value":1},
 {"Type":1,"Count":50,"Value":3},{"Type":1,"Count":100,"Value":3},{"Type":1,"Count":200,"Value":5}]}
])";

namespace {

// Writes `out` only on success, so on false the caller's value stands. A missing field, a quoted
// number such as "3" and a fraction such as 3.0 all count as unreadable, because the JSON library
// keeps integers apart from floats.
bool readInt(const nlohmann::ordered_json& o, const char* field, int32_t& out) {
  const auto it = o.find(field);
  // The end test has to come first: an iterator at the end must not be dereferenced.
  if (it == o.end() || !it->is_number_integer()) return false;
  // Read in 64 bits so that the range can be tested before narrowing: 3000000000 is refused here,
  // where a direct cast to int32_t would turn it into a negative number.
  const auto v = it->get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return false;
  out = static_cast<int32_t>(v);
  return true;
}

// Gives an empty string both for an absent field and for one that is not a string, so callers
// cannot tell these from a field that is really empty. The table reader rejects a kind over an
// empty "ID" but accepts an empty "Name".
std::string readString(const nlohmann::ordered_json& o, const char* field) {
  const auto it = o.find(field);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// Works in two layers: a bad kind costs only its own levels, a bad level only itself. Each array
// entry adds exactly one list, whatever its state, so index i of the result is kind i of the
// table.
std::vector<std::vector<GroupMission>> readMissionTable(std::string_view json,
                                                        std::string_view what) {
  std::vector<std::vector<GroupMission>> kinds;
  std::string why;
  // `why` receives the parser's reason and is used only when there is no value; text that parses
  // but is not an array gets its own wording below.
  const auto table = engine::parseJson(json, {}, &why);
  if (!table || !table->is_array()) {
    engine::logError(kTag, std::string(what) + " is not a table (" +
                               (table ? std::string("not an array") : why) + "); no missions");
    return kinds;
  }
  for (const auto& kind : *table) {
    // The list is added before the kind is checked, which keeps the later kinds at their numbers:
    // if kind 2 is damaged, kind 3 is still found at index 3. The reference stays valid through
    // this pass because `kinds` grows again only at the next one.
    std::vector<GroupMission>& levels = kinds.emplace_back();
    const std::string id = kind.is_object() ? readString(kind, "ID") : std::string();
    // The order matters. An entry that is not an object has an empty `id` and stops the test
    // there, and `contains` goes before the [] lookup because on a const object that lookup
    // requires the key to exist.
    if (id.empty() || !kind.contains("Level") || !kind["Level"].is_array()) {
      // The list for this kind is already in `kinds`, so size() - 1 is its number, counted from 0.
      engine::logError(kTag, std::string(what) + " kind " + std::to_string(kinds.size() - 1) +
                                 " has no ID or levels; it shows nothing");
      // Leaves the empty list in place as this kind's result.
      continue;
    }
    const std::string name = readString(kind, "Name");
    for (const auto& entry : kind["Level"]) {
      // `level` is the number of levels kept so far, not the position in the JSON: if the second
      // of three entries is left out, the third becomes level 1. It therefore always equals the
      // level's index in `levels`. The three zeros are count, value and type, filled in by the
      // reads below.
      GroupMission m{id, name, static_cast<int32_t>(levels.size()), 0, 0, 0};
      // A target below 1 would be claimable before anything was done.
      if (!entry.is_object() || !readInt(entry, "Type", m.type) ||
          !readInt(entry, "Count", m.count) || !readInt(entry, "Value", m.value) || m.count < 1) {
        // Some fields of `m` may be filled by now, but it is dropped whole, so no half-read level
        // gets into the list. The number logged is the place the level would have taken, which is
        // lower than its JSON position once an earlier one was left out.
        engine::logError(kTag, std::string(what) + " " + id + " level " +
                                   std::to_string(levels.size()) + " does not read; left out");
        continue;
      }
      levels.push_back(std::move(m));
    }
  }
  // May hold empty lists, so callers have to check a kind's list before taking a level from it.
  return kinds;
}

}  // namespace game
