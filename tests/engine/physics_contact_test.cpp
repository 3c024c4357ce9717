// Tests of contact events: once per pair, who is told, layers, bullet sweeps and removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/physics_scene.h"

namespace {

using engine::BoxCollider;
using engine::CircleCollider;
using engine::Collider;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vec2;
using enginetest::PhysicsScene;
using Log = std::vector<std::string>;

// Sets up small physics scenes, advances them a counted number of steps and compares the contact
// lines that listeners write to the scene's log. A line names the listener, the kind of contact
// and the other collider's object, as in "zone trigger a". Objects are often moved into place
// between steps, and the next step then reports the contact. Code hung on a listener's react runs
// inside the delivery, which is how removals and posted changes are tried there. This helper sorts
// a copy of the log where the order of lines is not part of what is tested.
Log sorted(Log log) {
  std::sort(log.begin(), log.end());
  return log;
}

// ---- triggers ----

TEST(PhysicsTrigger, FirstContactIsToldOncePerPairUntilItSeparates) {
  PhysicsScene scene;
  GameObject& zone = scene.wall("zone", {0, 0}, {4, 4});
  zone.getComponent<BoxCollider>()->setTrigger(true);
  scene.listen(zone);
  // The arrow's shape is on a child: its object and the body's object both hear.
  GameObject& arrow = scene.object("arrow", {-20, 0});
  // Without gravity the arrow stays where it is put, so just the moves below decide when it
  // touches the zone.
  arrow.addComponent<Rigidbody>().setGravityScale(0);
  GameObject& tip = scene.object("tip", {1, 0}, 0, &arrow);
  tip.addComponent<CircleCollider>(0.5f);
  scene.listen(arrow);
  scene.listen(tip);

  // The tip is at x -19 and the zone reaches to -2, so these steps must stay silent.
  scene.run(2);
  EXPECT_TRUE(scene.log.empty());

  arrow.setPosition({0, 0, 0});
  scene.run(1);
  // The zone names the tip, the object that carries the collider. On the other side both the tip
  // and the arrow with the body are told.
  const Log once{"arrow trigger zone", "tip trigger zone", "zone trigger tip"};
  EXPECT_EQ(sorted(scene.log), once);

  // Staying inside, even moving about inside, is not a new contact.
  arrow.getComponent<Rigidbody>()->setVelocity({1.5f, 0});
  // Twenty steps of 1/60 s at 1.5 units/s move the tip by 0.5, from x 1 to 1.5, still inside the
  // zone's edge at 2.
  scene.run(20);
  EXPECT_EQ(sorted(scene.log), once);

  arrow.setPosition({-20, 0, 0});
  // The pair must be seen apart in a step before it can count as new. Moving out and back without
  // stepping would not show that.
  scene.run(2);
  arrow.setPosition({0, 1, 0});
  scene.run(1);
  EXPECT_EQ(scene.log.size(), 6u) << "left and came back: told again";
}

TEST(PhysicsTrigger, TwoTriggersMeetAndEachPairIsSeparate) {
  PhysicsScene scene;
  GameObject& zone = scene.wall("zone", {0, 0}, {10, 10});
  zone.getComponent<BoxCollider>()->setTrigger(true);
  scene.listen(zone);
  for (const char* name : {"a", "b"}) {
    GameObject& arrow = scene.mover(name, {0, 0}, {1, 1});
    // The arrows also overlap each other, but just the zone is listening, so that pair leaves no
    // line in the log.
    arrow.getComponent<BoxCollider>()->setTrigger(true);
  }
  scene.run(3);
  EXPECT_EQ(sorted(scene.log), (Log{"zone trigger a", "zone trigger b"}));
}

// ---- solid contacts ----

TEST(PhysicsCollision, LandingIsToldOnceWithWhereAndHow) {
  PhysicsScene scene;
  // Centred at y -1 and 2 high, so the top face is at y 0. The crate, also 2 high, should then
  // rest with its centre near y 1.
  scene.wall("ground", {0, -1}, {100, 2});
  scene.listen(*scene.world.find("ground"));
  GameObject& crate = scene.mover("crate", {0, 5}, {2, 2}, 10);
  Vec2 point, normal, relative;
  int contacts = 0;
  // The lambda writes to the locals above by reference, so they have to live as long as steps are
  // run.
  scene.listen(crate).react = [&](Collider&) {
    const auto& c = scene.physics().contact();
    // A failed ASSERT returns from this lambda only. The test itself goes on, and the count of
    // contacts below then shows that the handler stopped early.
    ASSERT_TRUE(c.hasPoint);
    point = c.point;
    normal = c.normal;
    relative = c.relativeVelocity;
    ++contacts;
  };
  scene.run(120);  // lands and rests
  EXPECT_EQ(sorted(scene.log), (Log{"crate hit ground", "ground hit crate"}));
  EXPECT_EQ(contacts, 1);
  EXPECT_NEAR(point.y, 0, 0.2f) << "on the ground's top face";
  EXPECT_NEAR(normal.x, 0, 1e-4f);
  EXPECT_NEAR(normal.y, -1, 1e-4f) << "from the crate towards the ground";
  // The velocity is that of the other object as seen from the listener: a resting ground minus a
  // crate falling at -v gives +v.
  EXPECT_GT(relative.y, 10) << "the ground comes up at the falling crate";
  // Box2D leaves a skin of about 0.15 units between resting shapes.
  EXPECT_NEAR(crate.position().y, 1, 0.2f);
}

// ---- layers ----

struct LayerCase {
  const char* name;
  bool trigger;
  bool layersCollide;
};

class PhysicsLayerMatrix : public testing::TestWithParam<LayerCase> {};

// Covers the four combinations of trigger or solid with layers that meet or not. Layers that are
// kept apart must silence the events and also let the body through.
TEST_P(PhysicsLayerMatrix, DecidesBothTouchingAndTriggers) {
  const LayerCase& c = GetParam();
  PhysicsScene scene;
  // Set as (17, 10) and read back at the end as (10, 17), which shows the setting has no
  // direction.
  scene.physics().setLayersCollide(17, 10, c.layersCollide);
  GameObject& ground = scene.wall("ground", {0, -1}, {100, 2}, 17);
  ground.getComponent<BoxCollider>()->setTrigger(c.trigger);
  scene.listen(ground);
  GameObject& archer = scene.mover("archer", {0, 2}, {1, 2}, 10, 10);
  scene.run(60);
  if (c.layersCollide) {
    // Only the ground listens, so one line is expected. Height is checked for solid ground alone,
    // since a trigger reports the archer without holding it up.
    EXPECT_EQ(scene.log, (Log{c.trigger ? "ground trigger archer" : "ground hit archer"}));
    if (!c.trigger) {
      EXPECT_GT(archer.position().y, 0.5f) << "stands on the ground";
    }
  } else {
    EXPECT_TRUE(scene.log.empty());
    EXPECT_LT(archer.position().y, -5) << "fell through";
  }
  EXPECT_EQ(scene.physics().layersCollide(10, 17), c.layersCollide) << "both ways";
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsLayerMatrix,
                         testing::Values(LayerCase{"Solid", false, true},
                                         LayerCase{"SolidApart", false, false},
                                         LayerCase{"Trigger", true, true},
                                         LayerCase{"TriggerApart", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shield first rests on the ground, then its layer is changed, then the matrix. Each change is
// made while the body already exists and has to work without rebuilding the scene.
TEST(PhysicsLayers, ChangesToTheMatrixOrAnObjectsLayerTakeEffectAtTheNextStep) {
  PhysicsScene scene;
  scene.physics().setLayersCollide(19, 11, false);
  scene.wall("ground", {0, -1}, {100, 2}, 11);
  GameObject& shield = scene.mover("shield", {0, 1}, {2, 2}, 10, 0);
  scene.run(30);
  EXPECT_NEAR(shield.position().y, 1, 0.2f) << "rests on the ground";

  shield.setLayer(19);  // knocked off: falls through the enemies' ground
  scene.run(30);
  EXPECT_LT(shield.position().y, -2);

  scene.physics().setLayersCollide(19, 11, true);
  shield.setPosition({0, 1, 0});
  // Clears the speed gained while falling, so the last part starts from rest like the first.
  shield.getComponent<Rigidbody>()->setVelocity({});
  scene.run(30);
  EXPECT_NEAR(shield.position().y, 1, 0.2f);
}

// ---- removal from inside a handler ----

enum class Action {
  DestroyArrow,
  DestroySelf,
  DisableOwnCollider,
  DeactivateArrow,
  DisableArrowBody
};

struct RemovalCase {
  const char* name;
  Action action;
  size_t heard;    // contacts the target hears of the two arrows arriving together
  int arrowsLeft;  // arrow objects alive afterwards
};

class PhysicsRemoval : public testing::TestWithParam<RemovalCase> {};

// Two arrows reach the target in the same step, so the handler's action for the first happens
// while the second contact may still be waiting to be told.
TEST_P(PhysicsRemoval, FromAContactHandlerIsSafe) {
  const RemovalCase& c = GetParam();
  PhysicsScene scene;
  GameObject& target = scene.wall("target", {0, 0}, {6, 6});
  target.getComponent<BoxCollider>()->setTrigger(true);
  std::vector<engine::ObjectHandle> arrows;
  for (const char* name : {"a1", "a2"}) {
    GameObject& arrow = scene.mover(name, {-20, 0}, {2, 0.5f});
    arrow.getComponent<Rigidbody>()->setBullet(true);
    arrows.push_back(arrow.handle());
  }
  scene.listen(target).react = [&](Collider& other) {
    // The arrow's collider is on the same object as its body, so this is the object whose handle
    // was stored.
    GameObject& arrow = other.gameObject();
    switch (c.action) {
      case Action::DestroyArrow:
        arrow.destroy();
        break;
      case Action::DestroySelf:
        // The target is just queued here and still exists for the rest of the step, yet it must
        // not hear of the second arrow.
        target.destroy();
        break;
      case Action::DisableOwnCollider:
        target.getComponent<BoxCollider>()->setEnabled(false);
        break;
      case Action::DeactivateArrow:
        arrow.setActive(false);
        break;
      case Action::DisableArrowBody:
        arrow.getComponent<Rigidbody>()->setEnabled(false);
        break;
    }
    // Queries from a handler see the world as it is now.
    scene.physics().overlapCircle({0, 0}, 10);
  };
  const int bodiesBefore = scene.physics().bodyCount();
  // Both are moved before the step, so their contacts belong to the same delivery. In separate
  // steps the case would not be tested.
  for (auto arrow : arrows) scene.world.get(arrow)->setPosition({0, 0, 0});
  scene.run(3);
  EXPECT_EQ(scene.log.size(), c.heard);
  int alive = 0;
  // Adds 1 for each handle that still resolves. A deactivated arrow, or one whose body is
  // disabled, still counts as alive.
  for (auto arrow : arrows) alive += scene.world.get(arrow) != nullptr;
  EXPECT_EQ(alive, c.arrowsLeft);
  scene.run(10);  // nothing left dangling for the next steps either
  EXPECT_LE(scene.physics().bodyCount(), bodiesBefore);
  scene.world.clear();
  // Clearing the world must also take every body out of the physics side, whatever the handler did
  // before.
  EXPECT_EQ(scene.physics().bodyCount(), 0);
}

// Actions on the target itself stop it hearing the second arrow, so they expect 1. Actions on the
// arriving arrow leave the other contact standing, so they expect 2. Destroying leaves no arrows
// because each handler call removes the one that came in.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsRemoval,
    testing::Values(RemovalCase{"DestroyArrow", Action::DestroyArrow, 2, 0},
                    RemovalCase{"DestroySelf", Action::DestroySelf, 1, 2},
                    RemovalCase{"DisableOwnCollider", Action::DisableOwnCollider, 1, 2},
                    RemovalCase{"DeactivateArrow", Action::DeactivateArrow, 2, 2},
                    RemovalCase{"DisableArrowBody", Action::DisableArrowBody, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- bullets with triggers are swept ----

enum class Shape { Circle, Box };

struct SweepCase {
  const char* name;
  float speed;        // the arrow's, units/s
  Shape arrowShape;   // circle: radius 0.1; box: 0.4 x 0.1
  Shape targetShape;  // circle of `targetSize` radius, or a plank `targetSize` wide
  float targetSize;
  Vec2 targetVelocity;
  bool targetTrigger;
  bool layersCollide;
  // Lets the test confirm that a case really needs sweeping, instead of being caught by an
  // ordinary overlap at the end of a step.
  bool passesClean;  // no step ends with the two overlapping
};

class PhysicsSweep : public testing::TestWithParam<SweepCase> {};

TEST_P(PhysicsSweep, TriggerArrowIsToldOfWhatItCrossesOnce) {
  const SweepCase& c = GetParam();
  constexpr float kSkin = 0.1f;  // Box2D's polygon skin in units
  PhysicsScene scene;
  scene.physics().setLayersCollide(10, 17, c.layersCollide);
  GameObject& target = scene.object("target", {30, 0}, 17);
  float targetReach;
  if (c.targetShape == Shape::Circle) {
    target.addComponent<CircleCollider>(c.targetSize).setTrigger(c.targetTrigger);
    targetReach = c.targetSize;
  } else {
    target.addComponent<BoxCollider>(Vec2{c.targetSize, 4}).setTrigger(c.targetTrigger);
    // The reach is measured along x, the arrow's path, so half the plank's width counts and its
    // height of 4 does not.
    targetReach = c.targetSize / 2 + kSkin;
  }
  // A target that does not move gets no Rigidbody, so the cases cover targets with and without
  // one.
  if (c.targetVelocity.length() > 0) {
    auto& body = target.addComponent<Rigidbody>();
    body.setGravityScale(0);
    body.setVelocity(c.targetVelocity);
  }
  GameObject& arrow = scene.object("arrow", {0, 0}, 10);
  auto& body = arrow.addComponent<Rigidbody>();
  body.setGravityScale(0);
  body.setBullet(true);
  body.setVelocity({c.speed, 0});
  float arrowReach;
  if (c.arrowShape == Shape::Circle) {
    arrow.addComponent<CircleCollider>(0.1f).setTrigger(true);
    arrowReach = 0.1f;
  } else {
    arrow.addComponent<BoxCollider>(Vec2{0.4f, 0.1f}).setTrigger(true);
    arrowReach = 0.2f + kSkin;
  }
  scene.listen(arrow);
  scene.listen(target);
  // Both would be at (30, 0) half way through the sixth step.
  float reach = targetReach + arrowReach;
  // Puts the meeting point in the middle of a step, as far as possible from its two ends. At speed
  // 150 a step covers 2.5 units: the start is 16.25, the fifth step ends at 28.75 and the sixth at
  // 31.25. A reach of 1 + 0.1 is less than the 1.25 left on each side, so no step ends in overlap.
  Vec2 start{30 - c.speed * 5.5f / 60, 0};
  Vec2 targetStart = Vec2{30, 0} - c.targetVelocity * (5.5f / 60);

  const Log told = c.layersCollide ? Log{"arrow trigger target", "target trigger arrow"} : Log{};
  // The second pass flies the same path again. It shows that the pair was released after the first
  // crossing and is told once more.
  for (int pass = 1; pass <= 2; ++pass) {
    arrow.setPosition({start.x, start.y, 0});
    target.setPosition({targetStart.x, targetStart.y, 0});
    bool overlapped = false;
    for (int i = 0; i < 20; ++i) {
      scene.run(1);
      overlapped |= (target.position().xy() - arrow.position().xy()).length() < reach;
    }
    // The arrow must be beyond the target at the end, or a missing event could just mean it never
    // got there.
    ASSERT_GT(arrow.position().x, target.position().x + reach) << "flew past";
    EXPECT_EQ(overlapped, !c.passesClean) << "the case is what it says";
    Log expected;
    // The log is not cleared between passes, so the expected lines are repeated once for each pass
    // so far.
    for (int i = 0; i < pass; ++i) expected.insert(expected.end(), told.begin(), told.end());
    EXPECT_EQ(sorted(scene.log), sorted(expected)) << "pass " << pass;
  }
}

// Distances at the ends of the middle step decide passesClean. At 120 they are 1 on each side, and
// a reach of 0.5 + 0.3 = 0.8 stays clear. At 90 they are 0.75, inside a reach of 1.3, so two steps
// in a row end in overlap and still just one contact is told.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsSweep,
    testing::Values(
        SweepCase{
            "HeadRadius1At150", 150, Shape::Circle, Shape::Circle, 1, {0, 0}, true, true, true},
        SweepCase{"SmallHeadAt120", 120, Shape::Box, Shape::Circle, 0.5f, {0, 0}, true, true, true},
        SweepCase{"HeadAt150", 150, Shape::Box, Shape::Circle, 0.75f, {0, 0}, true, true, true},
        SweepCase{"SolidPlankAt120", 120, Shape::Box, Shape::Box, 0.5f, {0, 0}, false, true, true},
        SweepCase{"OncomingHead", 120, Shape::Box, Shape::Circle, 0.5f, {-30, 0}, true, true, true},
        // Relative to where the head ends the step the arrow passes under it: a miss.
        SweepCase{"FallingHeadCrossesThePath",
                  150,
                  Shape::Box,
                  Shape::Circle,
                  0.5f,
                  {0, -120},
                  true,
                  true,
                  true},
        SweepCase{"LayersApart", 120, Shape::Box, Shape::Circle, 0.5f, {0, 0}, true, false, true},
        SweepCase{
            "SolidLayersApart", 150, Shape::Box, Shape::Box, 0.5f, {0, 0}, false, false, true},
        SweepCase{
            "SlowArrowStopsInside", 30, Shape::Box, Shape::Circle, 0.5f, {0, 0}, true, true, false},
        SweepCase{"EndsInsideOnce", 90, Shape::Box, Shape::Circle, 1, {0, 0}, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsSweep, CrossingTwoInOneStepTellsTheNearerFirst) {
  PhysicsScene scene;
  scene.object("head", {30, 0}).addComponent<CircleCollider>(0.3f).setTrigger(true);
  // Spans x 30.95 to 31.45, while the head spans 29.7 to 30.3. With a radius of 0.1 the arrow
  // touches neither at 29.5 nor at 32, so both are crossed within the sixth step.
  scene.wall("body", {31.2f, 0}, {0.5f, 4});
  // Steps end at 29.5 and 32: clear of both.
  GameObject& arrow = scene.object("arrow", {17, 0});
  auto& body = arrow.addComponent<Rigidbody>();
  body.setGravityScale(0);
  body.setBullet(true);
  body.setVelocity({150, 0});
  arrow.addComponent<CircleCollider>(0.1f).setTrigger(true);
  scene.listen(arrow);
  scene.run(6);
  ASSERT_GT(arrow.position().x, 31.6f);
  // Compared without sorting, because the order along the path is the point of this test.
  EXPECT_EQ(scene.log, (Log{"arrow trigger head", "arrow trigger body"}));
}

TEST(PhysicsRemoval, DestroyedObjectsLeaveThePhysicsWorld) {
  PhysicsScene scene;
  GameObject& enemy = scene.mover("enemy", {0, 0}, {2, 4});
  scene.object("shield", {1, 0}, 0, &enemy).addComponent<BoxCollider>(Vec2{0.5f, 3});
  scene.wall("ground", {0, -10}, {50, 1});
  // Three colliders but two bodies: the shield is a child of the enemy and shares its body.
  EXPECT_EQ(scene.physics().bodyCount(), 2);
  enemy.destroy();
  // The removal is queued, so a step has to run before the body count can drop.
  scene.run(1);
  EXPECT_EQ(scene.physics().bodyCount(), 1);
  EXPECT_TRUE(scene.physics().overlapPoint({0, 0}).empty());
}

// ---- changes posted from a handler ----

// Two arrows reach the zone in one step: each handler sees the tree as the step left it, and
// what they post runs after both, in the order posted.
TEST(PhysicsAfterContacts, PostedChangesRunOnceEveryHandlerOfTheStepHasRun) {
  PhysicsScene scene;
  GameObject& zone = scene.wall("zone", {0, 0}, {6, 6});
  zone.getComponent<BoxCollider>()->setTrigger(true);
  for (const char* name : {"a1", "a2"}) {
    GameObject& arrow = scene.mover(name, {-20, 0}, {2, 0.5f});
    arrow.getComponent<Rigidbody>()->setBullet(true);
  }
  std::vector<float> seenAt;
  scene.listen(zone).react = [&](Collider& other) {
    GameObject& arrow = other.gameObject();
    seenAt.push_back(arrow.position().x);
    scene.log.push_back("parent of " + arrow.name() + ": " +
                        (arrow.parent() ? arrow.parent()->name() : "none"));
    // Runs after this handler has returned, so it may refer only to things that outlive the call:
    // the scene, the zone and the arrow object, not the handler's own locals.
    scene.physics().afterContacts([&scene, &arrow, &zone] {
      arrow.setParent(&zone, true);
      scene.log.push_back("stuck " + arrow.name());
    });
  };
  for (GameObject* r : scene.world.roots())
    if (r->name() != "zone") r->setPosition({0, 0, 0});
  scene.run(1);
  const Log heard(scene.log.begin(), scene.log.end());
  // Each of the two handler runs leaves a trigger line and a parent line, and each post adds one:
  // 2 x 2 + 2 = 6.
  ASSERT_EQ(heard.size(), 6u) << "two triggers and two posts";
  Log handlers, posted;
  for (const std::string& line : heard)
    (line.rfind("stuck", 0) == 0 ? posted : handlers).push_back(line);
  // Both arrows report no parent. If the first post ran straight after its own handler, it would
  // still pass here, so the check on the last two entries below is needed as well.
  EXPECT_EQ(sorted(handlers), sorted({"parent of a1: none", "parent of a2: none", "zone trigger a1",
                                      "zone trigger a2"}));
  EXPECT_TRUE(heard[4].rfind("stuck", 0) == 0 && heard[5].rfind("stuck", 0) == 0)
      << "posts run after every handler";
  ASSERT_EQ(zone.childCount(), 2u);
  // Children are appended in the order the posts ran, which is the order of the handlers, so child
  // i belongs to seenAt[i]. Keeping the world position while re-parenting makes the two equal.
  for (size_t i = 0; i < 2; ++i)
    EXPECT_FLOAT_EQ(zone.child(i)->position().x, seenAt[i]) << "where the step left it";
}

// No step is run here, so the change has to be made before afterContacts returns.
TEST(PhysicsAfterContacts, OutsideADeliveryItRunsAtOnce) {
  PhysicsScene scene;
  bool ran = false;
  scene.physics().afterContacts([&ran] { ran = true; });
  EXPECT_TRUE(ran);
}

}  // namespace
