// BattleStats: what the player did in the current campaign battle, told when it ends so that
// balance runs can compare battles.
#pragma once

#include <string>

namespace campaign {

struct BattleStats {
  int shots = 0;
  int hits = 0;       // arrows that hurt an enemy
  int headShots = 0;  // of those, head hits
  int damageTaken = 0;
  double startedAt = 0;  // game time the waves began

  /// The battle running now; one at a time.
  static BattleStats& current();
  void begin(double now);
  /// " seconds=S shots=N hits=N heads=N taken=N", for the battle's end event.
  std::string fields(double now) const;
};

}  // namespace campaign
