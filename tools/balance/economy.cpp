// The economy model: what a player has earned before each campaign level and the hero that buys.
//
// How a player earns
// ------------------
// * The game starts with 1000 gold and the first hero. Finishing the scripted tutorial (levels 0
//   and 1) pays 5000 gold.
// * A level pays the gold its enemies drop. The drops are the expected value of the map table:
//   waves times the weighted mix of each wave, each enemy at its kind's drop. Lost tries and
//   replays for stars pay drops too: 1.5 levels' worth per level won. Half the wins are doubled
//   by the reward video, so a level pays 1.5 x 1.5 = 2.25 times its drops.
// * Daily rewards come in a week of seven: 1000 gold, 20 diamonds, 5000 gold, 20 diamonds, the
//   first chest, 50 diamonds, the second chest. The first chest gives 9000 gold three times in
//   ten, the second 40000 three times in ten; the rest are gems, which the model leaves out of
//   the hero's strength. So a week is worth 6000 + 2700 + 12000 = 20700 gold and 90 diamonds.
// * A player wins ten levels a day, so each level carries a tenth of a day's rewards.
//
// How a player spends
// -------------------
// * Strength is damage times health (both grow 1.3 times a level), and each tier beyond the first
//   adds a tenth for its skill slot.
// * Before each level the player looks at every bundle that the purse and the next 15 levels'
//   pay can buy: a hero bought with gold or diamonds, or an owned hero, taken up any number of
//   levels (up to 10), or one tier (a tier is a gold price by the current tier, up to the hero's
//   top tier). The bundle with the most gain in log strength per coin (diamonds count as 100
//   gold) is chosen: bought whole if the purse holds it, else its first step if the purse holds
//   that, else the player saves for it. The look is taken again after each purchase. The player
//   fights with the strongest hero owned.
// * Looking at whole bundles, not single steps, lets a new hero win over one more level of an old
//   one when its price pays back within the levels it is then taken up.
//
// What it does not model: gems set in slots, items, the bird hunt's gold, shop purchases for
// money. They make the real player stronger, so the modelled hero is a floor, not an average.
#include "tools/balance/economy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include <nlohmann/json.hpp>

#include "campaign/level_data.h"
#include "core/static_var.h"
#include "engine/log.h"
#include "core/archer_data.h"

namespace balance {

namespace {

constexpr int kTutorialLastLevel = 1;
constexpr double kWeekGold = 1000 + 5000 + 0.3 * 9000 + 0.3 * 40000;
constexpr double kWeekDiamonds = 20 + 20 + 50;
constexpr double kGoldPerDiamond = 100;
constexpr size_t kEnemyKinds = campaign::kEnemyKindCount;

long long costPart(const std::string& cost, bool diamonds) {
  const size_t cut = cost.find('_');
  if (!diamonds) return std::atoll(cost.substr(0, cut).c_str());
  return cut == std::string::npos ? 0 : std::atoll(cost.substr(cut + 1).c_str());
}

struct Owned {
  bool owned = false;
  int level = 1;
  int tier = 1;
};

// A purchase looked at as a whole (a hero and the levels after it), and the step that starts it.
struct Bundle {
  size_t hero = 0;
  int level = 1;
  int tier = 1;
  long long gold = 0;
  long long diamonds = 0;
  int firstLevel = 1;
  int firstTier = 1;
  long long firstGold = 0;
  long long firstDiamonds = 0;
  double ratio = 0;
};

}  // namespace

Tables Tables::builtIn() {
  Tables t;
  for (const auto& h : nlohmann::json::parse(core::StaticVar::archerInforDefault)) {
    ShopHero s;
    s.id = h.at("ID").get<std::string>();
    s.hp = h.at("HP").get<int>();
    s.dmg = h.at("Damage").get<int>();
    const std::string cost = h.at("Cost").get<std::string>();
    s.gold = costPart(cost, false);
    s.diamonds = costPart(cost, true);
    core::ArcherData d;
    d.maxSlotGem = h.at("SlotGem").get<int>();
    s.maxTier = d.highestTier();
    t.roster.push_back(s);
  }
  for (const auto& row : nlohmann::json::parse(core::StaticVar::levelUpgradeHero))
    t.levelUp.push_back(row.at("Gold").get<long long>());
  for (int c : core::StaticVar::tierCost) t.tierUp.push_back(c);
  t.goldEnemy = core::StaticVar::goldEnemy;
  return t;
}

double heroPower(int hp, int dmg, int tier) {
  return double(hp) * double(dmg) * (1 + 0.1 * (tier - 1));
}

HeroPick pick(const ShopHero& h, int level, int tier) {
  HeroPick p{h.id, level, tier, core::statAtLevel(h.hp, level), core::statAtLevel(h.dmg, level),
             0};
  p.power = heroPower(p.hp, p.dmg, tier);
  return p;
}

HeroPick maxedHero(const Tables& t) {
  HeroPick best;
  for (const ShopHero& h : t.roster) {
    const HeroPick p = pick(h, kMaxHeroLevel, h.maxTier);
    if (p.power > best.power) best = p;
  }
  return best;
}

std::vector<std::vector<double>> levelEnemies(const std::string& mapdataJson) {
  std::vector<std::vector<double>> out;
  const auto levels = nlohmann::json::parse(mapdataJson, nullptr, false);
  if (!levels.is_array()) {
    engine::logError("BALANCE", "the map table is not a JSON array; no level enemies");
    return out;
  }
  for (const auto& level : levels) {
    std::vector<double> perWave(kEnemyKinds, 0.0);
    double weights = 0;
    int waves = 0;
    if (level.is_object()) {
      waves = level.value("Wave", 0);
      for (const auto& [key, value] : level.items()) {
        if (!value.is_number() || key == "Wave" || key == "MinTime" || key == "MaxTime") continue;
        std::istringstream counts(key);
        int n = 0;
        for (size_t kind = 0; counts >> n; ++kind)
          if (kind < perWave.size()) perWave[kind] += value.get<double>() * n;
        weights += value.get<double>();
      }
    }
    if (waves <= 0 || weights <= 0) {
      engine::logError("BALANCE", "level " + std::to_string(out.size()) +
                                      " has no waves or no wave mix; it has no enemies");
      out.emplace_back(kEnemyKinds, 0.0);
      continue;
    }
    for (double& n : perWave) n *= waves / weights;
    out.push_back(perWave);
  }
  return out;
}

std::vector<double> levelDrops(const std::string& mapdataJson, const std::vector<int>& goldEnemy) {
  std::vector<double> drops;
  for (const auto& enemies : levelEnemies(mapdataJson)) {
    double gold = 0;
    for (size_t kind = 0; kind < enemies.size() && kind < goldEnemy.size(); ++kind)
      gold += enemies[kind] * goldEnemy[kind];
    drops.push_back(gold);
  }
  return drops;
}

std::vector<double> enemyPower(const std::string& mapdataJson, const std::string& enemyDataJson) {
  const auto enemies = levelEnemies(mapdataJson);
  const auto table = nlohmann::json::parse(enemyDataJson, nullptr, false);
  if (!table.is_array())
    engine::logError("BALANCE", "the enemy table is not a JSON array; every level counts 0");
  std::vector<double> out;
  for (size_t level = 0; level < enemies.size(); ++level) {
    double power = 0;
    const bool known = table.is_array() && level < table.size() && table[level].is_object();
    if (table.is_array() && !known)
      engine::logError("BALANCE",
                       "the enemy table has no level " + std::to_string(level) + "; it counts 0");
    for (size_t kind = 0; known && kind < kEnemyKinds; ++kind) {
      const std::string& word = campaign::enemyKindWords()[kind];
      const auto& row = table[level];
      const auto hp = row.find("HP" + word);
      const auto dmg = row.find("DMG" + word);
      if (hp == row.end() || dmg == row.end() || !hp->is_number() || !dmg->is_number()) {
        engine::logError("BALANCE", "level " + std::to_string(level) + " lacks HP or DMG of " +
                                        word + "; the kind counts 0");
        continue;
      }
      power += enemies[level][kind] * hp->get<double>() * dmg->get<double>();
    }
    out.push_back(power);
  }
  return out;
}

std::vector<LevelEconomy> modelCampaign(const std::vector<double>& drops, const Tables& t,
                                        const Assumptions& a) {
  std::vector<LevelEconomy> out;
  if (t.roster.empty()) {
    engine::logError("BALANCE", "the roster is empty; no campaign to model");
    return out;
  }
  std::vector<Owned> owned(t.roster.size());
  owned[0].owned = true;
  double gold = double(a.starterGold);
  double diamonds = 0;
  double goldEarned = gold;
  double diamondsEarned = 0;

  auto strongest = [&] {
    HeroPick best;
    for (size_t i = 0; i < t.roster.size(); ++i)
      if (owned[i].owned) {
        const HeroPick p = pick(t.roster[i], owned[i].level, owned[i].tier);
        if (p.power > best.power) best = p;
      }
    return best;
  };

  double reachGold = 0;  // what a page of levels will have paid, beyond the purse
  double reachDiamonds = 0;
  auto spend = [&] {
    for (;;) {
      const double now = std::log(strongest().power);
      Bundle best;
      auto consider = [&](const Bundle& b) {
        if (double(b.gold) > gold + reachGold || double(b.diamonds) > diamonds + reachDiamonds)
          return;
        const double price = double(b.gold) + kGoldPerDiamond * double(b.diamonds);
        const double p = pick(t.roster[b.hero], b.level, b.tier).power;
        const double gain = std::log(p) - now;
        if (gain <= 0 || price <= 0) return;
        if (gain / price > best.ratio) {
          best = b;
          best.ratio = gain / price;
        }
      };
      for (size_t i = 0; i < t.roster.size(); ++i) {
        const ShopHero& h = t.roster[i];
        const Owned& o = owned[i];
        Bundle b;
        b.hero = i;
        b.level = b.firstLevel = o.owned ? o.level : 1;
        b.tier = b.firstTier = o.owned ? o.tier : 1;
        b.gold = b.firstGold = o.owned ? 0 : h.gold;
        b.diamonds = b.firstDiamonds = o.owned ? 0 : h.diamonds;
        for (;;) {
          consider(b);
          const size_t step = size_t(b.level - 1);
          if (b.level >= kMaxHeroLevel || step >= t.levelUp.size()) break;
          b.gold += t.levelUp[step];
          ++b.level;
          if (o.owned && b.level == o.level + 1) {
            b.firstLevel = b.level;
            b.firstGold = b.gold;
          }
        }
        if (o.owned && o.tier < h.maxTier && size_t(o.tier) < t.tierUp.size()) {
          const long long price = t.tierUp[size_t(o.tier)];
          consider({i, o.level, o.tier + 1, price, 0, o.level, o.tier + 1, price, 0, 0});
        }
      }
      if (best.ratio <= 0) return;
      // The whole bundle if the purse holds it, else its first step, else save for it.
      if (double(best.gold) <= gold && double(best.diamonds) <= diamonds) {
        gold -= double(best.gold);
        diamonds -= double(best.diamonds);
        owned[best.hero] = {true, best.level, best.tier};
      } else if (double(best.firstGold) <= gold && double(best.firstDiamonds) <= diamonds &&
                 best.firstGold + best.firstDiamonds > 0) {
        gold -= double(best.firstGold);
        diamonds -= double(best.firstDiamonds);
        owned[best.hero] = {true, best.firstLevel, best.firstTier};
      } else {
        return;
      }
    }
  };

  const double dailyGold = kWeekGold / 7 / a.levelsPerDay;
  const double dailyDiamonds = kWeekDiamonds / 7 / a.levelsPerDay;
  for (size_t level = 0; level < drops.size(); ++level) {
    const double pay = drops[level] * a.triesPerWin * (1 + a.videoShare) + dailyGold;
    reachGold = a.savingLevels * pay;
    reachDiamonds = a.savingLevels * dailyDiamonds;
    spend();
    // Whole coins only: what a player can spend is what the counter shows.
    out.push_back({int(level), (long long)std::floor(goldEarned),
                   (long long)std::floor(diamondsEarned), (long long)std::floor(gold),
                   (long long)std::floor(diamonds), strongest()});
    const double paid = pay + (int(level) == kTutorialLastLevel ? double(a.tutorialGold) : 0);
    gold += paid;
    goldEarned += paid;
    diamonds += dailyDiamonds;
    diamondsEarned += dailyDiamonds;
  }
  return out;
}

}  // namespace balance
