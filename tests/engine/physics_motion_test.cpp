// Tests of motion in world units: the arrow's arc, bullets, mass and impulses, transform sync.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/ballistics.h"
#include "tests/engine/physics_scene.h"

namespace {

using engine::BodyType;
using engine::BoxCollider;
using engine::CircleCollider;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vec2;
using enginetest::kStep;
using enginetest::PhysicsScene;

// ---- the arrow's arc ----

// An arrow as the game makes one: mass 2, gravity scale 10, a bullet.
Rigidbody& makeArrow(PhysicsScene& scene, Vec2 start) {
  GameObject& arrow = scene.object("arrow", start);
  auto& body = arrow.addComponent<Rigidbody>();
  arrow.addComponent<BoxCollider>(Vec2{6, 0.5f});
  // Set by hand, so the mass doesn't depend on the box. The tests rely on it: an impulse divided
  // by 2 is the start velocity.
  body.setMass(2);
  body.setGravityScale(10);
  body.setBullet(true);
  return body;
}

TEST(PhysicsMotion, ArrowFollowsTheAimArc) {
  PhysicsScene scene;
  const Vec2 start{-80, 20};
  const Vec2 impulse{120, 80};
  Rigidbody& body = makeArrow(scene, start);
  GameObject& arrow = body.gameObject();
  body.addImpulse(impulse);
  // The impulse changes the velocity at once, before any step: 120 / 2 = 60 and 80 / 2 = 40.
  EXPECT_FLOAT_EQ(body.velocity().x, 60);
  EXPECT_FLOAT_EQ(body.velocity().y, 40);

  const Vec2 v0 = impulse * 0.5f;
  const Vec2 g{0, -9.81f * 10};
  // 90 steps of 1/60 s are 1.5 s of flight. Checking at each step shows where a path starts to
  // drift, not just that it did.
  for (int n = 1; n <= 90; ++n) {
    scene.run(1);
    float t = n * kStep;
    Vec2 at = arrow.position().xy();
    // Exactly the stepped path the aim preview draws...
    Vec2 stepped = engine::ballisticPosition(start, v0, 10, n);
    ASSERT_NEAR(at.x, stepped.x, 0.01f) << "step " << n;
    ASSERT_NEAR(at.y, stepped.y, 0.01f) << "step " << n;
    // ...and the smooth parabola, short of the half-step lag of a fixed-step integrator.
    Vec2 smooth = start + v0 * t + g * (0.5f * t * t);
    // The integrator adds gravity to the velocity before it moves the body, so after n steps the
    // fall is g * h² * n(n+1)/2 rather than g * t²/2. The difference is g * h * t/2, which grows
    // with time: about 1.23 units at step 90.
    float lag = 0.5f * 98.1f * kStep * t;
    ASSERT_NEAR(at.x, smooth.x, 0.01f) << "step " << n;
    ASSERT_NEAR(at.y, smooth.y - lag, 0.01f) << "step " << n;
  }
  // Velocity has no such lag: 40 - 147.15 = -107.15 after 1.5 s.
  EXPECT_NEAR(body.velocity().y, 40 - 98.1f * 1.5f, 0.01f);
}

// Launched, the arrow lies on the smooth parabola itself, which the aim preview draws.
TEST(PhysicsMotion, LaunchedArrowFollowsTheSmoothParabola) {
  PhysicsScene scene;
  const Vec2 start{-80, 20};
  const Vec2 impulse{120, 80};
  Rigidbody& body = makeArrow(scene, start);
  GameObject& arrow = body.gameObject();
  // Takes the same impulse as addImpulse but has to make up for the half-step lag. A plain impulse
  // would leave the arrow about 1.23 units too low by step 90, far outside the 0.01 allowed below.
  body.launch(impulse);

  const Vec2 v0 = impulse * 0.5f;
  const Vec2 g{0, -9.81f * 10};
  for (int n = 1; n <= 90; ++n) {
    scene.run(1);
    float t = n * kStep;
    Vec2 smooth = start + v0 * t + g * (0.5f * t * t);
    ASSERT_NEAR(arrow.position().x, smooth.x, 0.01f) << "step " << n;
    ASSERT_NEAR(arrow.position().y, smooth.y, 0.01f) << "step " << n;
  }
}

// An arrow of 1 unit at 150 units/s covers 2.5 units a step: more than itself and the target.
struct BulletCase {
  // The two flags set up the shot and `stops` is the outcome expected. The one pairing that lets
  // the arrow through is a moving target and an arrow that is not a bullet.
  const char* name;
  bool dynamicTarget;
  bool bullet;
  bool stops;
};

class PhysicsBullet : public testing::TestWithParam<BulletCase> {};

TEST_P(PhysicsBullet, FastArrowAndThinTarget) {
  const BulletCase& c = GetParam();
  PhysicsScene scene;
  GameObject& target = scene.wall("target", {30, 0}, {0.5f, 20});
  if (c.dynamicTarget) {
    // Adding a Rigidbody turns the wall into a dynamic body. Without gravity it stays in the
    // arrow's path, and at 500 kg a hit hardly shifts it.
    auto& plank = target.addComponent<Rigidbody>();
    plank.setGravityScale(0);
    plank.setMass(500);
  }
  // Started so that no step ends with the arrow touching the target.
  GameObject& arrow = scene.mover("arrow", {1.25f, 0}, {1, 0.2f});
  auto& body = *arrow.getComponent<Rigidbody>();
  body.setBullet(c.bullet);
  body.setVelocity({150, 0});
  scene.run(40);  // long past the target: 100 units
  // The near side of the target, taken from where it is now because a dynamic one may have been
  // pushed.
  float face = target.position().x - 0.25f;
  if (c.stops)
    EXPECT_LT(arrow.position().x, face) << "went through";
  else
    EXPECT_GT(arrow.position().x, face + 10) << "only bullets sweep against moving bodies";
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsBullet,
                         testing::Values(BulletCase{"StaticWall", false, true, true},
                                         BulletCase{"StaticWallNoBullet", false, false, true},
                                         BulletCase{"DynamicPlank", true, true, true},
                                         BulletCase{"DynamicPlankNoBullet", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- mass, impulses, forces ----

TEST(PhysicsMotion, MassAndPushesAreInWorldUnits) {
  PhysicsScene scene;
  GameObject& crate = scene.mover("crate", {0, 0}, {2, 1});
  auto& body = *crate.getComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(body.mass(), 1) << "1 kg until told";
  body.setAutoMass(true);
  EXPECT_NEAR(body.mass(), 2, 1e-4f) << "density 1 kg per square unit times 2x1";
  // Automatic mass is still on, so a new density takes effect by itself: 3 times the area of 2 is
  // 6.
  crate.getComponent<BoxCollider>()->setDensity(3);
  EXPECT_NEAR(body.mass(), 6, 1e-4f);
  // A mass set by hand replaces the computed one.
  body.setMass(5);
  EXPECT_FLOAT_EQ(body.mass(), 5);
  body.setMass(-1);  // refused
  EXPECT_FLOAT_EQ(body.mass(), 5);

  // At 5 kg this gives 10 / 5 = 2 and -5 / 5 = -1, readable without a step.
  body.addImpulse({10, -5});
  EXPECT_NEAR(body.velocity().x, 2, 1e-5f);
  EXPECT_NEAR(body.velocity().y, -1, 1e-5f);
  // Clears the impulse's velocity so that the next check sees the force alone.
  body.setVelocity({});
  // Unlike an impulse, a force acts over time, so its effect is read only after a step.
  body.addForce({300, 0});  // for one step: 300 / 5 kg * 1/60 s
  scene.run(1);
  EXPECT_NEAR(body.velocity().x, 1, 1e-4f);
  EXPECT_NEAR(body.angularVelocity(), 0, 1e-4f);

  // Off the centre the same push also spins it, counter-clockwise for an upward push at +x.
  body.setVelocity({});
  // The speed gained is the same as for a central push, 1 / 5 = 0.2. The arm of 1 unit adds spin:
  // for an even 2x1 box of 5 kg about 0.48 rad/s, or 27 degrees/s, well over the bound.
  body.addImpulseAtPoint({0, 1}, crate.position().xy() + Vec2{1, 0});
  EXPECT_NEAR(body.velocity().y, 0.2f, 1e-4f);
  EXPECT_GT(body.angularVelocity(), 1);
}

TEST(PhysicsMotion, ImpulseBeforeTheBodyExistsBecomesItsStartVelocity) {
  PhysicsScene scene;
  GameObject& arrow = scene.object("arrow", {0, 0});
  // Has to come before the Rigidbody is added, so that no body is made yet and the settings and
  // the impulse must be kept until there is one.
  arrow.setActive(false);
  auto& body = arrow.addComponent<Rigidbody>();
  arrow.addComponent<BoxCollider>(Vec2{6, 0.5f});
  body.setMass(2);
  body.setGravityScale(0);
  body.addImpulse({120, 0});
  EXPECT_FALSE(body.inWorld());
  arrow.setActive(true);
  // The kept impulse gives 120 / 2 = 60 units/s, so one second covers 60 units.
  scene.run(60);
  EXPECT_NEAR(arrow.position().x, 60, 0.01f);
}

// ---- transforms both ways ----

TEST(PhysicsTransform, DynamicBodyMovesItsObjectAndAHandMoveTeleportsIt) {
  PhysicsScene scene;
  GameObject& rock = scene.mover("rock", {0, 50}, {2, 2}, 1);
  auto& body = *rock.getComponent<Rigidbody>();
  // Damping would slow the spin, and the turn after one second would fall short of 90 degrees.
  body.setDamping(0, 0);
  body.setAngularVelocity(90);
  scene.run(60);
  EXPECT_LT(rock.position().y, 50 - 4) << "fell about 9.81 * 1^2 / 2 units";
  EXPECT_NEAR(rock.rotation(), 90, 0.01f);

  // Position and rotation are written on the object, not on the body. The next step must carry
  // both over to the body before it simulates.
  rock.setPosition({100, 200, 0});
  rock.transform().localRotation = 0;
  // Read before the step, because the step itself adds gravity to it.
  float vy = body.velocity().y;
  scene.run(1);
  EXPECT_NEAR(body.position().x, 100, 0.01f);
  // One step from the new place, with gravity added to the velocity before the move. With vy near
  // -9.81 that is about 0.17 units down from 200.
  EXPECT_NEAR(body.position().y, 200 + (vy - 9.81f * kStep) * kStep, 0.01f) << "velocity kept";
  EXPECT_NEAR(rock.position().y, body.position().y, 1e-3f);
  // The spin survives the move too, but counts from the new rotation.
  EXPECT_NEAR(body.rotation(), 1.5f, 0.01f) << "90 deg/s for one step from 0";
}

TEST(PhysicsTransform, DynamicChildUnderARotatedMirroredParentWritesWorldPose) {
  PhysicsScene scene;
  GameObject& stage = scene.object("stage", {10, 5});
  stage.transform().localRotation = 30;
  stage.transform().flipY = true;
  GameObject& ball = scene.object("ball", {4, 0}, 0, &stage);
  ball.addComponent<Rigidbody>().setGravityScale(0);
  ball.addComponent<CircleCollider>(1.f);
  auto& body = *ball.getComponent<Rigidbody>();
  // The world position, since the ball's own {4, 0} is measured along the stage's turned axes.
  Vec2 before = ball.position().xy();
  EXPECT_NEAR(body.position().x, before.x, 1e-3f);
  EXPECT_NEAR(body.position().y, before.y, 1e-3f);
  // World units again: 60 units/s for one step is 1 unit along world x. Written back as a local
  // offset without undoing the parent's rotation and flip, the ball would go off at an angle.
  body.setVelocity({60, 0});
  body.setAngularVelocity(60);
  scene.run(1);
  EXPECT_NEAR(ball.position().x, before.x + 1, 1e-3f);
  EXPECT_NEAR(ball.position().y, before.y, 1e-3f);
  EXPECT_NEAR(ball.rotation(), body.rotation(), 1e-3f);
}

struct FollowCase {
  const char* name;
  BodyType type;  // Kinematic, Static, or Dynamic standing for a body-less collider
  // When true the collider gets no Rigidbody and `type` is not read.
  bool bodyless;
};

class PhysicsFollow : public testing::TestWithParam<FollowCase> {};

TEST_P(PhysicsFollow, StillBodiesFollowTheirObject) {
  const FollowCase& c = GetParam();
  PhysicsScene scene;
  GameObject& post = scene.object("post", {0, 0});
  if (!c.bodyless) post.addComponent<Rigidbody>(c.type);
  post.addComponent<BoxCollider>(Vec2{2, 2});
  // Puts the shape into the world at the origin first, so that the move below is a real change of
  // place and not just its starting pose.
  scene.run(1);
  // The z of 3 means nothing to a 2D body; it is there to show that the physics doesn't overwrite
  // it.
  post.setPosition({40, 10, 3});
  post.transform().localRotation = 45;
  scene.run(1);
  EXPECT_EQ(post.position(), (engine::Vec3{40, 10, 3})) << "the physics left the object alone";
  auto& physics = scene.physics();
  EXPECT_TRUE(physics.overlapPoint({0, 0}).empty());
  EXPECT_EQ(physics.overlapPoint({40, 10}).size(), 1u);
  // Rotated 45 degrees a 2x2 box reaches 1.41 along the axes, not along the diagonals.
  EXPECT_EQ(physics.overlapPoint({41.3f, 10}).size(), 1u);
  // This point is 1.34 from the centre, straight out through a side that lies 1 away. A box that
  // had moved but not turned would contain it and miss the point at 41.3, so the pair proves the
  // rotation.
  EXPECT_TRUE(physics.overlapPoint({40.95f, 10.95f}).empty());
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsFollow,
                         testing::Values(FollowCase{"Kinematic", BodyType::Kinematic, false},
                                         FollowCase{"Static", BodyType::Static, false},
                                         FollowCase{"Bodyless", BodyType::Static, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsTransform, KinematicBodyWithVelocityMovesItsObject) {
  PhysicsScene scene;
  GameObject& walker = scene.object("walker", {0, 0});
  auto& body = walker.addComponent<Rigidbody>(BodyType::Kinematic);
  walker.addComponent<BoxCollider>(Vec2{4, 10});
  body.setVelocity({-30, 0});
  // Half a second at -30 units/s. Here the body drives the object, where a kinematic body at rest
  // follows it.
  scene.run(30);
  EXPECT_NEAR(walker.position().x, -15, 1e-3f);
}

TEST(PhysicsTransform, ChildColliderSitsAtTheChildsPlaceOnTheBody) {
  PhysicsScene scene;
  GameObject& enemy = scene.object("enemy", {10, 0});
  enemy.transform().localRotation = 90;
  auto& body = enemy.addComponent<Rigidbody>();
  body.setGravityScale(0);
  // The shape is two levels below the body: enemy holds the Rigidbody, arm gives the offset, hand
  // has the scale and the collider.
  GameObject& arm = scene.object("arm", {4, 0}, 0, &enemy);
  GameObject& hand = scene.object("hand", {0, 0}, 0, &arm);
  hand.transform().localScale = {2, 2, 1};
  auto& grip = hand.addComponent<CircleCollider>(0.5f);
  scene.run(1);

  auto& physics = scene.physics();
  // Local x of a body turned 90 degrees is world y; the hand's scale doubles the radius.
  EXPECT_EQ(physics.overlapPoint({10, 4.9f}).size(), 1u);
  EXPECT_TRUE(physics.overlapPoint({10, 5.1f}).empty());
  EXPECT_TRUE(physics.overlapPoint({14, 0}).empty());
  EXPECT_EQ(grip.attachedRigidbody(), &body);
  // Counts levels up from the collider's own object: 1 is the arm, 2 the enemy, and past the root
  // there is nothing.
  EXPECT_EQ(grip.ownerAt(2), &enemy);
  EXPECT_EQ(grip.gameObject().parent()->parent(), &enemy);
  EXPECT_EQ(grip.ownerAt(3), nullptr);

  // It moves with the body, and moving the arm under the body moves the shape.
  body.setVelocity({60, 0});
  scene.run(1);
  EXPECT_EQ(physics.overlapPoint({11, 4.9f}).size(), 1u);
  arm.transform().localPosition = {8, 0, 0};
  scene.run(1);
  // The body is still moving, so this step also takes it to x = 12. The arm's offset of 8 puts the
  // top of the circle at y = 9, and its old place is empty.
  EXPECT_EQ(physics.overlapPoint({12, 8.9f}).size(), 1u);
  EXPECT_TRUE(physics.overlapPoint({12, 4}).empty());
}

TEST(PhysicsTransform, ColliderJoinsABodyAddedLaterAndStaysWhenItGoes) {
  PhysicsScene scene;
  GameObject& crate = scene.object("crate", {0, 0});
  auto& box = crate.addComponent<BoxCollider>(Vec2{2, 2});
  // The collider works without a body at first and must be taken over by the one added next.
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  auto& body = crate.addComponent<Rigidbody>();
  body.setGravityScale(0);
  body.setVelocity({60, 0});
  scene.run(10);
  EXPECT_EQ(box.attachedRigidbody(), &body);
  EXPECT_NEAR(crate.position().x, 10, 1e-3f);
  EXPECT_EQ(scene.physics().overlapPoint({10, 0}).size(), 1u);

  body.setEnabled(false);  // the collider stays, standing still where the object is
  scene.run(10);
  // The shape is now without a body again, yet must still be found where the object stopped.
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  EXPECT_NEAR(crate.position().x, 10, 1e-3f);
  EXPECT_EQ(scene.physics().overlapPoint({10, 0}).size(), 1u);

  body.setEnabled(true);  // comes back with the velocity it had
  scene.run(10);
  // Ten more steps at 60 units/s add 10. The ten spent disabled added nothing.
  EXPECT_NEAR(crate.position().x, 20, 1e-3f);
}

TEST(PhysicsTransform, ReparentedColliderMovesToTheNewBody) {
  PhysicsScene scene;
  GameObject& a = scene.mover("a", {0, 0}, {1, 1});
  GameObject& b = scene.mover("b", {50, 0}, {1, 1});
  GameObject& tip = scene.object("tip", {2, 0}, 0, &a);
  auto& shape = tip.addComponent<CircleCollider>(0.5f);
  scene.run(1);
  EXPECT_EQ(shape.attachedRigidbody(), a.getComponent<Rigidbody>());
  // Only the parent changes and the local offset of 2 stays, so the tip lands at 50 + 2 = 52. The
  // step lets the shape follow.
  tip.setParent(&b);
  scene.run(1);
  EXPECT_EQ(shape.attachedRigidbody(), b.getComponent<Rigidbody>());
  EXPECT_EQ(scene.physics().overlapPoint({52, 0}).size(), 1u);
}

}  // namespace
