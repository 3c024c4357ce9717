// Fuzz target: the ledger's books. The input's first nine lines are hand edits of the save
// ("Coin", "Diamond", "StarEarn", "LevelCampaign", "GemBag", "CharacterOwn", "CharacterSave",
// "LevelSave", "DailySave"): "i" and a number stores an integer, "f" a float, "t" the rest of the
// line as text, "-" removes the key, anything else leaves the first-run value. The bytes after
// them are operations, two a piece (which one, and its argument), committed through the ledger
// as the game commits them. After each: a refused operation changed nothing; a committed one
// moved the purse by exactly its price and prize; nothing is below zero; the save read again
// is the profile in memory.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "birdhunt/hunt_result.h"
#include "campaign/battle_result.h"
#include "core/ledger.h"
#include "core/profile.h"
#include "core/static_var.h"
#include "game/daily_deals.h"
#include "game/shop_deals.h"
#include "heroes/hero_deals.h"
#include "tests/fuzz/fuzz_game.h"

namespace {

// Top of the range for gold, diamonds and stars; balanced() expects a sum that reaches it to stop
// exactly here.
constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
// A fixed day, so the same input gives the same daily claim whatever the clock says.
constexpr const char* kToday = "05:03:2026";

// Cuts up to `count` lines off the front and hands back what follows them in `rest`. With a count
// of 9, "a\nb" gives two lines and an empty `rest`, so no operations run. The pieces are views
// into `text` and must not outlive the input bytes.
std::vector<std::string_view> lines(std::string_view text, size_t count, std::string_view& rest) {
  std::vector<std::string_view> out;
  while (out.size() < count) {
    const size_t cut = text.find('\n');
    out.push_back(text.substr(0, cut));
    if (cut == std::string_view::npos) {
      // The last piece had no newline and took all the remaining text, so `rest` must end up empty
      // or those bytes would be used twice.
      text = {};
      break;
    }
    text.remove_prefix(cut + 1);
  }
  rest = text;
  return out;
}

// Applies one hand edit straight to the store, past the ledger, so it shows in the profile only
// after a reload.
void edit(engine::SettingsStore& s, const std::string& key, std::string_view line) {
  if (line.empty()) return;
  const char how = line[0];
  line.remove_prefix(1);
  if (how == '-') {
    s.remove(key);
  } else if (how == 'i' || how == 'f') {
    // from_chars leaves `v` alone when there is no number or it overflows, so "i" or "ixyz" stores
    // 0.
    int64_t v = 0;
    std::from_chars(line.data(), line.data() + line.size(), v);
    // Dividing by 4 lets whole digits give fractions: "f10" stores 2.5.
    how == 'i' ? s.setInt(key, v) : s.setFloat(key, static_cast<double>(v) / 4);
  } else if (how == 't') {
    s.setText(key, line);
  }
}

// What an operation says it moves the purse by: gold, diamonds, stars.
struct Books {
  // Signed change in gold: a price is negative, a prize positive, and an operation with both holds
  // their sum.
  int64_t gold = 0;
  int64_t diamonds = 0;
  int64_t stars = 0;
};

const std::vector<std::string> kHeroes = {"Archer_1", "Archer_2",  "Archer_3",
                                          "Archer_8", "Archer_10", "Nobody"};

// One operation: its cause, its change, and what it declares it costs and gives, judged on the
// profile before it.
struct Operation {
  std::string cause;
  // The lambdas capture by value, because they run in commit() after operation() has returned and
  // its locals are gone.
  core::Ledger::Change change;
  Books books;
};

// Turns two input bytes into an operation. The expected books are worked out from `before`, ahead
// of the commit, so they can be compared with what the change then does. One `arg` feeds several
// choices through different remainders and bits.
Operation operation(const core::Profile& before, uint8_t which, uint8_t arg) {
  const std::string hero = kHeroes[arg % kHeroes.size()];
  switch (which % 12) {
    case 0: {
      const bool diamonds = arg & 1;
      const auto price = game::heroPrice(before, hero, diamonds);
      // A hero already owned, or with no price, is expected to cost nothing.
      const int64_t paid = price && !before.owns(hero) ? *price : 0;
      return {"buy hero", [=](core::Profile& p) { return game::buyHero(p, hero, diamonds); },
              diamonds ? Books{0, -paid, 0} : Books{-paid, 0, 0}};
    }
    case 1: {
      // The extra index, one past the last offer, tries an offer that does not exist; `real` keeps
      // the books from indexing there.
      const size_t i = arg % (game::offers().size() + 1);
      const bool real = i < game::offers().size();
      return {"buy offer", [=](core::Profile& p) { return game::buyOffer(p, i); },
              real ? Books{game::offers()[i].gold, -game::offers()[i].price, 0} : Books{}};
    }
    case 2: {
      const size_t i = arg % game::chests().size();
      // `arg` is at most 255, so the first value runs 0 to 3 and the second 1 to 9: 200 gives 3
      // and 3.
      const game::ChestPrize prize = game::chestPrize(arg / 64 % 5, 1 + arg % 9);
      const game::Chest& c = game::chests()[i];
      // The price comes off one currency only. A prize of kind 0 is gold, so a chest bought with
      // gold books the prize less the price.
      Books b{c.gold ? -c.price : 0, c.gold ? 0 : -c.price, 0};
      if (prize.kind == 0) b.gold += prize.count;
      return {"buy chest", [=](core::Profile& p) { return game::buyChest(p, i, prize); }, b};
    }
    case 3:
      return {"exchange stars",
              [](core::Profile& p) { return game::exchangeStars(p); },
              {0, game::kDiamondsPerExchange, -game::kStarsPerExchange}};
    case 4: {
      const core::ArcherData* h = before.hero(hero);
      // No price when the hero is missing or levelPrice gives none; the books then expect no gold
      // to move.
      const auto price = h ? heroes::levelPrice(h->level) : std::nullopt;
      return {"level up",
              [=](core::Profile& p) { return heroes::levelUpHero(p, hero); },
              {-price.value_or(0), 0, 0}};
    }
    case 5: {
      const core::ArcherData* h = before.hero(hero);
      const auto price = h ? heroes::tierPrice(h->rareLevel) : std::nullopt;
      return {"tier up",
              [=](core::Profile& p) { return heroes::tierUpHero(p, hero); },
              {-price.value_or(0), 0, 0}};
    }
    case 6: {
      // Runs from -1 to 24, so a position below the first is tried too.
      const int index = arg % 26 - 1;
      return {"craft",
              [=](core::Profile& p) { return heroes::craftGem(p, index); },
              {-heroes::kCraftPrice, 0, 0}};
    }
    case 7: {
      // The top bit of `arg` picks taking out or putting in; neither may move the purse, hence the
      // empty books.
      const std::string gem = core::StaticVar::gemID[arg % core::StaticVar::gemID.size()];
      if (arg & 0x80)
        return {
            "gems out", [=](core::Profile& p) { return heroes::takeGemsOut(p, hero, gem, 3); }, {}};
      return {"gems in", [=](core::Profile& p) { return heroes::putGemsIn(p, hero, gem); }, {}};
    }
    case 8: {
      const int level = arg % 40;
      const int stars = 1 + arg % 3;
      const int gold = arg * 7;
      // Only stars above the level's earlier result count: 3 over a stored 1 gains 2, while 2 over
      // a stored 3 gains 0.
      const int64_t gained = std::max(0, stars - before.levelSave.star(level));
      // With an unreadable star record, or a level it does not hold, the win still pays gold but
      // no stars are expected.
      const bool kept = !before.unreadable.count("LevelSave") && before.levelSave.holds(level);
      return {"win",
              [=](core::Profile& p) {
                // The gems are given only after recordWin succeeds; the comma drops their result,
                // so they cannot refuse the win.
                return campaign::recordWin(p, level, stars, gold) &&
                       (campaign::giveFirstGems(p, level), true);
              },
              {gold, 0, kept ? gained : 0}};
    }
    case 9: {
      const int gold = arg * 3;
      if (arg & 1)
        return {
            "hunt", [=](core::Profile& p) { return birdhunt::recordHunt(p, gold); }, {gold, 0, 0}};
      return {"loss",
              [=](core::Profile& p) { return campaign::recordLoss(p, arg % 30, gold); },
              {gold, 0, 0}};
    }
    case 10: {
      // Works on a copy, since `before` must stay untouched for the comparison after the commit.
      core::Profile probe = before;  // the claim moves the record on to today first
      game::moveDailyOn(probe, kToday);
      const game::DayReward& r = game::dayReward(probe.daily.index);
      const std::optional<game::ChestPrize> chest =
          r.chest() ? std::optional(game::chestPrize(arg % 5, 1 + arg % 4)) : std::nullopt;
      using Kind = game::DayReward::Kind;
      // A reward that is neither gold nor diamonds books nothing here; a chest's gold is added
      // below.
      Books b{r.kind == Kind::Gold ? r.count : 0, r.kind == Kind::Diamonds ? r.count : 0, 0};
      if (chest && chest->kind == 0) b.gold += chest->count;
      return {"claim daily",
              [=](core::Profile& p) {
                // The same move as on the probe, so the claim uses the day index the books were
                // worked out for.
                game::moveDailyOn(p, kToday);
                return game::claimDaily(p, kToday, p.daily.index, chest);
              },
              b};
    }
    default:
      return {"video",
              [](core::Profile& p) { return game::videoReward(p); },
              {0, game::kVideoDiamonds, 0}};
  }
}

// The purse moved by `books` from `a` to `b`, unless it ran into the top of the range.
bool balanced(int64_t before, int64_t after, int64_t moved) {
  // Summed in 64 bits, so passing the 32-bit top does not wrap: 2147483600 plus 100 must leave
  // 2147483647.
  const int64_t expected = before + moved;
  if (expected >= kMost) return after == kMost;
  return after == expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view ops;
  const auto edits = lines(fuzz::asText(data, size), 9, ops);
  fuzz::FuzzGame game;
  engine::SettingsStore& store = *game.store;
  const char* keys[] = {"Coin",         "Diamond",       "StarEarn",  "LevelCampaign", "GemBag",
                        "CharacterOwn", "CharacterSave", "LevelSave", "DailySave"};
  // Edits pair with keys by position, so the order of `keys` is the input format. lines() returns
  // at most nine, which keeps the index in range.
  for (size_t i = 0; i < edits.size(); ++i) edit(store, keys[i], edits[i]);
  core::Ledger& ledger = *game.save().ledger();
  // Brings the edits into the profile before the first operation is judged against it.
  ledger.reload();

  // Runs at most 32 operations; an odd last byte has no argument and is dropped.
  for (size_t k = 0; k + 1 < ops.size() && k < 64; k += 2) {
    // A copy, because the commit below changes the ledger's own profile.
    const core::Profile before = ledger.profile();
    const Operation op =
        operation(before, static_cast<uint8_t>(ops[k]), static_cast<uint8_t>(ops[k + 1]));
    const bool committed = ledger.commit(op.cause, op.change);
    const core::Profile& after = ledger.profile();
    if (!committed) {
      fuzz::expect(after == before, "a refused operation leaves the profile as it was");
    } else if (after != before) {
      // Checked only when the profile changed, so a commit that altered nothing is not held to its
      // declared price.
      fuzz::expect(balanced(before.coin, after.coin, op.books.gold),
                   "the gold moved by exactly the price and prize");
      fuzz::expect(balanced(before.diamond, after.diamond, op.books.diamonds),
                   "the diamonds moved by exactly the price and prize");
      fuzz::expect(balanced(before.starEarn, after.starEarn, op.books.stars),
                   "the stars moved by exactly what was won or exchanged");
    }
    fuzz::expect(after.coin >= 0 && after.diamond >= 0 && after.starEarn >= 0,
                 "nothing below zero");
    fuzz::expect(after.levelCampaign >= 0 && after.levelCampaign <= 300,
                 "no level opens past the map");
    for (const auto& h : after.heroes)
      fuzz::expect(h.level >= 0 && h.level <= 30 && h.rareLevel >= 0 && h.rareLevel <= 3,
                   "hero levels and tiers within their tables");
    for (int level = 0; level < 300; ++level)
      fuzz::expect(after.levelSave.star(level) >= 0 && after.levelSave.star(level) <= 3,
                   "a level holds 0 to 3 stars");
    for (const auto& g : after.gemBag) fuzz::expect(g.amount >= 0, "no stack below zero");
    for (const auto& [key, v] : after.marks) fuzz::expect(v >= 0, "no count below zero");
    // An edited save may already hold stars on a locked level; those pass as long as the operation
    // left them unchanged.
    for (int level = 0; level < 300; ++level)
      fuzz::expect(after.levelSave.star(level) == 0 || level <= after.levelCampaign ||
                       before.levelSave.star(level) == after.levelSave.star(level),
                   "no level wins stars while locked");
    // Runs after refused operations too, so store and memory are compared at every step.
    fuzz::expect(core::readProfile(store) == after, "the save read again is the profile");
  }
  return 0;
}
