// The shop's operations on the player's profile: each is the whole change of one purchase
// (price, prize and mission counts together), made on the copy a ledger commit hands over, so
// it is kept whole or not at all.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/profile.h"

namespace game {

struct Offer {
  const char* name;
  int price;  // diamonds
  int gold;
  const char* refusal;
};
/// The diamond offers, in shop order.
std::span<const Offer> offers();

struct Chest {
  const char* name;
  bool gold;  // priced in gold, else in diamonds
  int price;
  const char* refusal;
};
/// The chests, in shop order ("Chest_1" to "Chest_4").
std::span<const Chest> chests();

/// A chest's prize, drawn before the chest is paid for: gold, or gems at a bag position.
struct ChestPrize {
  int kind = 0;       // 0 gold, 1 to 4 gems of level 1, 2, 3, 3
  int count = 0;      // gold, or gems
  int gemIndex = -1;  // bag position of the gems (StaticVar::gemID)
};
/// Draws a prize of chest `chest` (0 to 3) from the chest table; nullopt, logged, when the
/// table has no whole row for it.
std::optional<ChestPrize> drawChestPrize(size_t chest);
/// Prize `kind` of `count`: gold, or gems of the element drawn now at the kind's level.
ChestPrize chestPrize(int kind, int count);

/// The price of hero `id` in gold or diamonds; nullopt when the hero is not in the roster, its
/// price does not read or it is not sold for that currency.
std::optional<int> heroPrice(const core::Profile& p, std::string_view id, bool diamonds);

/// Buys hero `id`: the price taken, the hero owned and chosen, the purchase and the owned
/// heroes counted. False (logged when not for want of money) when it cannot be sold.
bool buyHero(core::Profile& p, std::string_view id, bool diamonds);
/// Offer `index`: its diamonds taken, its gold given.
bool buyOffer(core::Profile& p, size_t index);
/// Chest `index`: its price taken and `prize` given, the purchase and the chest counted.
bool buyChest(core::Profile& p, size_t index, const ChestPrize& prize);
/// Gives a chest's prize and counts the chest (no price: the daily chests).
bool giveChestPrize(core::Profile& p, const ChestPrize& prize);

}  // namespace game
