// Coins that fly from a shot bird up to the hunt's score, which swells as they land.
#pragma once

#include "engine/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"

namespace screens::hunt {

/// On a HUD node whose hidden children are the coins; the score itself is rewritten by the
/// hunt at once, the coins only show where the gold went.
class ScoreCoins : public engine::Component, public engine::SingleInstance<ScoreCoins> {
 public:
  static constexpr float kFlightSeconds = 0.55f;
  static constexpr float kStagger = 0.08f;

  engine::ObjectHandle target;  // where the coins land: the score's gold pile
  engine::ObjectHandle swell;   // what swells as each coin lands: the score panel

  void awake() override { claimInstance(); }
  /// `count` coins from world point `from`, one after another; fewer when the pool is busy.
  void fly(engine::Vec2 from, int count);

 private:
  void land();
};

}  // namespace screens::hunt
