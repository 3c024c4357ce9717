// Fuzz target: the stored tutorial flags ("Turtorial", then "TurtorialUpgrades") at start-up,
// and as the tutorials read and mark them while the game runs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/profile.h"
#include "core/static_var.h"
#include "game/tutorial_steps.h"
#include "tests/fuzz/fuzz_game.h"

namespace {

/// The first-play flags with every step done, as long as the first-run ones.
std::string finishedFlags() {
  const auto& fresh = core::StaticVar::turtorialKey;
  const auto steps = std::count(fresh.begin(), fresh.end(), ',') + 1;
  std::string flags = "1";
  for (long i = 1; i < steps; ++i) flags += ",1";
  return flags;
}

/// Every key that defaultKey() gives a first-run value.
void expectFirstRunKeys(fuzz::FuzzGame& game) {
  const auto& k = core::StaticVar::keySaveGame;
  for (size_t pos = 0; pos < k.size(); ++pos) {
    if (pos >= 7 && pos <= 9) continue;  // music, sound and vibration have no first-run value
    fuzz::expect(game.save().checkKey(k[pos]), "start-up leaves every first-run key in place");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto input = fuzz::asText(data, size);
  {
    // The first-play flags as start-up reads them: an unfinished tutorial wipes the save.
    fuzz::FuzzGame game;
    game.put("Turtorial", input);
    if (game.save().checkTutorial())
      fuzz::expect(game.text("Turtorial") == input, "a finished tutorial keeps its flags");
    game.save().defaultKey();
    expectFirstRunKeys(game);
  }
  {
    // The upgrades flags are only kept: no start-up step may change them.
    fuzz::FuzzGame game;
    game.put("Turtorial", finishedFlags());
    game.put("TurtorialUpgrades", input);
    fuzz::expect(game.save().checkTutorial(), "finished first-play flags read as finished");
    game.save().defaultKey();
    fuzz::expect(game.text("TurtorialUpgrades") == input, "start-up keeps the upgrades flags");
    expectFirstRunKeys(game);
  }
  for (std::string_view key : {game::kFirstPlayTutorial, game::kUpgradesTutorial}) {
    // Read and marked in play: the current step is one of the steps or past them all, and a
    // step marked done reads as done.
    fuzz::FuzzGame game;
    game.put(key, input);
    const int steps = game::tutorialSteps(key);
    const int step = game::currentTutorialStep(key);
    fuzz::expect(step >= 0 && step <= steps, "the current step is in range");
    if (step < steps) {
      // Marked inside another operation's copy, then as an operation of its own: the same.
      core::Profile copy = game.save().profile();
      game::markTutorialSteps(copy, key, step);
      fuzz::expect(game::markTutorialSteps(key, step), "a mark is committed");
      const core::Profile& p = game.save().profile();
      fuzz::expect(core::storedText(copy, key) == core::storedText(p, key),
                   "a mark inside an operation is the mark of its own");
      fuzz::expect(game::currentTutorialStep(key) > step, "a marked step is done");
      fuzz::expect(game.store->getText(key) == core::storedText(p, key),
                   "the store holds the marked flags");
    }
  }
  return 0;
}
