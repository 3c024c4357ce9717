// Leading a bird: the shot the built-in player picks must meet the bird where it will be.
#include "app/autoplay_hunt.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "archery/flight.h"
#include "engine/physics/physics_types.h"

namespace app {
namespace {

using engine::Vec2;

// Closest distance between the arrow of `shot` and the moving bird, over the arrow's flight.
float closestMeeting(const HuntShot& shot, Vec2 spawn, Vec2 bird, Vec2 velocity, float lag) {
  namespace flight = archery::flight;
  const Vec2 v =
      flight::GetForceAngel(shot.aim.angle, shot.aim.shootsLeft ? 180.f : 0.f, shot.aim.length) *
      (1 / flight::kArrowMass);
  float best = 1e9f;
  for (int k = 0; k <= 300; ++k) {
    const float t = static_cast<float>(k) / 100.f;
    const Vec2 arrow = flight::PathPoint(spawn, v, t, engine::kDefaultGravity);
    best = std::min(best, (arrow - (bird + velocity * (t + lag))).length());
  }
  return best;
}

struct LeadCase {
  const char* what;
  Vec2 bird, velocity;
  float lag;
  bool shootsLeft;
};

TEST(LeadBird, TheArrowMeetsTheBirdInFlight) {
  const Vec2 spawn{1.5f, -12};
  const LeadCase cases[] = {
      {"from the left, coming in", {-60, 4}, {14, 0}, 0, true},
      {"from the right, coming in", {62, 10}, {-18, 0}, 0, false},
      {"golden and fast, high up", {55, 15}, {-36, 0}, 0.05f, false},
      {"flying away to the right", {20, -3}, {12, 0}, 0, false},
      {"nearing the middle, high", {-30, 12}, {20, 0}, 0.03f, true},
      {"a long way left and low", {-66, -5}, {10, 0}, 0, true},
  };
  for (const LeadCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto shot = leadBird(spawn, c.bird, c.velocity, engine::kDefaultGravity, {}, c.lag);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->aim.shootsLeft, c.shootsLeft);
    // Well inside a bird's trigger (radius about 2.9).
    EXPECT_LT(closestMeeting(*shot, spawn, c.bird, c.velocity, c.lag), 1.f);
    // Where the bird is met lies ahead of it along its flight.
    EXPECT_GT((shot->meet - c.bird).x * c.velocity.x, 0.f);
  }
}

TEST(LeadBird, AnErrorMovesTheShotOffTheBird) {
  const Vec2 spawn{0, -12}, bird{40, 8}, velocity{-15, 0};
  const auto clean = leadBird(spawn, bird, velocity, engine::kDefaultGravity);
  const auto slipped = leadBird(spawn, bird, velocity, engine::kDefaultGravity, {0, 6});
  ASSERT_TRUE(clean && slipped);
  EXPECT_LT(closestMeeting(*clean, spawn, bird, velocity, 0), 1.f);
  EXPECT_GT(closestMeeting(*slipped, spawn, bird, velocity, 0), 3.f);
}

TEST(LeadBird, ABirdOutOfReachGivesNoShot) {
  EXPECT_FALSE(leadBird({0, -12}, {400, 10}, {-10, 0}, engine::kDefaultGravity));
  // Straight overhead there is no side to shoot to.
  EXPECT_FALSE(leadBird({0, -12}, {0, 10}, {0, 0}, engine::kDefaultGravity));
}

}  // namespace
}  // namespace app
