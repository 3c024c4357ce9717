// The campaign's per-level tables: map data (waves and compositions) and enemy data (numbers).
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/json/json_reader.h"

namespace campaign {

/// Resource paths of the two tables; also the names used in log lines.
inline constexpr std::string_view kMapDataPath = "MapData\\Mapdata";
inline constexpr std::string_view kEnemyDataPath = "MapData\\EnemyDataLevel";

inline constexpr int kCompositionCount = 33;
inline constexpr int kEnemyKindCount = 5;
/// A level's composition weights are parts of this: the wave draw rolls modulo it.
inline constexpr int kWeightTotal = 10000;
// Bounds past which a value is a data error rather than a hard level.
inline constexpr int kMaxWaves = 50;
inline constexpr double kMaxWaveSeconds = 120;
inline constexpr int kMaxEnemyHp = 100000;
inline constexpr int kMaxEnemyDmg = 10000;
inline constexpr int kMaxIntelligence = 100;
/// What a walking enemy's record carries for the aim skill it never uses.
inline constexpr int kWalkerIntelligence = 25;

/// The level tables are about 300 KB and nest two deep: 4 MiB and depth 8 leave ample room.
engine::JsonLimits levelDataLimits();

/// The 33 composition texts in their fixed order ("1 0 0 0 0", ...): the keys of the weights.
const std::array<std::string, kCompositionCount>& compositionKeys();
/// Enemies of each kind (enemyID order) that composition `index` places.
const std::array<int, kEnemyKindCount>& compositionCounts(int index);
/// The kind word of each enemy kind in level data keys: "Arrow", "Shield", "Boom", ...
const std::array<std::string, kEnemyKindCount>& enemyKindWords();

/// One level's map record. Weights are in compositionKeys() order, an absent key weighing 0;
/// each lies in 0..kWeightTotal and they sum to at most kWeightTotal (a smaller sum leaves the
/// rest of the roll to the first composition).
struct LevelInfo {
  int wave = 0;       // 1..kMaxWaves
  float minTime = 0;  // seconds, 0 <= minTime <= maxTime <= kMaxWaveSeconds
  float maxTime = 0;
  std::array<int, kCompositionCount> weights{};
};

/// The numbers of one enemy kind at one level.
struct EnemyLevelStats {
  int hp = 1;                              // 1..kMaxEnemyHp
  int dmg = 0;                             // 0..kMaxEnemyDmg
  int intelligence = kWalkerIntelligence;  // 0..100; read for the two archer kinds only
};

/// One level's enemy record, by enemy kind position (Arrow, Shield, Boom, Witch, Boss).
struct EnemyInfoLevel {
  std::array<EnemyLevelStats, kEnemyKindCount> kinds{};
};

/// The two tables of one data folder (or two given texts), each read and checked once and
/// kept. A failed lookup logs one line `LEVEL: ...` naming the table and the level.
class LevelData {
 public:
  /// Tables found under `dataFolder` as the resource loader finds them (MapData/Mapdata.json).
  explicit LevelData(std::filesystem::path dataFolder);
  /// Tables given as texts (tests, fuzzing); nullopt stands for a missing file.
  LevelData(std::optional<std::string> mapText, std::optional<std::string> enemyText);

  /// Level `level`'s map record; nullopt (logged) when the table or the record is unusable.
  std::optional<LevelInfo> levelInfo(int level);
  /// Level `level`'s enemy record; nullopt (logged) likewise.
  std::optional<EnemyInfoLevel> enemyInfoLevel(int level);

  /// Levels the table holds, good and bad records alike; 0 when the table is unusable.
  int mapLevelCount();
  int enemyLevelCount();

 private:
  template <typename Record>
  struct Table {
    std::string_view name;
    bool loaded = false;
    std::optional<std::string> text;  // only before loading, for tables given as texts
    std::string fileError;            // why the whole table is unusable; empty when it is usable
    std::vector<std::variant<Record, std::string>> records;  // a record or what is wrong
  };

  template <typename Record>
  void load(Table<Record>& table);
  template <typename Record>
  std::optional<Record> lookup(Table<Record>& table, int level);

  std::optional<std::filesystem::path> folder_;
  Table<LevelInfo> map_;
  Table<EnemyInfoLevel> enemies_;
};

/// The game's own tables, under engine::dataFolder(); kept per data folder for the process, so
/// a battle reloading per level reads each file once.
LevelData& gameLevelData();

}  // namespace campaign
