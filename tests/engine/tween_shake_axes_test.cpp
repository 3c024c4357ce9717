// Position shakes with their own reach per axis, and on UI elements, which are laid out by
// their anchored position rather than their transform.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/world.h"
#include "engine/random.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace {

// Shakes an object's position with a separate amount for each axis and records the furthest it
// strays from rest, then shakes a UI element and checks that only its anchored position moves. The
// random generator is seeded first, so the jitter repeats from run to run.
struct Reach {
  float x = 0, y = 0;
};

TEST(TweenShakeAxes, EachAxisKeepsToItsOwnReach) {
  struct Case {
    engine::Vec2 amount;
  };
  for (Case c : {Case{{3, 0}}, Case{{0, 2}}, Case{{4, 1}}}) {
    // Packs both amounts into one label: (3, 0) reads 30 and (4, 1) reads 41.
    SCOPED_TRACE(c.amount.x * 10 + c.amount.y);
    engine::random().seed(2);
    engine::World world;
    engine::GameObject& o = world.create("o");
    o.transform().localPosition = {5, 6, 7};
    world.tweens().shakePosition(o.handle(), c.amount, 0.5f);
    Reach r;
    // 40 frames are 0.625 s, past the shake's 0.5 s, so the object must be back at rest
    // afterwards.
    for (int i = 0; i < 40; ++i) {
      world.step(1 / 64.f);
      r.x = std::max(r.x, std::abs(o.transform().localPosition.x - 5));
      r.y = std::max(r.y, std::abs(o.transform().localPosition.y - 6));
    }
    EXPECT_LE(r.x, c.amount.x);
    EXPECT_LE(r.y, c.amount.y);
    // A zero amount must leave its axis completely still.
    EXPECT_EQ(r.x > 0, c.amount.x > 0);
    EXPECT_EQ(r.y > 0, c.amount.y > 0);
    EXPECT_EQ(o.transform().localPosition, (engine::Vec3{5, 6, 7}));
  }
}

TEST(TweenShakeAxes, AUiElementShakesWhereItIsLaidOutAndIsPutBackWhenCancelled) {
  engine::random().seed(9);
  engine::World world;
  engine::GameObject& o = world.create("button");
  auto& rect = o.addComponent<engine::RectTransform>();
  rect.anchoredPosition = {300, -40};
  engine::TweenId id = world.tweens().shakePosition(o.handle(), 20.f, 1);
  bool moved = false;
  for (int i = 0; i < 10; ++i) {
    world.step(1 / 64.f);
    moved = moved || rect.anchoredPosition != engine::Vec2{300, -40};
    EXPECT_EQ(o.transform().localPosition, (engine::Vec3{0, 0, 0}));
  }
  EXPECT_TRUE(moved);
  // Only 10/64 s of one second has passed, so the shake is still running when cancelled.
  world.tweens().cancel(id);
  EXPECT_EQ(rect.anchoredPosition, (engine::Vec2{300, -40}));
}

}  // namespace
