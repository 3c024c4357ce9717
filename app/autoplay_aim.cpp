// Aim solving: the ballistic formula gives the draw for each elevation, the game's own path
// prediction checks the pick.
#include "app/autoplay_aim.h"

#include <cmath>

#include "archery/flight.h"
#include "core/static_var.h"

namespace app {

namespace {
constexpr float kDegToRad = 0.017453293f;
// The preview's fall is ten times the world's gravity (PathPoint).
constexpr float kFallScale = 10;
}  // namespace

PathApproach approach(engine::Vec2 spawn, float angle, float length, bool shootsLeft,
                      engine::Vec2 target, engine::Vec2 gravity) {
  const engine::Vec2 v = archery::flight::GetForceAngel(angle, shootsLeft ? 180.f : 0.f, length) *
                         (1 / archery::flight::kArrowMass);
  PathApproach best{(spawn - target).length(), 0};
  for (int k = 1; k <= 300; ++k) {
    const float t = static_cast<float>(k) / 100.f;
    const float d = (archery::flight::PathPoint(spawn, v, t, gravity) - target).length();
    if (d < best.distance) best = {d, t};
  }
  return best;
}

std::optional<AimSolution> solveAim(engine::Vec2 spawn, engine::Vec2 target, engine::Vec2 gravity,
                                    float maxLength) {
  const bool left = target.x < spawn.x;
  const float dx = std::fabs(target.x - spawn.x);
  const float dy = target.y - spawn.y;
  const float g = -gravity.y * kFallScale;  // downward acceleration of the preview
  if (dx < 0.5f || g <= 0) return std::nullopt;
  // Speed of a full draw: the impulse 225 on a body of mass 2.
  const float fullSpeed = core::StaticVar::maxForce / archery::flight::kArrowMass;
  for (int e = -10; e <= 75; e += 1) {
    const float th = static_cast<float>(e) * kDegToRad;
    const float c = std::cos(th), rise = dx * std::tan(th) - dy;
    if (rise <= 0) continue;
    // y = x tan(th) - g x^2 / (2 v^2 cos^2 th), solved for v.
    const float v = std::sqrt(g * dx * dx / (2 * c * c * rise));
    const float length = v / fullSpeed;
    if (length > maxLength || length < 0.08f) continue;
    AimSolution s;
    s.shootsLeft = left;
    // Shooting left, the bow's angle mirrors.
    s.angle = left ? -static_cast<float>(e) : static_cast<float>(e);
    s.length = length;
    const PathApproach a = approach(spawn, s.angle, s.length, left, target, gravity);
    s.flightSeconds = a.seconds;
    s.miss = a.distance;
    return s;
  }
  return std::nullopt;
}

}  // namespace app
