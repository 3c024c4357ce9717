// Fuzz target: the stored hero roster ("CharacterSave") read, refreshed, upgraded and saved.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/fuzz/fuzz_game.h"

namespace {

using Json = nlohmann::ordered_json;

/// Everything saveHero() writes of a record, to compare a roster with its reread self.
Json record(const core::ArcherData& h) {
  return {h.id,           h.name, h.level, h.rareLevel,  h.mana,  h.dameDefault,
          h.bloodDefault, h.cost, h.gem,   h.maxSlotGem, h.skill, h.item};
}

Json records(const heroes::HeroController& c) {
  Json all = Json::array();
  for (const auto& h : c.heroListData) all.push_back(record(*h));
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::HeroGame game;
  game.put("CharacterSave", fuzz::asText(data, size));
  // Upgrades are paid for; with this much gold the price never stops one.
  game.save().setKey(1'000'000'000, "Coin");
  auto& c = game.heroes;

  // "Version" is absent on a first run, so this also refreshes the stats and writes back.
  c.loadHeroOwnData();
  if (!c.heroListData.empty()) {
    const std::string first = c.heroListData.front()->id;
    const std::string last = c.heroListData.back()->id;
    // Owning the first stored hero lets the upgrades reach its information panel.
    game.put("CharacterOwn", "Archer_1," + first);
    c.loadHeroOwnData();
    c.sellectHero(first);
    c.levelUp(first);
    c.tierUp(last);
    (void)c.chosenHero();
  }

  const bool writable = c.rosterWritable();
  fuzz::expect(c.saveHero() == writable, "a roster read in full is saved, a damaged one is not");
  if (writable) {
    const Json before = records(c);
    c.loadHeroOwnData();
    fuzz::expect(c.rosterWritable(), "a saved roster reads back in full");
    fuzz::expect(records(c) == before, "a saved roster reads back as it was");
  }
  return 0;
}
