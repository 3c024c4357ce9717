// Tests of contact events: once per pair, who is told, layers, and removal from a handler.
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
  arrow.addComponent<Rigidbody>().setGravityScale(0);
  GameObject& tip = scene.object("tip", {1, 0}, 0, &arrow);
  tip.addComponent<CircleCollider>(0.5f);
  scene.listen(arrow);
  scene.listen(tip);

  scene.run(2);
  EXPECT_TRUE(scene.log.empty());

  arrow.setPosition({0, 0, 0});
  scene.run(1);
  const Log once{"arrow trigger zone", "tip trigger zone", "zone trigger tip"};
  EXPECT_EQ(sorted(scene.log), once);

  // Staying inside, even moving about inside, is not a new contact.
  arrow.getComponent<Rigidbody>()->setVelocity({1.5f, 0});
  scene.run(20);
  EXPECT_EQ(sorted(scene.log), once);

  arrow.setPosition({-20, 0, 0});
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
    arrow.getComponent<BoxCollider>()->setTrigger(true);
  }
  scene.run(3);
  EXPECT_EQ(sorted(scene.log), (Log{"zone trigger a", "zone trigger b"}));
}

// ---- solid contacts ----

TEST(PhysicsCollision, LandingIsToldOnceWithWhereAndHow) {
  PhysicsScene scene;
  scene.wall("ground", {0, -1}, {100, 2});
  scene.listen(*scene.world.find("ground"));
  GameObject& crate = scene.mover("crate", {0, 5}, {2, 2}, 10);
  Vec2 point, normal, relative;
  int contacts = 0;
  scene.listen(crate).react = [&](Collider&) {
    const auto& c = scene.physics().contact();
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

TEST_P(PhysicsLayerMatrix, DecidesBothTouchingAndTriggers) {
  const LayerCase& c = GetParam();
  PhysicsScene scene;
  scene.physics().setLayersCollide(17, 10, c.layersCollide);
  GameObject& ground = scene.wall("ground", {0, -1}, {100, 2}, 17);
  ground.getComponent<BoxCollider>()->setTrigger(c.trigger);
  scene.listen(ground);
  GameObject& archer = scene.mover("archer", {0, 2}, {1, 2}, 10, 10);
  scene.run(60);
  if (c.layersCollide) {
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
    GameObject& arrow = other.gameObject();
    switch (c.action) {
      case Action::DestroyArrow:
        arrow.destroy();
        break;
      case Action::DestroySelf:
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
  for (auto arrow : arrows) scene.world.get(arrow)->setPosition({0, 0, 0});
  scene.run(3);
  EXPECT_EQ(scene.log.size(), c.heard);
  int alive = 0;
  for (auto arrow : arrows) alive += scene.world.get(arrow) != nullptr;
  EXPECT_EQ(alive, c.arrowsLeft);
  scene.run(10);  // nothing left dangling for the next steps either
  EXPECT_LE(scene.physics().bodyCount(), bodiesBefore);
  scene.world.clear();
  EXPECT_EQ(scene.physics().bodyCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsRemoval,
    testing::Values(RemovalCase{"DestroyArrow", Action::DestroyArrow, 2, 0},
                    RemovalCase{"DestroySelf", Action::DestroySelf, 1, 2},
                    RemovalCase{"DisableOwnCollider", Action::DisableOwnCollider, 1, 2},
                    RemovalCase{"DeactivateArrow", Action::DeactivateArrow, 2, 2},
                    RemovalCase{"DisableArrowBody", Action::DisableArrowBody, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsRemoval, DestroyedObjectsLeaveThePhysicsWorld) {
  PhysicsScene scene;
  GameObject& enemy = scene.mover("enemy", {0, 0}, {2, 4});
  scene.object("shield", {1, 0}, 0, &enemy).addComponent<BoxCollider>(Vec2{0.5f, 3});
  scene.wall("ground", {0, -10}, {50, 1});
  EXPECT_EQ(scene.physics().bodyCount(), 2);
  enemy.destroy();
  scene.run(1);
  EXPECT_EQ(scene.physics().bodyCount(), 1);
  EXPECT_TRUE(scene.physics().overlapPoint({0, 0}).empty());
}

}  // namespace
