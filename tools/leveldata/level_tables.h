// The whole campaign's numbers, level by level, and the two tables and the report made of them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/balance/economy.h"
#include "tools/leveldata/battle_model.h"
#include "tools/leveldata/campaign_curve.h"
#include "tools/leveldata/wave_weights.h"

namespace leveldata {

struct LevelNumbers {
  LevelShape shape;
  Weights weights{};
  WaveMix mix;
  double goldDropped = 0;    // every enemy of an average play killed
  balance::HeroPick hero;    // the economy model's hero as the level starts
  double skill = 0;          // chance one of its arrows carries an element
  long long goldEarned = 0;  // by the modelled player before the level
  double heroDmg = 0;        // the estimate the enemies are sized for: a smoothed trail of `hero`
  double heroHp = 0;
  std::array<int, kKinds> hp{};
  std::array<int, kKinds> dmg{};
  BattleOutcome wellPlayed;
  BattleOutcome careless;
};

/// Every level 0 .. kLevels - 1.
std::vector<LevelNumbers> buildCampaign();

/// The resource texts: a JSON array with one record per line, level order.
std::string mapDataText(const std::vector<LevelNumbers>& levels);
std::string enemyDataText(const std::vector<LevelNumbers>& levels);

/// A table of the levels for a designer: the first and last level of each page, or all.
std::string reportText(const std::vector<LevelNumbers>& levels, bool everyLevel);

}  // namespace leveldata
