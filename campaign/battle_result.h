// What a campaign battle leaves in the player's profile: each function is the change of one
// commit, made on the copy the ledger hands it, so a result lands whole or not at all.
#pragma once

#include <string>
#include <vector>

#include "core/profile.h"
#include "game/reward_rules.h"

namespace campaign {

/// The campaign's levels, 0 to 299.
inline constexpr int kCampaignLevels = 300;
/// The gems the first battle gives, won or lost: bag position and amount.
inline constexpr int kFirstGemIndex = 3;
inline constexpr int kFirstGemAmount = 6;
/// The reward for finishing the first-play tutorial, paid at the next battle's end.
inline constexpr int kTutorialGold = 5000;
inline constexpr int kTutorialDiamonds = 10;

/// A won battle: the gold, the level's stars when higher than its record (StarEarn grows by
/// the difference), the next level opened, and the win's mission events. An unreadable star
/// record is left as stored and the rest still lands. False for a level not on the map.
bool recordWin(core::Profile& p, int level, int stars, int gold, bool fullHealth = false);
/// A lost battle: the gold and the battle's mission event.
bool recordLoss(core::Profile& p, int level, int gold);
/// The first battle's gems, once: true when this change gives them.
bool giveFirstGems(core::Profile& p, int level);
/// The tutorial-finish reward, once, after the tutorial is finished: true when this change
/// pays it.
bool payTutorialReward(core::Profile& p);
/// The shield notices shown this battle are not shown again.
void markNotices(core::Profile& p, const std::vector<std::string>& notices);
/// The rewarded video's doubling of a battle's gold: the rule every mode's result follows.
using game::doubleGold;
/// The first play of level 0 or 1 teaches the game: the mark that it has been played; true
/// when this change sets it.
bool markTutorialLevel(core::Profile& p, int level);

/// The mark markTutorialLevel sets for `level`; null for a level that teaches nothing.
const char* tutorialLevelMark(int level);

}  // namespace campaign
