// The shop's purchases as changes of the profile copy of one ledger commit.
#include "game/shop_deals.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "core/ledger.h"
#include "core/static_var.h"
#include "engine/log.h"
#include "game/mission_events.h"

namespace game {

namespace {

// Both offers give 1000 gold for a diamond: 20 buy 20000, 50 buy 50000.
constexpr Offer kOffers[] = {
    {"BuyRubySale_1", 20, 20000, "You enough 20 ruby !!!"},
    {"BuyRubySale_2", 50, 50000, "You enough 50 ruby !!!"},
};

// The position is also the row drawChestPrize reads in the chest table, so the two orders have to
// match.
constexpr Chest kChests[] = {
    {"Chest_1", true, 10000, "You enough 10000 gold !!!"},
    {"Chest_2", false, 50, "You enough 50 ruby !!!"},
    {"Chest_3", false, 100, "You enough 100 ruby !!!"},
    {"Chest_4", false, 300, "You enough 300 ruby !!!"},
};

// Prize kinds in a chest row: 0 for gold and 1 to 4 for gems.
constexpr int kPrizes = 5;

void logShop(const std::string& message) {
  engine::logError("SHOP", message);
}

/// A price part: a whole number of at least 0; nullopt for anything else.
std::optional<int> pricePart(std::string_view part) {
  // from_chars skips no spaces and stops at the first character that is no digit, so "12a" leaves
  // `ptr` short of `end` and is refused. A number too large for int sets `ec`.
  int value = 0;
  const char* end = part.data() + part.size();
  const auto [ptr, ec] = std::from_chars(part.data(), end, value);
  if (part.empty() || ec != std::errc() || ptr != end || value < 0) return std::nullopt;
  return value;
}

}  // namespace

std::span<const Offer> offers() {
  return kOffers;
}

std::span<const Chest> chests() {
  return kChests;
}

// A kind outside 1 to 4 keeps bag position -1 and draws no element.
ChestPrize chestPrize(int kind, int count) {
  ChestPrize prize{kind, count, -1};
  if (kind < 1 || kind > 4) return prize;
  const int element = core::StaticVar::randomNumber(core::StaticVar::skillPercent, 80);
  const int level = kind == 1 ? 0 : kind == 2 ? 1 : 2;
  // Each element takes three neighbouring positions, one per level: element 2 with kind 3 gives 2
  // * 3 + 2 = 8. Kind 4 lands on the same position as kind 3 and can differ only in its count.
  prize.gemIndex = element * 3 + level;
  return prize;
}

std::optional<ChestPrize> drawChestPrize(size_t chest) {
  // With exceptions turned off, text that does not parse gives a discarded value, which fails the
  // is_array test below and ends in the same log line as a missing row.
  const auto table = nlohmann::json::parse(core::StaticVar::chestRandom, nullptr, false);
  std::vector<int> weights, counts;
  if (table.is_array() && chest < table.size() && table[chest].is_object()) {
    const auto& row = table[chest];
    for (int n = 0; n < kPrizes; ++n) {
      const std::string w = "Gem" + std::to_string(n), c = "CountGem" + std::to_string(n);
      // Stopping at the first bad pair leaves fewer than kPrizes weights, which refuses the whole
      // row; a shortened one would shift the odds.
      if (!row.contains(w) || !row[w].is_number_integer() || !row.contains(c) ||
          !row[c].is_number_integer())
        break;
      weights.push_back(row[w].get<int>());
      counts.push_back(row[c].get<int>());
    }
  }
  if (weights.size() != kPrizes) {
    logShop("the chest table has no whole row for chest " + std::to_string(chest + 1));
    return std::nullopt;
  }
  // The drawn index is the prize kind and also picks its amount: kind 2 comes with "CountGem2".
  const int kind = core::StaticVar::randomNumber(weights, 100);
  return chestPrize(kind, counts[static_cast<size_t>(kind)]);
}

namespace {
// The stored cost is "gold_diamonds": "5000_30" reads as 5000 gold or 30 diamonds. Without a "_"
// the whole text is the gold part and the diamond part is empty, which does not read as a price.
// `logged` only decides whether a refusal is written to the log.
std::optional<int> priceOf(const core::Profile& p, std::string_view id, bool diamonds,
                           bool logged) {
  // Hides the function of the same name, so the messages below obey `logged`.
  const auto logShop = [logged](const std::string& m) {
    if (logged) engine::logError("SHOP", m);
  };
  const core::ArcherData* record = p.hero(id);
  if (!record) {
    logShop(std::string(id) + " is not in the roster; not sold");
    return std::nullopt;
  }
  const std::string& cost = record->cost;
  const size_t cut = cost.find('_');
  const std::string_view part =
      diamonds
          ? (cut == std::string::npos ? std::string_view() : std::string_view(cost).substr(cut + 1))
          : std::string_view(cost).substr(0, cut);
  const auto price = pricePart(part);
  if (!price) {
    logShop(std::string(id) + " has the price \"" + cost + "\", which does not read; not sold");
    return std::nullopt;
  }
  // A "0" part means the hero is not sold for that currency, not that it is free.
  if (*price == 0) {
    logShop(std::string(id) + " is not sold for " + (diamonds ? "diamonds" : "gold"));
    return std::nullopt;
  }
  return price;
}
}  // namespace

// Quiet, so asking for a price in a currency the hero is not sold for leaves no error in the log.
std::optional<int> heroPrice(const core::Profile& p, std::string_view id, bool diamonds) {
  return priceOf(p, id, diamonds, false);
}

bool buyHero(core::Profile& p, std::string_view id, bool diamonds) {
  // What is owned is appended to, so it has to be a clean list of roster ids.
  for (const std::string& o : p.characterOwn)
    if (!p.hero(o)) {
      logShop("\"CharacterOwn\" holds \"" + o + "\", not a hero; no hero is sold");
      return false;
    }
  if (p.owns(id)) {
    logShop(std::string(id) + " is owned already");
    return false;
  }
  // The last check before money moves; once the spending below succeeds, nothing further can
  // refuse the purchase.
  const auto price = priceOf(p, id, diamonds, true);
  if (!price) return false;
  if (!core::spend(p, diamonds ? core::Currency::Diamond : core::Currency::Gold, *price))
    return false;
  p.characterOwn.emplace_back(id);
  p.characterChoose = std::string(id);
  missions::count(p, diamonds ? missions::Event::PurchaseDiamonds : missions::Event::PurchaseGold);
  // Passes the total, not a step of one, so it has to follow the append: a player with two heroes
  // who buys a third reports 3.
  missions::count(p, missions::Event::HeroesOwned, static_cast<int>(p.characterOwn.size()));
  return true;
}

bool buyOffer(core::Profile& p, size_t index) {
  if (index >= std::size(kOffers)) return false;
  const Offer& offer = kOffers[index];
  if (!core::spend(p, core::Currency::Diamond, offer.price)) return false;
  core::earn(p, core::Currency::Gold, offer.gold);
  missions::count(p, missions::Event::PurchaseDiamonds);
  return true;
}

// The chest is counted only once its prize has been given. The kind is tested before addGems, so a
// prize of unknown kind never touches the bag.
bool giveChestPrize(core::Profile& p, const ChestPrize& prize) {
  if (prize.count < 0) return false;
  if (prize.kind == 0) {
    core::earn(p, core::Currency::Gold, prize.count);
  } else if (prize.kind < 1 || prize.kind > 4 || !core::addGems(p, prize.gemIndex, prize.count)) {
    logShop("chest prize " + std::to_string(prize.kind) + " of bag entry " +
            std::to_string(prize.gemIndex) + " cannot be given");
    return false;
  }
  missions::count(p, missions::Event::ChestOpened);
  return true;
}

bool buyChest(core::Profile& p, size_t index, const ChestPrize& prize) {
  if (index >= std::size(kChests)) return false;
  const Chest& chest = kChests[index];
  if (!core::spend(p, chest.gold ? core::Currency::Gold : core::Currency::Diamond, chest.price))
    return false;
  // The price has already left `p` here, so on false the caller must discard this copy, or the
  // player would pay for nothing.
  if (!giveChestPrize(p, prize)) return false;
  // A bought chest counts twice, as opened in giveChestPrize and as a purchase here; a daily chest
  // counts only as opened.
  missions::count(p,
                  chest.gold ? missions::Event::PurchaseGold : missions::Event::PurchaseDiamonds);
  return true;
}

}  // namespace game
