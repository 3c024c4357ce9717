// Reading the per-level stars record.
#include "core/level_stars.h"

#include <nlohmann/json.hpp>

#include "core/stored_json.h"
#include "engine/log.h"

namespace core {

namespace {
// Reads the saved stars into one row per chapter and looks them up by a running level number. Text
// that does not parse, or is not an array, gives nullopt; smaller damage becomes empty rows or
// zeros and clears complete. Lookups outside the rows give 0.
constexpr int kLevelsPerChapter = 15;
constexpr int kMaxStars = 3;
}  // namespace

int LevelStars::star(int level) const {
  if (level < 0) return 0;
  // Level 17 is in chapter 17 / 15 = 1, at entry 17 % 15 = 2.
  const size_t chapter = static_cast<size_t>(level / kLevelsPerChapter);
  const size_t entry = static_cast<size_t>(level % kLevelsPerChapter);
  if (chapter >= stars.size() || entry >= stars[chapter].size()) return 0;
  return stars[chapter][entry];
}

std::optional<LevelStars> readLevelStars(std::string_view text) {
  const auto parsed = parseStoredJson(text, "LevelSave", "LEVEL");
  if (!parsed) return std::nullopt;
  if (!parsed->is_array()) {
    engine::logError("LEVEL", "\"LevelSave\" is not an array of chapters; it is left as stored");
    return std::nullopt;
  }
  LevelStars out;
  for (const auto& chapter : *parsed) {
    // The row is added before the chapter is checked, so an unreadable chapter stays as an empty
    // row and later ones keep their index.
    std::vector<int>& row = out.stars.emplace_back();
    const auto levels = chapter.is_object() ? chapter.find("Level") : chapter.end();
    if (!chapter.is_object() || levels == chapter.end() || !levels->is_array()) {
      out.complete = false;
      continue;
    }
    for (const auto& level : *levels) {
      const auto star = level.is_object() ? level.find("Star") : level.end();
      const bool ok = level.is_object() && star != level.end() && star->is_number_integer() &&
                      star->get<int64_t>() >= 0 && star->get<int64_t>() <= kMaxStars;
      // A bad entry still takes its place; skipping it would shift the following levels down by
      // one.
      row.push_back(ok ? static_cast<int>(star->get<int64_t>()) : 0);
      if (!ok) out.complete = false;
    }
  }
  if (!out.complete)
    engine::logError("LEVEL", "\"LevelSave\" has unreadable entries; they read as 0 stars");
  return out;
}

}  // namespace core
