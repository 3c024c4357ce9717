// The counts a battle keeps for its end event.
#include "campaign/battle_stats.h"

#include <cmath>

namespace campaign {

BattleStats& BattleStats::current() {
  static BattleStats stats;
  return stats;
}

void BattleStats::begin(double now) {
  *this = BattleStats{};
  startedAt = now;
}

std::string BattleStats::fields(double now) const {
  // Tenths of a second: frame-exact times only add noise to a report.
  const double seconds = std::round((now - startedAt) * 10) / 10;
  std::string s = std::to_string(seconds);
  s.erase(s.find('.') + 2);
  return " seconds=" + s + " shots=" + std::to_string(shots) + " hits=" + std::to_string(hits) +
         " heads=" + std::to_string(headShots) + " taken=" + std::to_string(damageTaken);
}

}  // namespace campaign
