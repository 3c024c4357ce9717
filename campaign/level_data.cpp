// Reading and checking the per-level map and enemy tables.
#include "campaign/level_data.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <sstream>
#include <system_error>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/static_var.h"
#include "engine/log.h"
#include "engine/resources/resources.h"

namespace campaign {

namespace {

using Json = nlohmann::ordered_json;

// Turns two JSON tables into checked per-level records and answers lookups by level index. A
// LevelData loads each table on first use: the text comes from a file or from the constructor, is
// parsed under size and depth limits, and each array element becomes either a record or a text
// saying what is wrong with it. One bad record thus costs only its own level, while a failure of
// the whole table is kept in fileError. Lookups log the reason and return nullopt; the level
// counts also trigger loading but log nothing.
constexpr std::string_view kTag = "LEVEL";

// Row i of counts holds the numbers read from keys[i]; LevelInfo::weights uses the same index.
struct Compositions {
  std::array<std::string, kCompositionCount> keys;
  std::array<std::array<int, kEnemyKindCount>, kCompositionCount> counts{};
};

// The built-in table is ours and fixed; a shape other than 33 texts of five counts is a
// programmer error, caught by the tests of that table.
Compositions parseCompositions() {
  Compositions out;
  const Json all = Json::parse(core::StaticVar::keySpawnEnemy);
  for (int i = 0; i < kCompositionCount; ++i) {
    // The text is kept exactly as it stands, because readLevelInfo() uses it as the JSON key of
    // the weight. at() throws when an entry is absent.
    out.keys[i] = all.at(i).at(0).get<std::string>();
    std::istringstream in(out.keys[i]);
    // "1 0 0 0 0" gives {1, 0, 0, 0, 0}; a text with fewer than five numbers leaves the rest at 0.
    for (int& c : out.counts[i]) in >> c;
  }
  return out;
}

const Compositions& compositions() {
  // Parsed once, on the first call, so the references that compositionKeys() and
  // compositionCounts() hand out stay valid while the process runs.
  static const Compositions c = parseCompositions();
  return c;
}

// A value as it stands in the file, cut short so that one bad value makes one short line.
std::string describe(const Json& value) {
  constexpr size_t kLongest = 40;
  std::string text = value.dump();
  // 37 characters plus the three dots make exactly 40.
  if (text.size() > kLongest) text = text.substr(0, kLongest - 3) + "...";
  return text;
}

// An integer value in [lo, hi], or the reason it is not one.
std::variant<int, std::string> integerIn(const Json& record, const std::string& key, int64_t lo,
                                         int64_t hi, bool required, int absent) {
  const auto it = record.find(key);
  if (it == record.end()) {
    if (required) return "no \"" + key + "\"";
    return absent;
  }
  // True for signed and unsigned storage alike, so 5 passes while 5.0, "5" and null are refused.
  if (!it->is_number_integer()) return "\"" + key + "\" is " + describe(*it) + ", not an integer";
  // Unsigned values past the signed range are out of every range here.
  const bool huge =
      it->is_number_unsigned() &&
      it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  // Converted directly, 18446744073709551615 would wrap to -1 and be reported as too small. Pinned
  // to the largest int64_t it fails the upper bound instead, and the message still prints the
  // value from the file.
  const int64_t v = huge ? std::numeric_limits<int64_t>::max() : it->get<int64_t>();
  if (v < lo) return "\"" + key + "\" is " + describe(*it) + ", less than " + std::to_string(lo);
  if (v > hi) return "\"" + key + "\" is " + describe(*it) + ", more than " + std::to_string(hi);
  // The cast loses nothing because the callers' bounds fit an int; the largest is kMaxEnemyHp.
  return static_cast<int>(v);
}

std::variant<double, std::string> secondsIn(const Json& record, const std::string& key) {
  const auto it = record.find(key);
  if (it == record.end()) return "no \"" + key + "\"";
  if (!it->is_number()) return "\"" + key + "\" is " + describe(*it) + ", not a number";
  const double v = it->get<double>();
  // NaN compares false with both bounds, so it needs the isfinite() test. The bounds themselves, 0
  // and 120, are accepted.
  if (!std::isfinite(v) || v < 0 || v > kMaxWaveSeconds)
    return "\"" + key + "\" is " + describe(*it) + ", outside 0.." +
           std::to_string(static_cast<int>(kMaxWaveSeconds)) + " seconds";
  return v;
}

// Checks stop at the first fault, so the reason returned names one problem even when the record
// has several.
std::variant<LevelInfo, std::string> readLevelInfo(const Json& record) {
  if (!record.is_object()) return std::string("not an object");
  LevelInfo info;
  const auto wave = integerIn(record, "Wave", 1, kMaxWaves, true, 0);
  if (auto* why = std::get_if<std::string>(&wave)) return *why;
  info.wave = std::get<int>(wave);

  const auto minTime = secondsIn(record, "MinTime");
  if (auto* why = std::get_if<std::string>(&minTime)) return *why;
  const auto maxTime = secondsIn(record, "MaxTime");
  if (auto* why = std::get_if<std::string>(&maxTime)) return *why;
  // Compared as doubles, before narrowing to float could make two close values equal. Equal times
  // are allowed.
  if (std::get<double>(minTime) > std::get<double>(maxTime))
    return "\"MinTime\" " + describe(record.at("MinTime")) + " is above \"MaxTime\" " +
           describe(record.at("MaxTime"));
  info.minTime = static_cast<float>(std::get<double>(minTime));
  info.maxTime = static_cast<float>(std::get<double>(maxTime));

  int sum = 0;
  for (int i = 0; i < kCompositionCount; ++i) {
    // The key is the composition text itself, such as "1 0 0 0 0". Weights are optional, unlike
    // the wave count and the times.
    const auto w = integerIn(record, compositionKeys()[i], 0, kWeightTotal, false, 0);
    if (auto* why = std::get_if<std::string>(&w)) return *why;
    info.weights[i] = std::get<int>(w);
    sum += info.weights[i];  // at most 33 * 10000: no overflow
  }
  // Weights of 4000 and 6000 just pass; one more part gives 10001 and the record is refused.
  if (sum > kWeightTotal)
    return "weights sum to " + std::to_string(sum) + ", more than " + std::to_string(kWeightTotal);
  return info;
}

// Keys are a prefix plus the kind word, so "Arrow" reads "HPArrow", "DMGArrow" and
// "IntelligenceArrow". One bad number rejects the level's whole record, including the kinds
// already read.
std::variant<EnemyInfoLevel, std::string> readEnemyInfo(const Json& record) {
  if (!record.is_object()) return std::string("not an object");
  EnemyInfoLevel info;
  for (int k = 0; k < kEnemyKindCount; ++k) {
    const std::string& kind = enemyKindWords()[k];
    EnemyLevelStats& stats = info.kinds[k];
    const auto hp = integerIn(record, "HP" + kind, 1, kMaxEnemyHp, true, 0);
    if (auto* why = std::get_if<std::string>(&hp)) return *why;
    stats.hp = std::get<int>(hp);
    const auto dmg = integerIn(record, "DMG" + kind, 0, kMaxEnemyDmg, true, 0);
    if (auto* why = std::get_if<std::string>(&dmg)) return *why;
    stats.dmg = std::get<int>(dmg);
    // Only the archer and the witch aim; the walkers keep the record's default.
    if (kind == "Arrow" || kind == "Witch") {
      const auto aim = integerIn(record, "Intelligence" + kind, 0, kMaxIntelligence, true, 0);
      if (auto* why = std::get_if<std::string>(&aim)) return *why;
      stats.intelligence = std::get<int>(aim);
    }
  }
  return info;
}

// The text of a table file into `text`, or false with `error` saying why; a file too big to
// parse is refused before it is read.
bool readTableFile(const std::filesystem::path& folder, std::string_view name, std::string& text,
                   std::string& error) {
  const auto file = engine::findResource(folder, name, {".json", ".txt", ""});
  if (!file) {
    error = "not found under " + folder.string();
    return false;
  }
  std::error_code ec;
  // The error_code overload reports a failure through ec instead of throwing.
  const auto size = std::filesystem::file_size(*file, ec);
  if (ec) {
    error = "cannot be read (" + ec.message() + ")";
    return false;
  }
  const size_t cap = levelDataLimits().maxBytes;
  if (size > cap) {
    error = "cannot be read (" + std::to_string(size) + " bytes, more than " + std::to_string(cap) +
            ")";
    return false;
  }
  auto read = engine::readFile(*file);
  if (!read) {
    // Each path that returns false must leave a non-empty error, since lookup() tells an unusable
    // table by fileError alone.
    error = "cannot be read from " + file->string();
    return false;
  }
  text = std::move(*read);
  return true;
}

}  // namespace

engine::JsonLimits levelDataLimits() {
  return {size_t{4} << 20, 8};
}

const std::array<std::string, kCompositionCount>& compositionKeys() {
  return compositions().keys;
}

const std::array<int, kEnemyKindCount>& compositionCounts(int index) {
  // at() throws for an index outside 0..32; a negative one becomes a huge size_t and throws too.
  return compositions().counts.at(static_cast<size_t>(index));
}

const std::array<std::string, kEnemyKindCount>& enemyKindWords() {
  static const std::array<std::string, kEnemyKindCount> words = [] {
    std::array<std::string, kEnemyKindCount> w;
    for (int k = 0; k < kEnemyKindCount; ++k) {
      const std::string& id = core::StaticVar::enemyID[k];
      // Keeps what follows the first underscore. Without one, npos + 1 wraps to 0 and the whole id
      // is kept.
      w[k] = id.substr(id.find('_') + 1);
    }
    return w;
  }();
  return words;
}

// No file is touched here; a missing table shows up at the first lookup or count.
LevelData::LevelData(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {
  map_.name = kMapDataPath;
  enemies_.name = kEnemyDataPath;
}

// folder_ stays empty, which is what sends load() to the texts.
LevelData::LevelData(std::optional<std::string> mapText, std::optional<std::string> enemyText) {
  map_.name = kMapDataPath;
  enemies_.name = kEnemyDataPath;
  map_.text = std::move(mapText);
  enemies_.text = std::move(enemyText);
}

template <typename Record>
void LevelData::load(Table<Record>& table) {
  if (table.loaded) return;
  // Set before any work, so a failed load is not tried again: later calls return at once and find
  // the same fileError.
  table.loaded = true;
  std::string text;
  if (folder_) {
    if (!readTableFile(*folder_, table.name, text, table.fileError)) return;
  } else if (table.text) {
    text = std::move(*table.text);
    // The text is needed only once, so the table does not keep it beside the parsed records.
    table.text.reset();
  } else {
    table.fileError = "is missing";
    return;
  }

  std::string why;
  const auto parsed = engine::parseJson(text, levelDataLimits(), &why);
  if (!parsed) {
    table.fileError = "cannot be read (" + why + ")";
    return;
  }
  if (!parsed->is_array()) {
    table.fileError = "is not an array of levels";
    return;
  }
  // An empty array is a usable table with no levels: fileError stays empty and lookups report the
  // level as absent.
  table.records.reserve(parsed->size());
  for (const Json& record : *parsed) {
    std::variant<Record, std::string> read;
    // The two readers return different variant types, so only the branch that matches Record may
    // be compiled.
    if constexpr (std::is_same_v<Record, LevelInfo>)
      read = readLevelInfo(record);
    else
      read = readEnemyInfo(record);
    // A bad element is stored as its reason rather than skipped, which keeps each position equal
    // to its level number.
    if (auto* error = std::get_if<std::string>(&read))
      table.records.emplace_back(std::move(*error));
    else
      table.records.emplace_back(std::get<Record>(std::move(read)));
  }
}

// Checks run from the table to the level to the record, and the first failure is logged on every
// call, not just once. The caller gets a copy of the record.
template <typename Record>
std::optional<Record> LevelData::lookup(Table<Record>& table, int level) {
  load(table);
  const std::string name(table.name);
  if (!table.fileError.empty()) {
    engine::logError(kTag,
                     name + " " + table.fileError + "; no data for level " + std::to_string(level));
    return std::nullopt;
  }
  // Levels count from 0: with three records, 0 to 2 exist and 3 is reported as absent.
  if (level < 0 || static_cast<size_t>(level) >= table.records.size()) {
    engine::logError(kTag, name + " has no level " + std::to_string(level));
    return std::nullopt;
  }
  const auto& entry = table.records[static_cast<size_t>(level)];
  if (const auto* why = std::get_if<std::string>(&entry)) {
    engine::logError(kTag, name + " level " + std::to_string(level) + ": " + *why);
    return std::nullopt;
  }
  return std::get<Record>(entry);
}

std::optional<LevelInfo> LevelData::levelInfo(int level) {
  return lookup(map_, level);
}

std::optional<EnemyInfoLevel> LevelData::enemyInfoLevel(int level) {
  return lookup(enemies_, level);
}

int LevelData::mapLevelCount() {
  load(map_);
  return static_cast<int>(map_.records.size());
}

int LevelData::enemyLevelCount() {
  load(enemies_);
  return static_cast<int>(enemies_.records.size());
}

LevelData& gameLevelData() {
  // Keyed by folder: tests point BOWRIDER_DATA elsewhere between cases.
  static std::map<std::filesystem::path, LevelData> byFolder;
  const std::filesystem::path folder = engine::dataFolder();
  auto it = byFolder.find(folder);
  // Inserting into a std::map leaves its other elements in place, so references returned earlier
  // stay valid when another folder is added.
  if (it == byFolder.end()) it = byFolder.emplace(folder, LevelData(folder)).first;
  return it->second;
}

}  // namespace campaign
