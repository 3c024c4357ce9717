// Fuzz target: a stored gem bag ("GemBag") of any bytes, read into the profile, then counted,
// changed, crafted and traded with a hero through the ledger.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/ledger.h"
#include "core/profile.h"
#include "heroes/hero_deals.h"
#include "tests/fuzz/fuzz_game.h"

namespace {

constexpr int kIce1 = 3;          // a bag position of the first-run bag
constexpr size_t kMaxTrades = 8;  // stacks traded per input, so a long bag stays quick
constexpr int kPutIn = -3;        // switchGem's "put a set in"
constexpr int kSetSize = 3;

/// Every gem the player has: in the bag and set into heroes.
int64_t allGems(const core::Profile& p) {
  int64_t n = 0;
  for (const core::GemData& g : p.gemBag) n += g.amount;
  for (const core::ArcherData& h : p.heroes) n += static_cast<int64_t>(h.gem.size());
  return n;
}

/// The amount at bag position `i`; -1 when the bag has no such position.
int64_t amountAt(const core::Profile& p, int i) {
  return i >= 0 && static_cast<size_t>(i) < p.gemBag.size()
             ? p.gemBag[static_cast<size_t>(i)].amount
             : -1;
}

/// `amount` plus `delta`, held to the save's range as stacks are.
int64_t held(int64_t amount, int64_t delta) {
  return std::min<int64_t>(amount + delta, INT32_MAX);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::HeroGame game;
  const std::string input(fuzz::asText(data, size));
  game.store->setText("GemBag", input);
  game.save().ledger()->reload();
  core::SaveGame& save = game.save();
  const bool readable = !save.profile().unreadable.count("GemBag");
  auto& c = game.heroes;
  c.loadHeroOwnData();  // the first-run roster, for the gems to go into
  c.loadBagData();
  fuzz::expect(std::all_of(c.bagData.begin(), c.bagData.end(),
                           [](const core::GemData& g) { return g.amount > 0; }),
               "the bag lists only stacks that hold gems");

  for (int i : {-1, 0, kIce1, 23, 24})
    fuzz::expect(!c.checkGem(i, 0) || (readable && i >= 0), "only a readable stack is counted");
  const int64_t ice = amountAt(save.profile(), kIce1);
  const bool added = c.addGem(kIce1, 3);
  fuzz::expect(amountAt(save.profile(), kIce1) == (added ? held(ice, 3) : ice),
               "gems given land on their stack, or nothing changes");
  fuzz::expect(!added || readable, "a damaged bag takes no gems");
  const int64_t iceAdded = amountAt(save.profile(), kIce1);
  const bool taken = c.addGemDown(kIce1, 1);
  fuzz::expect(amountAt(save.profile(), kIce1) == (taken ? iceAdded - 1 : iceAdded),
               "gems taken leave their stack, or nothing changes");
  fuzz::expect(taken == (readable && iceAdded >= 1), "gems are taken exactly when they are there");

  // Crafting, once there is gold for it: three gems become one of the next level.
  save.commit("fuzz gold", [](core::Profile& p) {
    core::earn(p, core::Currency::Gold, 1'000'000);
    return true;
  });
  for (int i : {0, kIce1, 1, 2}) {
    const int64_t from = amountAt(save.profile(), i), to = amountAt(save.profile(), i + 1);
    const int32_t gold = save.profile().coin;
    const bool crafted =
        save.commit("fuzz craft", [i](core::Profile& p) { return heroes::craftGem(p, i); });
    const core::Profile& p = save.profile();
    if (crafted) {
      fuzz::expect(readable && i % 3 != 2, "only a readable bag crafts, and not a last level");
      fuzz::expect(amountAt(p, i) == from - 3 && amountAt(p, i + 1) == held(to, 1) &&
                       gold - p.coin == heroes::kCraftPrice,
                   "a craft takes three gems and its price for one gem of the next level");
    } else {
      fuzz::expect(amountAt(p, i) == from && amountAt(p, i + 1) == to && p.coin == gold,
                   "a craft refused changes nothing");
    }
  }

  // Each listed stack goes into Archer_1 as a set and comes back out whole: no gem is made or
  // lost on the way.
  c.loadBagData();
  const auto stacks = c.bagData;
  for (size_t k = 0; k < stacks.size() && k < kMaxTrades; ++k) {
    const std::string& type = stacks[k].type;
    const core::ArcherData* hero = save.profile().hero("Archer_1");
    if (!hero) break;
    const size_t held = hero->gem.size();
    const int64_t gems = allGems(save.profile());
    c.switchGem("Archer_1", type, kPutIn);
    fuzz::expect(allGems(save.profile()) == gems, "a set put in is taken from the bag");
    const core::ArcherData* after = save.profile().hero("Archer_1");
    if (!after || after->gem.size() != held + kSetSize) continue;  // refused, e.g. no free slot
    c.switchGem("Archer_1", type, kSetSize);
    const core::ArcherData* back = save.profile().hero("Archer_1");
    fuzz::expect(back && back->gem.size() == held, "a set taken out leaves the hero as it was");
    fuzz::expect(allGems(save.profile()) == gems, "a set put in and taken out again is whole");
  }

  if (!readable)
    fuzz::expect(game.store->getText("GemBag") == input, "a damaged bag is kept as stored");
  fuzz::expect(core::readProfile(*game.store) == save.profile(),
               "the store reads back as the profile in memory");
  return 0;
}
