// The typical player's economy: what the campaign pays and what the player buys with it.
#include "tools/leveldata/typical_player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/static_var.h"
#include "heroes/archer_data.h"

namespace leveldata {

namespace {

// What a level pays beyond one clean win: the gold collected in lost tries and in replays for
// stars (half a level's drops), and the double-gold video watched after half the battles.
constexpr double kTriesPerWin = 1.5;
constexpr double kVideoFactor = 1.5;
// Daily rewards over a week: 1000 + 5000 gold and two chests whose gold prizes are worth
// 0.3 * 9000 and 0.3 * 40000 on average; about 2950 gold a day, spread over ten levels a day.
constexpr double kDailyGoldPerLevel = (1000.0 + 5000.0 + 0.3 * 9000.0 + 0.3 * 40000.0) / 7 / 10;
constexpr long long kStarterGold = 1000;
// Paid once the first-play tutorial, which spans the two scripted levels, is done.
constexpr long long kTutorialReward = 5000;
constexpr int kTutorialLastLevel = 1;
constexpr int kMaxHeroLevel = 10;
constexpr int kMaxTier = 3;
// A tier is offered from hero level 5 (tier 2) and 10 (tier 3).
constexpr int kTierLevel[] = {0, 5, 10};
// The longest a typical player saves for one purchase, in levels of pay.
constexpr double kSavingLevels = 15;

long long goldPart(std::string_view cost) {
  return std::atoll(std::string(cost.substr(0, cost.find('_'))).c_str());
}

}  // namespace

int gemLevelBy(int level) {
  // Chest gems come at level 1; crafting three into one takes gems and gold a player has in
  // quantity only in the middle of the campaign.
  return level < 100 ? 1 : level < 200 ? 2 : 3;
}

TypicalPlayer::TypicalPlayer() {
  const auto roster = nlohmann::json::parse(core::StaticVar::archerInforDefault);
  for (const auto& h : roster) {
    Hero hero{h.at("ID").get<std::string>(), h.at("HP").get<int>(), h.at("Damage").get<int>(),
              goldPart(h.at("Cost").get<std::string>())};
    // Diamond heroes are out of the model: 500 diamonds take most of the campaign to gather.
    if (hero.price > 0 || shop_.empty()) shop_.push_back(hero);
  }
  shop_[0].owned = true;  // the first hero comes with the game
  for (const auto& row : nlohmann::json::parse(core::StaticVar::levelUpgradeHero))
    levelUpCost_.push_back(row.at("Gold").get<long long>());
  for (int c : core::StaticVar::tierCost) tierCost_.push_back(c);
  gold_ = earned_ = kStarterGold;
  chooseStrongest(0);
}

double TypicalPlayer::power(const Hero& h, int level, int tier, int campaignLevel) const {
  // Damage and health both shorten a fight's odds; elements freeze, root, slow and heal.
  const double skill = 0.05 * gemLevelBy(campaignLevel) * tier;
  return double(heroes::statAtLevel(h.dmg, level)) * heroes::statAtLevel(h.hp, level) * (1 + skill);
}

void TypicalPlayer::chooseStrongest(int campaignLevel) {
  const Hero* best = nullptr;
  for (const Hero& h : shop_)
    if (h.owned && (!best || power(h, h.level, h.tier, campaignLevel) >
                                 power(*best, best->level, best->tier, campaignLevel)))
      best = &h;
  hero_.id = best->id;
  hero_.level = best->level;
  hero_.tier = best->tier;
  hero_.dmg = heroes::statAtLevel(best->dmg, best->level);
  hero_.hp = heroes::statAtLevel(best->hp, best->level);
  hero_.skill = 0.05 * gemLevelBy(campaignLevel) * best->tier;
}

void TypicalPlayer::finishLevel(int level, double dropped) {
  double pay = dropped * kTriesPerWin * kVideoFactor + kDailyGoldPerLevel;
  lastPay_ = pay;
  pay += carry_;
  if (level == kTutorialLastLevel) pay += kTutorialReward;
  const long long coins = static_cast<long long>(std::floor(pay));
  carry_ = pay - double(coins);
  gold_ += coins;
  earned_ += coins;
  spend(level + 1);
}

void TypicalPlayer::spend(int campaignLevel) {
  // The player fights with the strongest hero owned and saves for whatever adds the most
  // strength per coin, looking ahead along level-ups (a new hero is worth its price only with
  // the levels that follow), but never for something a page of levels cannot pay for.
  const double reach = double(gold_) + kSavingLevels * lastPay_;
  for (;;) {
    double strongest = 0;
    for (const Hero& h : shop_)
      if (h.owned) strongest = std::max(strongest, power(h, h.level, h.tier, campaignLevel));
    const double now = std::log(strongest);

    double bestRatio = 0;
    Hero* bestHero = nullptr;
    int bestStep = 0;  // 1 level up, 2 tier up, 3 buy
    long long bestCost = 0;
    auto consider = [&](Hero& h, double p, long long bundle, int step, long long stepCost) {
      const double gain = std::log(std::max(p, strongest)) - now;
      if (gain <= 0 || stepCost > reach) return;
      if (gain / double(bundle) > bestRatio) {
        bestRatio = gain / double(bundle);
        bestHero = &h;
        bestStep = step;
        bestCost = stepCost;
      }
    };

    for (Hero& h : shop_) {
      const int from = h.owned ? h.level : 1;
      long long bundle = h.owned ? 0 : h.price;
      for (int to = from; to <= kMaxHeroLevel; ++to) {
        if (to > from) bundle += levelUpCost_[size_t(to - 2)];
        if (bundle == 0) continue;
        const long long step = h.owned ? levelUpCost_[size_t(h.level - 1)] : h.price;
        consider(h, power(h, to, h.owned ? h.tier : 1, campaignLevel), bundle, h.owned ? 1 : 3,
                 step);
      }
      if (h.owned && h.tier < kMaxTier && h.level >= kTierLevel[h.tier]) {
        const long long cost = tierCost_[size_t(h.tier)];
        consider(h, power(h, h.level, h.tier + 1, campaignLevel), cost, 2, cost);
      }
    }

    if (!bestHero || bestCost > gold_) break;
    gold_ -= bestCost;
    if (bestStep == 1) ++bestHero->level;
    if (bestStep == 2) ++bestHero->tier;
    if (bestStep == 3) bestHero->owned = true;
  }
  chooseStrongest(campaignLevel);
}

}  // namespace leveldata
