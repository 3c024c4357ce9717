// The typical player's purse and hero through the campaign: gold in, upgrades bought.
#pragma once

#include <string>
#include <vector>

namespace leveldata {

/// The hero the typical player fights with, as battle reads it.
struct HeroEstimate {
  std::string id;
  int level = 1;
  int tier = 1;
  int dmg = 0;  // body-hit damage (dameMax)
  int hp = 0;   // bloodMax
  /// Chance an arrow carries an element: one skill per tier, 5 % per gem level.
  double skill = 0;
};

/// Gold from the static tables' prices and enemy drops; heroes and costs from the built-in roster.
class TypicalPlayer {
 public:
  TypicalPlayer();

  const HeroEstimate& hero() const { return hero_; }
  /// All the gold the player has had so far, spent or not.
  long long goldEarned() const { return earned_; }

  /// Gold the player takes home for campaign level `level` whose enemies drop `dropped` gold
  /// when all are killed; then spends it as the player would.
  void finishLevel(int level, double dropped);

 private:
  struct Hero {
    std::string id;
    int hp = 0;
    int dmg = 0;
    long long price = 0;
    bool owned = false;
    int level = 1;
    int tier = 1;
  };

  double power(const Hero& h, int level, int tier, int campaignLevel) const;
  void spend(int campaignLevel);
  void chooseStrongest(int campaignLevel);

  std::vector<Hero> shop_;              // heroes sold for gold, roster order
  std::vector<long long> levelUpCost_;  // gold from level i + 1 to i + 2
  std::vector<long long> tierCost_;
  HeroEstimate hero_;
  long long gold_ = 0;
  long long earned_ = 0;
  double lastPay_ = 0;
  double carry_ = 0;  // fractions of gold below a coin, kept for later levels
};

/// Gem level a typical player has set by campaign level `level` (1 to 3).
int gemLevelBy(int level);

}  // namespace leveldata
