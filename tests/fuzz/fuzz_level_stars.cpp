// Fuzz target: the stored campaign stars ("LevelSave") as the level map and battles read them:
// straight from the stored text, and through the player's profile read from the store.
#include <cstddef>
#include <cstdint>

#include "core/level_stars.h"
#include "core/profile.h"
#include "tests/fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto input = fuzz::asText(data, size);
  fuzz::FuzzGame game;
  game.put("LevelSave", input);
  const auto stars = core::readLevelStars(input);
  const core::Profile& p = game.save().profile();
  // Out-of-range levels included: a caller may ask for the level after the last.
  for (int level = -1; level <= 300; ++level) {
    const int s = p.levelSave.star(level);
    fuzz::expect(s >= 0 && s <= 3, "a level of the profile has 0 to 3 stars");
    if (!stars) continue;
    const int t = stars->star(level);
    fuzz::expect(t >= 0 && t <= 3, "a level has 0 to 3 stars");
  }
  // The profile's stored form reads back as the same stars.
  const auto again = core::readLevelStars(core::storedText(p, "LevelSave"));
  fuzz::expect(again.has_value(), "the profile's stars read back");
  for (int level = 0; level < 300; ++level)
    fuzz::expect(again->star(level) == p.levelSave.star(level), "the stars read back the same");
  fuzz::expect(game.store->getText("LevelSave") == input, "reading the stars never writes them");
  return 0;
}
