// Stars won per campaign level, as kept under "LevelSave": chapters of fifteen levels.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace core {

struct LevelStars {
  /// stars[chapter][entry], each 0 to 3; level L is chapter L / 15, entry L % 15.
  std::vector<std::vector<int>> stars;
  /// False when some entry was unreadable and read as 0: the stored text must not be written
  /// over from this copy, or the stars it still holds would be lost.
  bool complete = true;

  /// The stars of campaign level `level`; 0 for a level the record does not hold.
  int star(int level) const;
};

/// The record in `text` (bounded like every stored JSON value); nullopt, logged, when it is
/// not JSON or not an array of chapters.
std::optional<LevelStars> readLevelStars(std::string_view text);

}  // namespace core
