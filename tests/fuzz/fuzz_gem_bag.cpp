// Fuzz target: the stored gem bag ("GemBag") read, counted, changed and traded with a hero.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/fuzz/fuzz_game.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kIce1 = 3;          // a bag position of the first-run bag
constexpr size_t kMaxTrades = 8;  // stacks traded per input, so a long bag stays quick
constexpr int kPutIn = -3;        // switchGem's "put a set in"
constexpr int kSetSize = 3;

/// The stored amount of the first stack of `type`, found as the game finds it; nullopt when
/// there is none or the bag does not read.
std::optional<int64_t> storedAmount(fuzz::FuzzGame& game, const std::string& type) {
  const Json bag = Json::parse(game.text("GemBag"), nullptr, false);
  if (!bag.is_array()) return std::nullopt;
  for (const Json& e : bag) {
    if (!e.is_object() || !e.contains("type") || e["type"] != type) continue;
    if (!e.contains("amount") || !e["amount"].is_number_integer()) return std::nullopt;
    return e["amount"].get<int64_t>();
  }
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::HeroGame game;
  game.put("GemBag", fuzz::asText(data, size));
  auto& c = game.heroes;
  c.loadHeroOwnData();  // the first-run roster, for the gems to go into
  c.loadBagData();
  fuzz::expect(std::all_of(c.bagData.begin(), c.bagData.end(),
                           [](const core::GemData& g) { return g.amount > 0; }),
               "the bag lists only stacks that hold gems");

  for (int i : {-1, 0, kIce1, 23, 24}) (void)c.checkGem(i, 1);
  c.addGem(kIce1, 3);
  c.addGemDown(kIce1, 1);

  // Each listed stack goes into Archer_1 as a set and comes back out whole: no gem is made or
  // lost on the way.
  const auto stacks = c.bagData;
  for (size_t k = 0; k < stacks.size() && k < kMaxTrades; ++k) {
    const std::string& type = stacks[k].type;
    const auto hero = c.findHero("Archer_1");
    if (!hero) break;
    const size_t held = hero->gem.size();
    const auto before = storedAmount(game, type);
    c.switchGem("Archer_1", type, kPutIn);
    const auto after = c.findHero("Archer_1");
    if (!after || after->gem.size() != held + kSetSize) continue;  // refused, e.g. no free slot
    c.switchGem("Archer_1", type, kSetSize);
    const auto back = c.findHero("Archer_1");
    fuzz::expect(back && back->gem.size() == held, "a set taken out leaves the hero as it was");
    fuzz::expect(storedAmount(game, type) == before, "a set put in and taken out again is whole");
  }
  return 0;
}
