// Reading the profile from the save, checked value by value, and writing it back key by key.
#include "core/profile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/bounded.h"
#include "core/mission_keys.h"
#include "core/stored_json.h"
#include "engine/log.h"
#include "engine/store/settings_store.h"

namespace core {

namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kTag = "PROFILE";
// The ceiling of a 32-bit count, held in 64 bits so that values are compared and clamped before
// they are narrowed.
constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
constexpr int kMaxStars = 3;
constexpr int kLevelsPerChapter = 15;
constexpr int32_t kLevelsOpenMost = 300;

constexpr std::string_view kCoin = "Coin";
constexpr std::string_view kDiamond = "Diamond";
constexpr std::string_view kLevelCampaign = "LevelCampaign";
constexpr std::string_view kStarEarn = "StarEarn";
constexpr std::string_view kChoose = "CharacterChoose";
constexpr std::string_view kOwn = "CharacterOwn";
constexpr std::string_view kLevelSave = "LevelSave";
constexpr std::string_view kRoster = "CharacterSave";
constexpr std::string_view kBag = "GemBag";
constexpr std::string_view kDaily = "DailySave";
constexpr std::string_view kTurtorial = "Turtorial";
constexpr std::string_view kTurtorialUpgrades = "TurtorialUpgrades";
constexpr std::string_view kVersion = "Version";
constexpr std::string_view kDateMission = "DateMission";

// Four counts and ten texts. isProfileTextKey takes whatever is here and is not a count for a
// text, so a key added here also needs its branch in readProfile, changedKeys and storedText.
constexpr std::array<std::string_view, 14> kKeys = {
    kCoin, kDiamond, kLevelCampaign, kStarEarn,          kChoose,  kOwn,        kLevelSave, kRoster,
    kBag,  kDaily,   kTurtorial,     kTurtorialUpgrades, kVersion, kDateMission};

// Integer marks of the game's own, beside those the caller names.
constexpr std::array<std::string_view, 9> kOwnMarks = {
    "TutorialFinish", "TutorialFinishEarn", "TutorialUpgrades", "TurtorialGemLv1",  "TurtorialLv1",
    "TurtorialIce",   "ShieldEnemyNoti",    "ShieldWitchNoti",  "TutorialChestGift"};

std::string named(std::string_view key) {
  return "\"" + std::string(key) + "\"";
}

// A stored text as a log line may show it: printable, and cut.
std::string shown(std::string_view text) {
  // The limit is in bytes, and bytes outside 32 to 126 turn into '?', so one accented UTF-8 letter
  // shows as two marks.
  constexpr size_t kShown = 40;
  std::string out;
  for (char c : text.substr(0, std::min(text.size(), kShown)))
    out += (c >= 32 && c < 127) ? c : '?';
  return text.size() > kShown ? out + "..." : out;
}

// For a value that gives way to `used`: the key is not marked, so a later write may replace what
// is stored.
void logUsed(std::string_view key, const std::string& found, const std::string& used) {
  engine::logError(kTag, named(key) + " holds " + found + "; " + used + " is used");
}

// Only writes the line; the caller must also put the key in `unreadable`, which is what tells the
// rest of the program that the stored value is being kept.
void logKept(std::string_view key, const std::string& found, const std::string& used) {
  engine::logError(kTag, named(key) + " holds " + found + ", which cannot be read; it is kept " +
                             "as stored, " + used + " is shown and changes to it are refused");
}

// What a key holds, for a log line.
std::string describe(const engine::SettingsStore& store, std::string_view key) {
  const auto kind = store.kindOf(key);
  if (!kind) return "nothing";
  switch (*kind) {
    case engine::StoreKind::Int:
      if (const auto v = store.getInt(key)) return std::to_string(*v);
      break;
    case engine::StoreKind::Float:
      if (const auto v = store.getFloat(key)) {
        char buf[48];
        // Seventeen significant digits tell any two doubles apart, and the longest such number
        // fits the buffer with its prefix.
        std::snprintf(buf, sizeof buf, "the number %.17g", *v);
        return buf;
      }
      break;
    case engine::StoreKind::Text:
      if (const auto v = store.getText(key)) return "the text \"" + shown(*v) + "\"";
      break;
  }
  return "a value of another type";
}

// Accepts an optional minus and decimal digits, nothing else: "-12" and "007" are read, while
// "+5", " 5" and "5.0" are not.
std::optional<int64_t> wholeNumber(std::string_view text) {
  if (text.empty() || text.size() > 20) return std::nullopt;
  size_t i = text[0] == '-' ? 1 : 0;
  // A lone "-" has no digits.
  if (i == text.size()) return std::nullopt;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    // Tested before the multiplication, as signed overflow is undefined: any `v` that passes
    // leaves room for ten times itself plus a digit of 9.
    if (v > (std::numeric_limits<int64_t>::max() - 9) / 10) return std::nullopt;
    v = v * 10 + (text[i] - '0');
  }
  return text[0] == '-' ? -v : v;
}

// A count kept as a 32-bit integer of at least 0. Absent: nullopt. Readable in another form
// (a float, a text of digits, out of range): the nearest count, logged. Unreadable: 0 and the
// key marked as such.
std::optional<int32_t> readCount(const engine::SettingsStore& store, std::string_view key,
                                 Profile& p, bool* mended = nullptr) {
  // Passing `mended` changes who reports: the flag is set for every value that was altered or
  // replaced, and an unreadable one is neither logged nor marked here.
  if (mended) *mended = false;
  const auto kind = store.kindOf(key);
  if (!kind) return std::nullopt;
  std::optional<int64_t> value;
  bool exact = false;
  switch (*kind) {
    case engine::StoreKind::Int:
      value = store.getInt(key);
      exact = value.has_value();
      break;
    case engine::StoreKind::Float:
      // NaN leaves `value` empty and so counts as unreadable. The bounds are tested before the
      // cast because converting a double outside the integer's range is undefined; infinities end
      // at 0 or kMost, and 12.7 becomes 12.
      if (const auto f = store.getFloat(key); f && !std::isnan(*f))
        value = *f >= static_cast<double>(kMost) ? kMost
                : *f <= 0                        ? 0
                                                 : static_cast<int64_t>(std::trunc(*f));
      break;
    case engine::StoreKind::Text:
      if (const auto t = store.getText(key)) value = wholeNumber(*t);
      break;
  }
  if (!value) {
    if (mended) {
      *mended = true;  // the caller says what stands in
      return 0;
    }
    logKept(key, describe(store, key), "0");
    // From here on the 0 is only for show: the mark keeps it apart from a real stored 0.
    p.unreadable.emplace(key);
    return 0;
  }
  const int64_t used = std::clamp<int64_t>(*value, 0, kMost);
  // A float 7.0 or a text "7" gives 7 but is still logged, since the stored form was not an
  // integer. An integer -5 is logged because it became 0.
  if (!exact || used != *value) {
    if (mended) *mended = true;
    logUsed(key, describe(store, key), std::to_string(used));
  }
  return static_cast<int32_t>(used);
}

// A text key; `fallback` stands in (and the key is marked) when it is not text.
std::string readText(const engine::SettingsStore& store, std::string_view key,
                     const std::string& fallback, Profile& p) {
  if (const auto t = store.getText(key)) return *t;
  // The key exists but gave no text, so it holds another type. An absent key takes the fallback
  // without a log line.
  if (store.has(key)) {
    logKept(key, describe(store, key), "\"" + shown(fallback) + "\"");
    p.unreadable.emplace(key);
  }
  return fallback;
}

// Returns nullopt both for an absent key and for an unreadable one; only the second is marked in
// `unreadable`. The callers give back an empty list in either case.
std::optional<Json> readJsonArray(const engine::SettingsStore& store, std::string_view key,
                                  Profile& p) {
  const auto text = store.getText(key);
  if (!text) {
    if (store.has(key)) {
      logKept(key, describe(store, key), "an empty list");
      p.unreadable.emplace(key);
    }
    return std::nullopt;
  }
  auto parsed = parseStoredJson(*text, key, kTag);
  if (!parsed || !parsed->is_array()) {
    // A text that failed to parse gets no line here, only the mark below.
    if (parsed) logKept(key, "JSON that is not a list", "an empty list");
    p.unreadable.emplace(key);
    return std::nullopt;
  }
  return parsed;
}

// Accepts whole JSON numbers only: 3 is read, while 3.0, "3" and true give nullopt.
std::optional<int64_t> jsonInt(const Json& v) {
  // Unsigned comes first because the library's is_number_integer is true for unsigned values too.
  // One above the int64 range is cut to its maximum, where a plain cast would turn it negative.
  if (v.is_number_unsigned()) {
    const auto u = v.get<uint64_t>();
    return u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
               ? std::numeric_limits<int64_t>::max()
               : static_cast<int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<int64_t>();
  return std::nullopt;
}

// One stored number of a JSON record held to [least, most], logged when it had to be.
int32_t heldField(int64_t v, int64_t least, int64_t most, const std::string& what) {
  // Both bounds must fit 32 bits, or the cast below would change the value. A number moved to a
  // bound is logged but does not mark its key unreadable.
  const int64_t held = std::clamp(v, least, most);
  if (held != v)
    engine::logError(kTag,
                     what + " is " + std::to_string(v) + "; " + std::to_string(held) + " is used");
  return static_cast<int32_t>(held);
}

// Chapters and entries are found by position, so a bad one still takes its place, as an empty row
// or a 0. Dropping it would shift the stars of every level after it.
StarRecord readStars(const engine::SettingsStore& store, Profile& p) {
  StarRecord out;
  const auto parsed = readJsonArray(store, kLevelSave, p);
  if (!parsed) return out;
  for (size_t c = 0; c < parsed->size(); ++c) {
    const Json& chapter = (*parsed)[c];
    // end() stands for "not found" here, since find() is meaningful only on an object; the next
    // test must pass before `levels` is dereferenced.
    const auto levels = chapter.is_object() ? chapter.find("Level") : chapter.end();
    if (!chapter.is_object() || levels == chapter.end() || !levels->is_array()) {
      logKept(kLevelSave, "chapter " + std::to_string(c) + " without a list of levels",
              "0 stars for it");
      p.unreadable.emplace(kLevelSave);
      out.stars.emplace_back();
      continue;
    }
    auto& row = out.stars.emplace_back();
    for (size_t e = 0; e < levels->size(); ++e) {
      const Json& level = (*levels)[e];
      const auto star = level.is_object() ? level.find("Star") : level.end();
      // An entry that is no object, has no "Star" or holds a fraction there ends up as nullopt. In
      // the messages, chapter 2, entry 4 is level 2 * 15 + 4 = 34.
      const auto v = star != level.end() ? jsonInt(*star) : std::nullopt;
      if (!v) {
        logKept(
            kLevelSave,
            "an entry without whole stars at level " + std::to_string(c * kLevelsPerChapter + e),
            "0");
        p.unreadable.emplace(kLevelSave);
        row.push_back(0);
        continue;
      }
      row.push_back(heldField(*v, 0, kMaxStars,
                              "the stars of level " + std::to_string(c * kLevelsPerChapter + e)));
    }
  }
  return out;
}

// Field readers for stored hero objects: an absent key keeps the record's default; a key of
// the wrong type keeps it too and reports false.
bool heroInt(const Json& o, const char* key, int32_t& out, int64_t least, int64_t most,
             const std::string& who) {
  const auto it = o.find(key);
  if (it == o.end()) return true;
  const auto v = jsonInt(*it);
  if (!v) return false;
  // Written only once the value is known to be whole, so a failed read leaves the default
  // untouched. A number out of range is held to the bounds and still counts as read.
  out = heldField(*v, least, most, who + " \"" + key + "\"");
  return true;
}

bool heroText(const Json& o, const char* key, std::string& out) {
  const auto it = o.find(key);
  if (it == o.end()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool heroList(const Json& o, const char* key, std::vector<std::string>& out) {
  const auto it = o.find(key);
  if (it == o.end()) return true;
  if (!it->is_array()) return false;
  // Gathered apart and moved over at the end: one entry that is not text rejects the whole list,
  // and `out` is never left half filled.
  std::vector<std::string> list;
  for (const auto& e : *it) {
    if (!e.is_string()) return false;
    list.push_back(e.get<std::string>());
  }
  out = std::move(list);
  return true;
}

// Levels run 1 to 10 (the table prices up to 30); tiers 0 to 3; nine gem slots.
constexpr int64_t kMostLevel = 30;
constexpr int64_t kMostTier = 3;
constexpr int64_t kMostSlots = 9;

// Unlike stars and gems, heroes are looked up by id and not by position, so an entry that is not
// an object is simply left out and the later ones move up.
std::vector<ArcherData> readHeroes(const engine::SettingsStore& store, Profile& p) {
  std::vector<ArcherData> out;
  const auto parsed = readJsonArray(store, kRoster, p);
  if (!parsed) return out;
  for (size_t i = 0; i < parsed->size(); ++i) {
    const Json& o = (*parsed)[i];
    const std::string who = "stored hero " + std::to_string(i);
    if (!o.is_object()) {
      logKept(kRoster, who + " that is not an object", "the rest of the roster");
      p.unreadable.emplace(kRoster);
      continue;
    }
    ArcherData h;
    bool ok = true;
    // Runs after each field reader, so every wrong field gets its own log line and the remaining
    // fields are still read. One failure is enough to mark the roster below.
    auto check = [&](bool fieldOk, const char* key) {
      if (fieldOk) return;
      logKept(kRoster, who + " with \"" + key + "\" of the wrong type", "its default");
      ok = false;
    };
    check(heroText(o, "ID", h.id), "ID");
    check(heroText(o, "Name", h.name), "Name");
    check(heroInt(o, "Mana", h.mana, 0, kMost, who), "Mana");
    check(heroInt(o, "Damage", h.dameDefault, 0, kMost, who), "Damage");
    check(heroInt(o, "HP", h.bloodDefault, 0, kMost, who), "HP");
    check(heroInt(o, "SlotGem", h.maxSlotGem, 0, kMostSlots, who), "SlotGem");
    check(heroText(o, "Cost", h.cost), "Cost");
    check(heroInt(o, "RareLevel", h.rareLevel, 0, kMostTier, who), "RareLevel");
    check(heroInt(o, "Level", h.level, 0, kMostLevel, who), "Level");
    check(heroList(o, "Gem", h.gem), "Gem");
    check(heroList(o, "Skill", h.skill), "Skill");
    check(heroList(o, "Item", h.item), "Item");
    if (!ok) p.unreadable.emplace(kRoster);
    // Must follow the field reads, as the derived stats come from the stored ones; a hero with a
    // wrong field gets them from the defaults.
    h.deriveStats();
    out.push_back(std::move(h));
  }
  return out;
}

std::vector<GemData> readBag(const engine::SettingsStore& store, Profile& p) {
  std::vector<GemData> out;
  const auto parsed = readJsonArray(store, kBag, p);
  if (!parsed) return out;
  for (size_t i = 0; i < parsed->size(); ++i) {
    const Json& e = (*parsed)[i];
    const auto type = e.is_object() ? e.find("type") : e.end();
    const auto amount = e.is_object() ? e.find("amount") : e.end();
    // A missing "amount" and one that is not whole both become nullopt, so the single test below
    // covers them.
    const auto count = amount != e.end() ? jsonInt(*amount) : std::nullopt;
    if (type == e.end() || !type->is_string() || !count) {
      logKept(kBag, "entry " + std::to_string(i) + " that is not a gem stack", "no gems there");
      p.unreadable.emplace(kBag);
      // An empty stack holds the place of the bad entry, so the gems after it keep their positions
      // in the bag.
      out.emplace_back("", 0, "");
      continue;
    }
    // The reference is used only within this pass; the next emplace_back may move the stacks and
    // leave it dangling.
    GemData& stack = out.emplace_back(
        type->get<std::string>(),
        heldField(*count, 0, kMost, "the amount of bag entry " + std::to_string(i)), "");
    // The stored description is written back as it was; the screens build their own.
    const auto info = e.find("info");
    if (info != e.end() && info->is_string()) stack.info = info->get<std::string>();
  }
  return out;
}

// Empty parts are kept: "a,,b" gives three parts and "" gives one empty part, never an empty list.
// That way joined() restores the same text.
std::vector<std::string> splitAtCommas(std::string_view text) {
  std::vector<std::string> parts;
  size_t begin = 0;
  while (true) {
    const size_t sep = text.find(',', begin);
    parts.emplace_back(text.substr(begin, sep == std::string_view::npos ? sep : sep - begin));
    if (sep == std::string_view::npos) break;
    begin = sep + 1;
  }
  return parts;
}

// The reverse of splitAtCommas. Nothing is escaped, so an id must not contain a comma: it would
// come back as two.
std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + parts[i];
  return out;
}

// "ID" is the entry's position within its chapter, starting at 0 in each. readStars does not look
// at it or at "ChapterId"; the order of the lists alone says which level is meant.
std::string starsText(const StarRecord& r) {
  Json chapters = Json::array();
  for (const auto& row : r.stars) {
    Json levels = Json::array();
    for (size_t n = 0; n < row.size(); ++n)
      levels.push_back({{"ID", static_cast<int>(n)}, {"Star", row[n]}});
    // Chapters are found by position; every one says 0, as the first-run value does.
    chapters.push_back({{"ChapterId", 0}, {"Level", std::move(levels)}});
  }
  return chapters.dump();
}

// The ordered JSON type keeps the keys in the order assigned here. changedKeys compares rosters
// through this text, so a new stored field needs a line here as well as a check in readHeroes, or
// its changes go unnoticed. dump() throws on text that is not valid UTF-8.
std::string heroesText(const std::vector<ArcherData>& heroes) {
  Json roster = Json::array();
  for (const auto& h : heroes) {
    Json o;
    o["HP"] = h.bloodDefault;
    o["Level"] = h.level;
    o["ID"] = h.id;
    o["Name"] = h.name;
    o["Mana"] = h.mana;
    o["Damage"] = h.dameDefault;
    o["SlotGem"] = h.maxSlotGem;
    o["Cost"] = h.cost;
    o["RareLevel"] = h.rareLevel;
    o["Gem"] = h.gem;
    o["Skill"] = h.skill;
    o["Item"] = h.item;
    roster.push_back(std::move(o));
  }
  return roster.dump();
}

std::string bagText(const std::vector<GemData>& bag) {
  Json all = Json::array();
  for (const auto& g : bag)
    all.push_back({{"type", g.type}, {"amount", g.amount}, {"info", g.info}});
  return all.dump();
}

// These four have their own fields in Profile; other integer keys live in `marks`.
bool isCountKey(std::string_view key) {
  return key == kCoin || key == kDiamond || key == kLevelCampaign || key == kStarEarn;
}

// Ask isCountKey first: any key but the first three gets `starEarn`.
int32_t countOf(const Profile& p, std::string_view key) {
  if (key == kCoin) return p.coin;
  if (key == kDiamond) return p.diamond;
  if (key == kLevelCampaign) return p.levelCampaign;
  return p.starEarn;
}

}  // namespace

// Level 47 is chapter 47 / 15 = 3, entry 47 % 15 = 2.
int StarRecord::star(int level) const {
  if (!holds(level)) return 0;
  return stars[static_cast<size_t>(level / kLevelsPerChapter)]
              [static_cast<size_t>(level % kLevelsPerChapter)];
}

bool StarRecord::holds(int level) const {
  // Has to come first: -1 % 15 is -1, which would turn into a huge index in the cast below.
  if (level < 0) return false;
  const size_t chapter = static_cast<size_t>(level / kLevelsPerChapter);
  const size_t entry = static_cast<size_t>(level % kLevelsPerChapter);
  // The entry is checked against its own chapter's row, as rows may be shorter than fifteen or
  // empty.
  return chapter < stars.size() && entry < stars[chapter].size();
}

bool Profile::owns(std::string_view heroId) const {
  return std::find(characterOwn.begin(), characterOwn.end(), heroId) != characterOwn.end();
}

// An absent mark reads as 0, just like a stored 0; use storedCount where the difference matters.
int32_t Profile::mark(std::string_view key) const {
  const auto it = marks.find(key);
  return it == marks.end() ? 0 : it->second;
}

// The first hero with the id wins when there are duplicates. The pointer goes into `heroes`, so
// adding or removing heroes may invalidate it.
ArcherData* Profile::hero(std::string_view id) {
  for (auto& h : heroes)
    if (h.id == id) return &h;
  return nullptr;
}

const ArcherData* Profile::hero(std::string_view id) const {
  for (const auto& h : heroes)
    if (h.id == id) return &h;
  return nullptr;
}

bool Profile::operator==(const Profile& o) const {
  // Compared as stored: derived stats and rebuilt descriptions follow from what is.
  return changedKeys(*this, o).empty() && unreadable == o.unreadable;
}

std::span<const std::string_view> profileKeys() {
  return kKeys;
}

// Checks the fixed keys, the game's own marks and both keys of each mission, so "Healer" and
// "HealerProcess" both pass.
bool isProfileKey(std::string_view key) {
  if (std::find(kKeys.begin(), kKeys.end(), key) != kKeys.end()) return true;
  if (std::find(kOwnMarks.begin(), kOwnMarks.end(), key) != kOwnMarks.end()) return true;
  for (const auto& k : dailyMissionKeys())
    if (key == k || key == missionProcessKey(k)) return true;
  for (const auto& k : groupMissionKeys())
    if (key == k || key == missionProcessKey(k)) return true;
  return false;
}

bool isProfileTextKey(std::string_view key) {
  return !isCountKey(key) && std::find(kKeys.begin(), kKeys.end(), key) != kKeys.end();
}

// A count key always has a value, even when the store held none. A mark gives nullopt when the
// profile lacks it.
std::optional<int32_t> storedCount(const Profile& p, std::string_view key) {
  if (isCountKey(key)) return countOf(p, key);
  const auto it = p.marks.find(key);
  if (it == p.marks.end()) return std::nullopt;
  return it->second;
}

// Builds the whole profile without writing to the store. Absent keys take their first-run values
// quietly, values in another form are mended and logged, and what cannot be read is stood in for
// and marked in `unreadable`. The day and mission records are the exception: they are replaced
// without a mark, so they can be written again.
Profile readProfile(const engine::SettingsStore& store) {
  Profile p;
  p.coin = readCount(store, kCoin, p).value_or(0);
  p.diamond = readCount(store, kDiamond, p).value_or(0);
  p.levelCampaign = readCount(store, kLevelCampaign, p).value_or(0);
  // 300 levels: the last win opens "level 300", one past the map, and nothing further exists.
  if (p.levelCampaign > kLevelsOpenMost) {
    logUsed(kLevelCampaign, describe(store, kLevelCampaign), std::to_string(kLevelsOpenMost));
    p.levelCampaign = kLevelsOpenMost;
  }
  p.starEarn = readCount(store, kStarEarn, p).value_or(0);
  p.characterOwn = splitAtCommas(readText(store, kOwn, "Archer_1", p));
  p.characterChoose = readText(store, kChoose, "Archer_1", p);
  p.levelSave = readStars(store, p);
  p.heroes = readHeroes(store, p);
  p.gemBag = readBag(store, p);
  p.turtorial = readText(store, kTurtorial, "", p);
  p.turtorialUpgrades = readText(store, kTurtorialUpgrades, "", p);
  p.version = readText(store, kVersion, "", p);
  // The missions' day record, like the daily one, is no one's property: one that is not text
  // gives way to a new day.
  p.dateMission = store.getText(kDateMission).value_or("");
  if (store.has(kDateMission) && !store.getText(kDateMission))
    logUsed(kDateMission, describe(store, kDateMission), "a new day");

  // The daily record is no one's property: one that does not read starts again at day 1.
  const std::string daily = store.getText(kDaily).value_or("0_0_0");
  // The "0_0_0" above only gives the parser something to read. The second test sends an absent or
  // non-text record to the other branch, so that the first-day record has one source.
  if (const auto r = readDailyRecord(daily); r && store.getText(kDaily)) {
    p.daily = *r;
  } else {
    if (store.has(kDaily))
      logUsed(kDaily, describe(store, kDaily), "a new record from the first day");
    p.daily = DailyRecord{"0", 0, false};
  }

  auto readMark = [&](std::string_view key) {
    // An absent mark stays out of the map instead of becoming 0, so comparing or writing the
    // profile does not create the key.
    if (const auto v = readCount(store, key, p)) p.marks.emplace(key, *v);
  };
  for (std::string_view key : kOwnMarks) readMark(key);
  // A mission's claimed count that had to be mended cannot be trusted: everything reached so
  // far counts as claimed (all of it, when the progress was mended too), so nothing pays twice.
  auto readMission = [&](const std::string& key) {
    const std::string progressKey = missionProcessKey(key);
    bool progressMended = false, claimedMended = false;
    // Progress is read before the claimed count because it may have to stand in for it.
    const auto progress = readCount(store, progressKey, p, &progressMended);
    if (progress) {
      // Given the flag, readCount says nothing about a value it could not read, so that line is
      // written here. A negative integer was logged there already, and the getInt test keeps it
      // out.
      if (progressMended && *progress == 0 && !store.getInt(progressKey))
        engine::logError(kTag, named(progressKey) + " holds " + describe(store, progressKey) +
                                   ", not a count; it starts again from 0");
      p.marks.emplace(progressKey, *progress);
    }
    const auto claimed = readCount(store, key, p, &claimedMended);
    // With no claimed count stored, the mission keeps just its progress.
    if (!claimed) return;
    int32_t used = *claimed;
    if (claimedMended) {
      // With progress 7 and a claimed count of "abc", 7 is used. If the progress was mended too,
      // it is 2147483647; if there is no progress, 0.
      used = progressMended ? static_cast<int32_t>(kMost) : progress.value_or(0);
      engine::logError(kTag, named(key) + " holds " + describe(store, key) +
                                 ", not a claimed count; it reads as " + std::to_string(used) +
                                 ", so no level below it pays again");
    }
    p.marks.emplace(key, used);
  };
  for (const std::string& key : dailyMissionKeys()) readMission(key);
  for (const std::string& key : groupMissionKeys()) readMission(key);
  return p;
}

// Names each differing key once: the fixed keys first, then the marks. The result is the same set
// whichever profile comes first, and writing each key from `b` with writeProfileKey takes a store
// from `a` to `b`.
std::vector<std::string> changedKeys(const Profile& a, const Profile& b) {
  std::vector<std::string> out;
  auto differ = [&](std::string_view key, bool changed) {
    if (changed) out.emplace_back(key);
  };
  differ(kCoin, a.coin != b.coin);
  differ(kDiamond, a.diamond != b.diamond);
  differ(kLevelCampaign, a.levelCampaign != b.levelCampaign);
  differ(kStarEarn, a.starEarn != b.starEarn);
  differ(kChoose, a.characterChoose != b.characterChoose);
  differ(kOwn, a.characterOwn != b.characterOwn);
  differ(kLevelSave, a.levelSave != b.levelSave);
  // Compared through the stored text, so a difference in derived stats alone does not ask for a
  // write.
  differ(kRoster, heroesText(a.heroes) != heroesText(b.heroes));
  differ(kBag, bagText(a.gemBag) != bagText(b.gemBag));
  differ(kDaily, a.daily.text() != b.daily.text());
  differ(kTurtorial, a.turtorial != b.turtorial);
  differ(kTurtorialUpgrades, a.turtorialUpgrades != b.turtorialUpgrades);
  differ(kVersion, a.version != b.version);
  differ(kDateMission, a.dateMission != b.dateMission);
  // Marks: each one added, changed or taken away.
  for (const auto& [key, v] : a.marks) {
    const auto it = b.marks.find(key);
    if (it == b.marks.end() || it->second != v) out.push_back(key);
  }
  // Only keys that `a` lacks; those in both were settled by the loop above and would otherwise
  // appear twice.
  for (const auto& [key, v] : b.marks)
    if (a.marks.find(key) == a.marks.end()) out.push_back(key);
  return out;
}

// Gives "" for a key that is not a text, which looks the same as an empty text; isProfileTextKey
// tells them apart.
std::string storedText(const Profile& p, std::string_view key) {
  if (key == kChoose) return p.characterChoose;
  if (key == kOwn) return joined(p.characterOwn);
  if (key == kLevelSave) return starsText(p.levelSave);
  if (key == kRoster) return heroesText(p.heroes);
  if (key == kBag) return bagText(p.gemBag);
  if (key == kDaily) return p.daily.text();
  if (key == kTurtorial) return p.turtorial;
  if (key == kTurtorialUpgrades) return p.turtorialUpgrades;
  if (key == kVersion) return p.version;
  if (key == kDateMission) return p.dateMission;
  return "";
}

bool writeProfileKey(engine::SettingsStore& store, const Profile& p, std::string_view key) {
  if (isCountKey(key)) return store.setInt(key, countOf(p, key));
  if (isProfileTextKey(key)) return store.setText(key, storedText(p, key));
  const auto it = p.marks.find(key);
  // A mark missing from the profile means the key should be gone, so it is removed and not written
  // as 0. This is how a mark taken away in changedKeys reaches the store.
  if (it == p.marks.end()) return store.remove(key);
  return store.setInt(key, it->second);
}

}  // namespace core
