// The hero and gem operations as changes of the player's profile: each edits the copy a ledger
// commit hands it and says whether the operation may go ahead (false: nothing of it is kept).
// Prices are read from the copy at the time of the press, so a screen opened earlier cannot make
// anyone pay twice or pay an old price.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/archer_data.h"
#include "core/profile.h"

namespace heroes {

inline constexpr int kMaxLevel = 10;
inline constexpr int kCraftPrice = 1000;
inline constexpr int kGemSet = 3;

/// Gold price of the level after `level`; nullopt (logged) when the table has no such row.
std::optional<int> levelPrice(int level);
/// Gold price of the tier after `tier`; nullopt (logged) when the table has no such entry.
std::optional<int> tierPrice(int tier);
/// One skill per set of three: the gems at positions 0, 3, 6, ... of the sorted list.
std::vector<std::string> skillsOf(const core::ArcherData& hero);
/// Position in the bag (as StaticVar::gemID) of gem `type`; -1 for no gem.
int gemIndex(std::string_view type);

/// Owned hero `id` one level up (at most kMaxLevel), paid in gold; counts HeroLevelUp.
bool levelUpHero(core::Profile& p, std::string_view id);
/// Owned hero `id` one tier up (at most its highestTier()), paid in gold; counts HeroTierUp.
bool tierUpHero(core::Profile& p, std::string_view id);
/// A set of three gems `gem` from the bag into a free set of owned hero `heroId`.
bool putGemsIn(core::Profile& p, std::string_view heroId, std::string_view gem);
/// A set of gems `gem` off owned hero `heroId`; `back` of its three return to the bag.
bool takeGemsOut(core::Profile& p, std::string_view heroId, std::string_view gem, int back);
/// Three gems at bag index `index` and kCraftPrice gold become one of the next level; counts
/// GemCrafted. Refused for the last level of an element and for anything short.
bool craftGem(core::Profile& p, int index);
/// The hero battles are fought with; false when it is chosen already.
bool chooseHero(core::Profile& p, std::string_view id);
/// On a new data `version`, the level-1 stats and prices of the stored heroes follow the
/// built-in table (by position); level, tier, gems and names stay. False when current already.
bool refreshHeroStats(core::Profile& p, std::string_view version);
/// `count` gems (at least 0) into the bag at index `index`; for other operations' rewards.
bool grantGems(core::Profile& p, int index, int count);

}  // namespace heroes
