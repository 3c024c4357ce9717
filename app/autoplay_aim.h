// How the built-in player aims: the drag that sends the hero's arrow through a point, found
// with the battle's own flight prediction.
#pragma once

#include <optional>

#include "engine/math.h"

namespace app {

struct AimSolution {
  float angle = 0;   // the bow's angle, degrees
  float length = 0;  // draw strength 0..1
  bool shootsLeft = false;
  float flightSeconds = 0;  // until the path passes the target
  float miss = 0;           // closest distance of the predicted path to the target
};

/// The flattest shot from `spawn` whose predicted path passes through `target` with a draw
/// of at most `maxLength`; nullopt when the target is out of reach.
std::optional<AimSolution> solveAim(engine::Vec2 spawn, engine::Vec2 target, engine::Vec2 gravity,
                                    float maxLength = 0.95f);

/// Closest approach of the predicted path of a shot to `target`, and when it happens.
struct PathApproach {
  float distance = 0;
  float seconds = 0;
};
PathApproach approach(engine::Vec2 spawn, float angle, float length, bool shootsLeft,
                      engine::Vec2 target, engine::Vec2 gravity);

}  // namespace app
