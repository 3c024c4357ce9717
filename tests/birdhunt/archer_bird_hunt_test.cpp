// The hunt's archer through the touch path, and its arrows against birds, walls and ground.
#include <cmath>
#include <string>

#include "tests/birdhunt/hunt_fixture.h"

namespace birdhunt::testing {
namespace {

using HuntArcher = HuntFixture;

// The finger moves about 0.7 units, which must be too short to count as a drag.
TEST_F(HuntArcher, ATapWithoutDraggingFiresNothing) {
  startHunt();
  press({5, 5});
  moveTo({5.5f, 5.5f});
  release({5.5f, 5.5f});
  EXPECT_TRUE(arrows().empty());
}

// A drag of 3.75 gives half force, while 15 and 30 both give 1, so the force is capped. Length is
// read before release(), while the drag is still held.
TEST_F(HuntArcher, DragLengthSetsTheForce) {
  struct Case {
    float drag;
    float length;
  };
  startHunt();
  for (const Case c : {Case{15, 1}, Case{30, 1}, Case{3.75f, 0.5f}}) {
    SCOPED_TRACE(c.drag);
    press({0, 0});
    moveTo({-c.drag, 0});
    EXPECT_NEAR(archer()->length, c.length, 1e-3);
    release({-c.drag, 0});
    seconds(0.2f);
  }
}

// The arrow flies opposite to the drag, like a drawn bow: dragging to x = 10 shoots left, adds 180
// degrees to the angle and leaves the archer unmirrored.
TEST_F(HuntArcher, TheDragSideChoosesTheShotSideAndTheMirror) {
  struct Case {
    float dx;
    bool left;
  };
  startHunt();
  for (const Case c : {Case{10, true}, Case{-10, false}}) {
    SCOPED_TRACE(c.dx);
    drag({0, 0}, {c.dx, -2});
    EXPECT_EQ(archer()->angle_ADD, c.left ? 180 : 0);
    EXPECT_EQ(archer()->mirrored(), !c.left);
    const auto flying = arrows();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->check_right_left, c.left);
    frame();
    const Vec2 v = flying[0]->body()->velocity();
    EXPECT_EQ(v.x < 0, c.left);
    EXPECT_GT(v.y, 0) << "dragged down, shot up";
    flying[0]->gameObject().destroy();
    seconds(0.2f);
  }
}

TEST_F(HuntArcher, NoShootingBeforeTheHuntOrAfterItEnds) {
  startHunt(false);
  drag({0, 0}, {-10, -2});
  EXPECT_TRUE(arrows().empty()) << "before ready";
  // The hunt is made ready before it is lost, so the second drag is refused because of the end and
  // not because the hunt never started.
  hunt->ready();
  hunt->lost();
  drag({0, 0}, {-10, -2});
  EXPECT_TRUE(arrows().empty()) << "after the end";
}

TEST_F(HuntArcher, ArrowsCountAMissOnlyInTheGround) {
  struct Case {
    const char* what;
    Vec2 impulse;
    int misses;
  };
  for (const Case c : {Case{"ground", {0, -40}, 1}, Case{"wall", {120, 10}, 0}}) {
    SCOPED_TRACE(c.what);
    startHunt(false);
    // A handle is kept because the arrow may be gone after two seconds, when a raw pointer would
    // dangle; looking it up then gives null.
    const engine::ObjectHandle arrow = shoot({0, 0}, c.impulse)->handle();
    seconds(2);
    // Arrows missing from the full count are the misses. The wall case expects 0, so shoot()
    // itself must not use one up.
    EXPECT_EQ(BirdHuntController::kArrows - hunt->arrowCount, c.misses);
    if (c.misses == 0) {
      GameObject* a = world.get(arrow);
      ASSERT_NE(a, nullptr) << "it sticks";
      EXPECT_EQ(a->parent()->name(), "Wall");
    }
    // Each case starts its own hunt, so the old one is removed and a frame is run first.
    hunt->gameObject().destroy();
    frame();
  }
}

TEST_F(HuntArcher, TwoArrowsOnOneBirdScoreOnce) {
  struct Case {
    int id;
    int gold;
  };
  for (const Case c : {Case{0, 5}, Case{1, 100}}) {
    SCOPED_TRACE(c.id);
    startHunt(false);
    hunt->birdCount = {1, 1};
    GameObject* b = hunt->addBird(c.id);
    const engine::ObjectHandle bird = b->handle();  // b is gone once the bird is removed
    frame();
    // The bird is stopped and placed above both arrows, which start half a unit to either side and
    // fly straight up, so the hits do not depend on its flight.
    b->getComponent<Bird>()->body()->setVelocity({0, 0});
    b->setPosition({0, 10, 0});
    const int before = hunt->enemyCount;
    // No frame runs between the two shots, so both arrows are in flight together and the second is
    // not fired at a bird already hit.
    shoot({-0.5f, 4}, {0, 80});
    shoot({0.5f, 4}, {0, 80});
    seconds(0.5f);
    // The bird pays once for two hits: 5 rather than 10, or 100 rather than 200.
    EXPECT_EQ(hunt->score, c.gold);
    EXPECT_EQ(hunt->enemyCount, before - 1);
    EXPECT_TRUE(arrows().empty()) << "both arrows burst on the bird";
    GameObject* booms = world.get(hunt->birdBoom);
    EXPECT_TRUE(booms->child(0)->activeSelf() && booms->child(1)->activeSelf())
        << "each arrow shows an explosion";
    EXPECT_EQ(world.get(bird), nullptr) << "a shot bird goes away";
    hunt->gameObject().destroy();
    // Explosions are switched off so that none left active could satisfy the next case's check.
    for (GameObject* fx : booms->children()) fx->setActive(false);
    frame();
  }
}

}  // namespace
}  // namespace birdhunt::testing
