// Tests of reduced motion in the world's tweens: shakes stay at rest but keep their time,
// endless motion does not start, fades and pops are quicker, one-off moves are untouched.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace {

using engine::Loop;
using engine::Vec2;

// Plays shakes, endless loops, one-off moves, fades and pops with reduced motion switched on, and
// checks what still moves and when it completes. SetUp turns the setting on before any tween
// starts. The object rests at (3, 4), so holding still cannot be mistaken for being reset to zero.
constexpr float kFrame = 1 / 64.f;  // exact in binary, so a quarter second is 16 frames

class ReducedMotionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    obj.transform().localPosition = {3, 4, 0};
    tweens.setReducedMotion(true);
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  Vec2 at() const { return obj.transform().localPosition.xy(); }

  engine::World world;
  engine::Tweens& tweens = world.tweens();
  engine::GameObject& obj = world.create("obj");
};

TEST_F(ReducedMotionTest, ShakesHoldStillAndStillCompleteOnTime) {
  int done = 0;
  tweens.shakePosition(obj.handle(), Vec2{2, 2}, 0.25f, {.onComplete = [&] { ++done; }});
  tweens.shakeRotation(obj.handle(), 30, 0.25f, {.onComplete = [&] { ++done; }});
  tweens.shakeScale(obj.handle(), 0.5f, 0.25f, {.onComplete = [&] { ++done; }});
  // The shakes last 0.25 * 64 = 16 frames, so this stops one short of the end.
  for (int i = 0; i < 15; ++i) {
    run(1);
    EXPECT_EQ(at(), (Vec2{3, 4})) << "frame " << i;
    EXPECT_EQ(obj.transform().localRotation, 0.f);
    EXPECT_EQ(obj.transform().localScale.xy(), (Vec2{1, 1}));
  }
  EXPECT_EQ(done, 0) << "a sequence waiting on a shake keeps its timing";
  run(1);
  EXPECT_EQ(done, 3);
}

TEST_F(ReducedMotionTest, EndlessMovesTurnsAndScalesDoNotStart) {
  // No loop count is given, which makes the loop endless.
  const engine::TweenOptions loop{.loop = Loop::PingPong};
  // An id of 0 tells the caller that nothing was started.
  EXPECT_EQ(tweens.moveX(obj.handle(), 10, 1, loop), 0u);
  EXPECT_EQ(tweens.moveTo(obj.handle(), {9, 9}, 1, loop), 0u);
  EXPECT_EQ(tweens.scaleTo(obj.handle(), {2, 2}, 1, loop), 0u);
  EXPECT_EQ(tweens.rotateTo(obj.handle(), 90, 1, {.loop = Loop::Restart}), 0u);
  run(32);
  EXPECT_EQ(at(), (Vec2{3, 4}));
  EXPECT_FALSE(tweens.isTweening(obj.handle()));
}

TEST_F(ReducedMotionTest, OneOffMovesAndCountedLoopsStillPlayInFull) {
  // A coin flying to its counter says where the coin went.
  tweens.moveTo(obj.handle(), {7, 4}, 0.5f);
  run(16);
  EXPECT_GT(at().x, 3.f);
  EXPECT_LT(at().x, 7.f);
  run(16);
  EXPECT_EQ(at(), (Vec2{7, 4}));
  // Two legs come to an end by themselves, so this one is allowed to start.
  EXPECT_NE(tweens.moveX(obj.handle(), 0, 0.25f, {.loop = Loop::PingPong, .loops = 2}), 0u);
}

TEST_F(ReducedMotionTest, FadesAndPopsTakeHalfTheirTime) {
  auto& img = obj.addComponent<engine::Image>();
  img.color.a = 0;
  tweens.fadeTo(obj.handle(), 1, 0.5f);
  tweens.scaleTo(obj.handle(), {2, 2}, 0.5f);
  // Half a second is halved to 0.25 s, which is exactly 16 frames.
  run(16);
  EXPECT_FLOAT_EQ(img.color.a, 1);
  EXPECT_EQ(obj.transform().localScale.xy(), (Vec2{2, 2}));

  tweens.setReducedMotion(false);
  img.color.a = 0;
  tweens.fadeTo(obj.handle(), 1, 0.5f);
  // The same 16 frames now cover only half of the fade.
  run(16);
  EXPECT_LT(img.color.a, 1) << "with the setting off a fade takes its full time";
}

}  // namespace
