// Fuzz target: the stored campaign stars ("LevelSave") as the level map and battles read them.
#include <cstddef>
#include <cstdint>

#include "core/level_stars.h"
#include "tests/fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto input = fuzz::asText(data, size);
  fuzz::FuzzGame game;
  game.put("LevelSave", input);
  const auto stars = core::readLevelStars(game.text("LevelSave"));
  if (stars) {
    // Out-of-range levels included: a caller may ask for the level after the last.
    for (int level = -1; level <= 300; ++level) {
      const int s = stars->star(level);
      fuzz::expect(s >= 0 && s <= 3, "a level has 0 to 3 stars");
    }
  }
  fuzz::expect(game.text("LevelSave") == input, "reading the stars never writes them");
  return 0;
}
