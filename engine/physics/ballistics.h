// Where a thrown body is after n fixed steps, stepped exactly as the physics world steps it.
#pragma once

#include "engine/math.h"
#include "engine/physics/physics_types.h"

namespace engine {

/// Position after `steps` fixed steps of `dt` seconds of a body leaving `start` at `velocity`
/// (units/s) with `gravityScale`, no damping and no contacts. The aim preview uses it so its
/// dots lie on the arrow's real path: Box2D integrates velocity first, so a body falls
/// gravity·dt·t/2 below the smooth parabola start + v·t + gravity·t²/2 (1.2 units after
/// 1.5 s at gravity scale 10).
constexpr Vec2 ballisticPosition(Vec2 start, Vec2 velocity, float gravityScale, int steps,
                                 float dt = 1 / 60.f, Vec2 gravity = kDefaultGravity) {
  float n = static_cast<float>(steps);
  float fall = 0.5f * dt * dt * n * (n + 1) * gravityScale;
  return {start.x + velocity.x * dt * n + gravity.x * fall,
          start.y + velocity.y * dt * n + gravity.y * fall};
}

}  // namespace engine
