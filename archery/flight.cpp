// Arrow flight prediction and the two aim searches.
#include "archery/flight.h"

#include <algorithm>
#include <cmath>

#include "core/static_var.h"

namespace archery::flight {

using engine::Vec2;

Vec2 rotate(Vec2 v, float degrees) {
  const float r = degrees / kRadToDeg;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 PathPoint(Vec2 startP, Vec2 startVel, float t, Vec2 gravity) {
  return startP + startVel * t + gravity * (0.5f * t * t) * kArrowGravityScale;
}

Vec2 GetForceAngel(float bowAngle, float angleAdd, float length) {
  return rotate({std::fabs(length * core::StaticVar::maxForce), 0}, bowAngle + angleAdd);
}

DragAim aimFromDrag(Vec2 start, Vec2 end, float maxForce) {
  DragAim aim;
  const float d = (end - start).length();
  if (!(d > 1)) return aim;
  aim.drawn = true;
  Vec2 v;
  if (start.x > end.x) {
    aim.shootsLeft = false;
    aim.angleAdd = 0;
    v = start - end;
  } else {
    aim.shootsLeft = true;
    aim.angleAdd = 180;
    v = end - start;
  }
  aim.angle = std::clamp(std::atan2(v.y, v.x) * kRadToDeg, -90.f, 90.f);
  const float scale = maxForce * 0.3f;
  aim.length = scale > 0 ? std::min(1.f, std::sqrt(d / scale)) : 1.f;
  return aim;
}

Vec2 dragFor(float angle, float length, bool shootsLeft, float maxForce) {
  // length = sqrt(d / (maxForce × 0.3)), so d = length² × maxForce × 0.3; a full draw is
  // dragged a little past the cap so rounding never leaves it short.
  const float l = std::clamp(length, 0.f, 1.f);
  float d = l * l * maxForce * 0.3f;
  if (l >= 1) d *= 1.05f;
  d = std::max(d, 1.5f);
  const Vec2 dir = rotate({1, 0}, angle);
  // Shooting right the finger moves against the aim; shooting left it moves along the
  // mirrored aim (end - start points at `angle`).
  return shootsLeft ? dir * d : dir * -d;
}

namespace {

// Closest approach of a player shot's predicted path to `destination`, over 3 s of flight.
float pathMiss(Vec2 start, Vec2 velocity, Vec2 destination, Vec2 gravity) {
  float best = (start - destination).length();
  for (int k = 1; k <= 300; ++k) {
    const float d = (PathPoint(start, velocity, k / 100.f, gravity) - destination).length();
    best = std::min(best, d);
  }
  return best;
}

}  // namespace

PlayerShot searchPlayerShot(Vec2 start, Vec2 destination, Vec2 gravity) {
  PlayerShot best;
  best.shootsLeft = destination.x < start.x;
  best.miss = (start - destination).length();
  const float angleAdd = best.shootsLeft ? 180.f : 0.f;
  for (int a = -30; a <= 80; a += 2) {
    // Shooting left, the bow's angle mirrors: the shot at elevation e has bow angle -e.
    const float angle = best.shootsLeft ? -static_cast<float>(a) : static_cast<float>(a);
    for (int s = 4; s <= 50; ++s) {
      const float length = s / 50.f;
      const Vec2 v = GetForceAngel(angle, angleAdd, length) * (1 / kArrowMass);
      const float miss = pathMiss(start, v, destination, gravity);
      if (miss < best.miss) {
        best.miss = miss;
        best.angle = angle;
        best.length = length;
      }
    }
  }
  return best;
}

ForceSearch searchBotForce(Vec2 start, float bowRotation, Vec2 destination, float maxForce,
                           Vec2 gravity) {
  const float a = maxForce / 50.f;
  const float maxForceBot = core::StaticVar::maxForceBot;
  auto launch = [&](float length) { return rotate({-length, 0}, bowRotation) * 0.5f; };

  ForceSearch best;
  best.length = a * 0.01f * maxForceBot;
  best.velocity = launch(best.length);
  best.distance = (PathPoint(start, best.velocity, 0, gravity) - destination).length();
  for (int k = 0; k < 20; ++k) {
    const float length = a * (static_cast<float>(k) * 0.04f) * maxForceBot;
    const Vec2 v = launch(length);
    for (int j = 1; j < 150; ++j) {
      const Vec2 p = PathPoint(start, v, static_cast<float>(j) / 100.f, gravity);
      const float d = (p - destination).length();
      if (d < best.distance) {
        best.distance = d;
        best.length = length;
        best.velocity = v;
      }
    }
  }
  return best;
}

}  // namespace archery::flight
