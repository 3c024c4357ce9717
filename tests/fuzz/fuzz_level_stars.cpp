// Fuzz target: the stored campaign stars ("LevelSave") as the level map and battles read them,
// through the player's profile read from the store.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/profile.h"
#include "tests/fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto input = fuzz::asText(data, size);
  core::StarRecord read;
  std::string written;
  {
    fuzz::FuzzGame game;
    game.put("LevelSave", input);
    const core::Profile& p = game.save().profile();
    // Out-of-range levels included: a caller may ask for the level after the last.
    for (int level = -1; level <= 300; ++level) {
      const int s = p.levelSave.star(level);
      fuzz::expect(s >= 0 && s <= 3, "a level of the profile has 0 to 3 stars");
    }
    fuzz::expect(game.store->getText("LevelSave") == input, "reading the stars never writes them");
    read = p.levelSave;
    written = core::storedText(p, "LevelSave");
  }
  // The profile's stored form reads back whole, as the same stars.
  fuzz::FuzzGame again;
  again.put("LevelSave", written);
  const core::Profile& q = again.save().profile();
  fuzz::expect(q.unreadable.count("LevelSave") == 0, "the profile's stars read back");
  fuzz::expect(q.levelSave == read, "the stars read back the same");
  return 0;
}
