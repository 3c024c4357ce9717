// Arrow flight prediction shared by the player's aim, the enemy archers' aim search, the
// built-in autoplay and the benchmarks: plain functions, no objects.
#pragma once

#include "engine/math.h"

namespace archery::flight {

/// Arrow bodies are made so that velocity = impulse / kArrowMass and they fall under
/// kArrowGravityScale times the world's gravity, which is what the preview assumes.
inline constexpr float kArrowMass = 2;
inline constexpr float kArrowGravityScale = 10;
/// Radians to degrees as the game writes it.
inline constexpr float kRadToDeg = 57.29578f;

/// `v` turned counter-clockwise by `degrees`.
engine::Vec2 rotate(engine::Vec2 v, float degrees);

/// Predicted position after `t` seconds: start + v t + (g t² / 2) × 10.
engine::Vec2 PathPoint(engine::Vec2 startP, engine::Vec2 startVel, float t, engine::Vec2 gravity);

/// The player's launch impulse: (|length × 225|, 0) turned by the bow's angle plus angleAdd.
engine::Vec2 GetForceAngel(float bowAngle, float angleAdd, float length);

/// An aim read from a drag, slingshot style: the shot flies away from the drag.
struct DragAim {
  bool drawn = false;       // the drag is longer than 1 unit; shorter ones never shoot
  bool shootsLeft = false;  // the finger moved right (or straight up or down)
  float angleAdd = 0;       // 0 shooting right, 180 shooting left
  float angle = 0;          // the bow's angle, degrees, within -90..90
  float length = 0;         // draw strength 0..1
};
/// The aim of a drag from `start` to `end` (world units) for a hero with `maxForce`.
DragAim aimFromDrag(engine::Vec2 start, engine::Vec2 end, float maxForce);
/// A drag (end - start) that gives `angle` and `length`, for a bot playing through the
/// touch path; the inverse of aimFromDrag for drawn aims.
engine::Vec2 dragFor(float angle, float length, bool shootsLeft, float maxForce);

/// The best player shot at `destination` from `start`: the aim whose predicted path passes
/// closest to it, over a grid of angles and strengths.
struct PlayerShot {
  float angle = 0;
  float length = 0;
  bool shootsLeft = false;
  float miss = 0;  // closest distance of the path to the destination
};
PlayerShot searchPlayerShot(engine::Vec2 start, engine::Vec2 destination, engine::Vec2 gravity);

/// An enemy archer's aim search: with the bow fixed at world angle `bowRotation`, the force
/// whose path passes closest to `destination`. Tries length = a × k × 0.04 × 250 for
/// k = 0..19 (a = maxForce / 50) and times j / 100 for j = 1..149; ties keep the earlier
/// sample. The launch vector is the bow's rotation applied to (-length, 0), halved.
struct ForceSearch {
  float length = 0;
  engine::Vec2 velocity{};
  float distance = 0;  // the best sample's distance to the destination
};
ForceSearch searchBotForce(engine::Vec2 start, float bowRotation, engine::Vec2 destination,
                           float maxForce, engine::Vec2 gravity);

}  // namespace archery::flight
