// The player's economy through the campaign: what each level, day and chest pays, and the
// hero that buys. The reasoning is written out at the top of economy.cpp.
#pragma once

#include <string>
#include <vector>

namespace balance {

/// How a player plays between battles; every figure is a guess a designer may change.
struct Assumptions {
  double levelsPerDay = 10;  // campaign levels won per day of play
  double triesPerWin = 1.5;  // lost tries and star replays, each paying part of the drops
  double videoShare = 0.5;   // wins where the double-gold video is watched
  long long starterGold = 1000;
  long long tutorialGold = 5000;  // paid once the two scripted levels are done
  double savingLevels = 15;       // the longest a player saves for one purchase, in levels' pay
};

/// One hero of the roster as the shop sells it.
struct ShopHero {
  std::string id;
  int hp = 0;   // at level 1
  int dmg = 0;  // at level 1
  long long gold = 0;
  long long diamonds = 0;
  int maxTier = 1;
};

/// The hero a player fights a level with.
struct HeroPick {
  std::string id;
  int level = 1;
  int tier = 1;
  int hp = 0;
  int dmg = 0;
  double power = 0;  // damage times health, raised by tiers
};

struct LevelEconomy {
  int level = 0;
  long long goldEarned = 0;  // everything so far, spent or not
  long long diamondsEarned = 0;
  long long goldLeft = 0;
  long long diamondsLeft = 0;
  HeroPick hero;  // what the player brings to this level
};

inline constexpr int kMaxHeroLevel = 10;

/// The built-in roster, level-up and tier prices.
struct Tables {
  std::vector<ShopHero> roster;    // roster order; the first comes with the game
  std::vector<long long> levelUp;  // gold from level i + 1 to i + 2
  std::vector<long long> tierUp;   // gold from tier t to t + 1, by t
  std::vector<int> goldEnemy;      // drop by enemy kind
  static Tables builtIn();
};

/// Strength as the model ranks heroes: damage times health, each tier beyond the first adds
/// a tenth (its skill slot and element).
double heroPower(int hp, int dmg, int tier);
HeroPick pick(const ShopHero& h, int level, int tier);
/// The strongest hero the roster can give: every hero at its top level and tier.
HeroPick maxedHero(const Tables& t);

/// Expected gold dropped by all the enemies of each campaign level, from the map table's wave
/// counts and wave mixes (Mapdata.json text). A level that cannot be read counts 0 and is
/// logged.
std::vector<double> levelDrops(const std::string& mapdataJson, const std::vector<int>& goldEnemy);

/// Expected enemies of each kind (Arrow, Shield, Boom, Witch, Boss) in one play of each level,
/// from the map table's wave counts and mixes. A level that cannot be read has none and is
/// logged.
std::vector<std::vector<double>> levelEnemies(const std::string& mapdataJson);

/// What a level's enemies bring against a hero, in heroPower's units: every enemy of an
/// average play, its health times its blow, summed. The hero's side is heroPower. Kinds and
/// levels the enemy table lacks count 0 and are logged.
std::vector<double> enemyPower(const std::string& mapdataJson, const std::string& enemyDataJson);

/// The purse and hero before each level, for levels 0..drops.size()-1.
std::vector<LevelEconomy> modelCampaign(const std::vector<double>& drops, const Tables& t,
                                        const Assumptions& a = {});

}  // namespace balance
