// Fuzz target: a stored hero roster ("CharacterSave") of any bytes, read into the profile, then
// refreshed, chosen and upgraded through the ledger.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/ledger.h"
#include "core/profile.h"
#include "heroes/hero_deals.h"
#include "tests/fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::HeroGame game;
  const std::string input(fuzz::asText(data, size));
  // As an edited save would hold it, read as the profile is read when the game starts.
  game.store->setText("CharacterSave", input);
  game.save().ledger()->reload();
  core::SaveGame& save = game.save();
  auto& c = game.heroes;
  const bool writable = c.rosterWritable();
  fuzz::expect(writable == !save.profile().unreadable.count("CharacterSave"),
               "the roster is writable exactly when it was read in full");

  // Upgrades are paid for; with this much gold the price never stops one.
  fuzz::expect(save.commit("fuzz gold",
                           [](core::Profile& p) {
                             core::earn(p, core::Currency::Gold, 1'000'000'000);
                             return true;
                           }),
               "gold is always given");

  // "Version" is absent on a first run, so this also refreshes the stats.
  c.loadHeroOwnData();
  fuzz::expect(c.heroListData.size() == save.profile().heroes.size(),
               "the view lists every hero of the profile");
  if (!save.profile().heroes.empty()) {
    const std::string first = save.profile().heroes.front().id;
    const std::string last = save.profile().heroes.back().id;
    save.commit("fuzz own " + first, [&](core::Profile& p) {
      p.characterOwn = {"Archer_1", first, last};
      return true;
    });
    c.loadHeroOwnData();
    c.sellectHero(first);
    const core::ArcherData* before = save.profile().hero(first);
    const int level = before ? before->level : 0;
    const int64_t gold = save.profile().coin;
    c.levelUp(first);
    const core::ArcherData* after = save.profile().hero(first);
    const int levelAfter = after ? after->level : 0;
    if (levelAfter != level) {
      fuzz::expect(writable && levelAfter == level + 1, "a level up raises one level");
      const auto price = heroes::levelPrice(level);
      fuzz::expect(price && gold - save.profile().coin == *price, "a level up pays its price once");
    } else {
      fuzz::expect(save.profile().coin == gold, "a level up refused takes no gold");
    }
    c.tierUp(last);
    (void)c.chosenHero();
  }

  if (!writable)
    fuzz::expect(game.store->getText("CharacterSave") == input,
                 "a roster not read in full is kept as stored");
  // Whatever was committed, the save reads back as the profile in memory.
  fuzz::expect(core::readProfile(*game.store) == save.profile(),
               "the store reads back as the profile in memory");
  return 0;
}
