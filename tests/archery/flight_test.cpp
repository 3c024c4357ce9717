// Aim from a drag, the launch impulse, the predicted path against a real arrow's flight, and
// the enemy archers' force search.
#include <gtest/gtest.h>

#include <cmath>

#include "archery/archer_templates.h"
#include "archery/battle_layers.h"
#include "archery/flight.h"
#include "engine/object/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace archery {
namespace {

using engine::GameObject;
using engine::Vec2;
using flight::aimFromDrag;

TEST(DragAim, ReadsAngleStrengthAndFacingFromTheDrag) {
  const float d = 30 / std::sqrt(2.f);
  struct Case {
    const char* what;
    Vec2 drag;  // end - start
    bool drawn, left;
    float angle, length;
  } cases[] = {
      {"a tap", {0.5f, 0.5f}, false, false, 0, 0},
      {"exactly one unit", {1, 0}, false, false, 0, 0},
      {"down-left by 30: full draw, 45 up to the right", {-d, -d}, true, false, 45, 1},
      {"down-right by 30: full draw to the left", {d, -d}, true, true, -45, 1},
      {"7.5 units left: half the full draw squared", {-7.5f, 0}, true, false, 0, std::sqrt(0.5f)},
      {"straight down aims straight up", {0, -10}, true, true, -90, std::sqrt(10 / 15.f)},
      {"straight up aims straight down", {0, 10}, true, true, 90, std::sqrt(10 / 15.f)},
  };
  for (const Case& c : cases) {
    const flight::DragAim aim = aimFromDrag({3, 4}, Vec2{3, 4} + c.drag, 50);
    EXPECT_EQ(aim.drawn, c.drawn) << c.what;
    if (!c.drawn) continue;
    EXPECT_EQ(aim.shootsLeft, c.left) << c.what;
    EXPECT_EQ(aim.angleAdd, c.left ? 180 : 0) << c.what;
    EXPECT_NEAR(aim.angle, c.angle, 1e-3) << c.what;
    EXPECT_NEAR(aim.length, c.length, 1e-4) << c.what;
    EXPECT_GE(aim.angle, -90);
    EXPECT_LE(aim.angle, 90);
  }
}

TEST(DragAim, TheShotFliesAwayFromTheDragAtFullPower) {
  const flight::DragAim aim = aimFromDrag({0, 0}, {-20, -20}, 50);
  const Vec2 impulse = flight::GetForceAngel(aim.angle, aim.angleAdd, aim.length);
  EXPECT_NEAR(impulse.length(), 225, 1e-3);
  EXPECT_NEAR(impulse.x, impulse.y, 1e-3);
  EXPECT_GT(impulse.x, 0);
  const flight::DragAim left = aimFromDrag({0, 0}, {20, -20}, 50);
  const Vec2 back = flight::GetForceAngel(left.angle, left.angleAdd, left.length);
  EXPECT_LT(back.x, 0);
  EXPECT_GT(back.y, 0);
}

TEST(DragAim, ABotsDragGivesBackTheAimItWanted) {
  for (bool left : {false, true})
    for (float angle : {-60.f, -10.f, 0.f, 30.f, 75.f})
      for (float length : {0.4f, 0.8f, 1.f}) {
        const Vec2 drag = flight::dragFor(angle, length, left, 50);
        const flight::DragAim aim = aimFromDrag({0, 0}, drag, 50);
        ASSERT_TRUE(aim.drawn);
        EXPECT_EQ(aim.shootsLeft, left);
        EXPECT_NEAR(aim.angle, angle, 1e-3);
        EXPECT_NEAR(aim.length, length, 1e-3);
      }
}

TEST(PlayerShot, FindsAShotThatPassesThroughTheTarget) {
  const Vec2 g{0, -9.81f};
  for (Vec2 target : {Vec2{30, -5}, Vec2{60, 10}, Vec2{-40, 0}}) {
    const flight::PlayerShot shot = flight::searchPlayerShot({0, 0}, target, g);
    EXPECT_LT(shot.miss, 1.5f) << target.x << "," << target.y;
    EXPECT_EQ(shot.shootsLeft, target.x < 0);
  }
}

TEST(BotForceSearch, ADestinationAtTheBowKeepsTheFirstSample) {
  // Every later sample is at least as far: ties keep the start, length = 0.7 x 0.01 x 250.
  const flight::ForceSearch s = flight::searchBotForce({5, 5}, -20, {5, 5}, 35, {0, -9.81f});
  EXPECT_FLOAT_EQ(s.length, 0.7f * 0.01f * 250);
  EXPECT_FLOAT_EQ(s.distance, 0);
}

TEST(BotForceSearch, TriesSevenUnitStepsAndHitsWhatItCanReach) {
  const Vec2 g{0, -9.81f};
  const Vec2 start{30, 0};
  // A point on the path of the 10th magnitude (70) at -30 degrees is found exactly.
  const Vec2 v = flight::rotate({-70, 0}, -30) * 0.5f;
  const Vec2 on = flight::PathPoint(start, v, 0.8f, g);
  const flight::ForceSearch s = flight::searchBotForce(start, -30, on, 35, g);
  EXPECT_NEAR(s.length, 70, 1e-3);
  EXPECT_NEAR(s.distance, 0, 1e-3);
  EXPECT_NEAR(s.length, 7 * std::round(s.length / 7), 1e-3);
  // Out of reach: the best is still the closest approach, never beyond the strongest shot.
  const flight::ForceSearch far = flight::searchBotForce(start, -30, {-200, 0}, 35, g);
  EXPECT_LE(far.length, 133.001f);
  EXPECT_GT(far.distance, 50);
}

// The preview is only honest if a real arrow body flies the predicted path.
TEST(PreviewMatchesFlight, ALaunchedArrowLandsOnThePredictedPointsEveryStep) {
  constexpr float kFrame = 1.f / 60.f;
  engine::World world;
  const Vec2 start{-60, 30};
  GameObject& a = arrowBody(world, nullptr, "Arrow", "Sprites\\Arrows\\Arrow_Archer_3",
                            {6.4f, 1.4f}, kLayerArrowPlayer, "Arrow");
  a.setPosition({start.x, start.y, 0});
  const Vec2 impulse = flight::GetForceAngel(30, 0, 0.8f);
  a.getComponent<engine::Rigidbody>()->launch(impulse);
  const Vec2 g = world.physics().gravity();
  for (int step = 1; step <= 40; ++step) {
    world.step(kFrame);
    world.endFrame();
    const Vec2 want = flight::PathPoint(start, impulse * 0.5f, step * kFrame, g);
    ASSERT_NEAR(a.position().x, want.x, 0.05f) << "step " << step;
    ASSERT_NEAR(a.position().y, want.y, 0.05f) << "step " << step;
  }
}

}  // namespace
}  // namespace archery
