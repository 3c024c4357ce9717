// How the built-in player leads a bird in the hunt: the shot that meets a bird flying at a
// constant velocity, found with the game's own flight prediction.
#pragma once

#include <optional>

#include "app/autoplay_aim.h"
#include "engine/math.h"

namespace app {

struct HuntShot {
  AimSolution aim;
  engine::Vec2 meet{};  // where the bird will be when the arrow gets there
};

/// The shot from `spawn` at a bird now at `bird` flying with `velocity`, released `lag`
/// seconds from now, aimed `slip` off the meeting point; nullopt when it cannot be reached.
std::optional<HuntShot> leadBird(engine::Vec2 spawn, engine::Vec2 bird, engine::Vec2 velocity,
                                 engine::Vec2 gravity, engine::Vec2 slip = {}, float lag = 0);

}  // namespace app
