// Tests of ragdolls: bodies take over the bones, joints hold them together, impulses push parts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/physics_world.h"
#include "engine/skeleton/skeleton.h"
#include "tests/engine/skeleton_test_rig.h"

namespace {

using engine::Skeleton;
using engine::SpriteQuad;
using engine::Vec2;
using engine::World;

// Drives a skeleton's ragdoll inside a real World stepped in frames of 1/60 s. A typical test
// builds a Rigged, calls ragdoll() with an impulse and a part name, then compares bones, drawn
// quads or bodies with what they were before. Poses must be read before ragdoll(), because from
// then on the bodies place the bones. Tests about impulses or angle limits switch gravity off, so
// that pushes and joints alone cause the motion.
constexpr float kFrame = 1 / 60.f;

// The member order matters: the object is created in the world and the skeleton on the object, so
// each initialiser needs the one above it. Both references own nothing and must not be used once
// the object is gone.
struct Rigged {
  World world;
  engine::GameObject& object = world.create("archer");
  Skeleton& skeleton = object.addComponent<Skeleton>(skeletontest::testRig());
  // Advances the whole world and not just the skeleton, so clips and bodies move together; run(60)
  // is about one second.
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
};

float distance(Vec2 a, Vec2 b) {
  return (a - b).length();
}

std::vector<SpriteQuad> draws(const Skeleton& s) {
  std::vector<SpriteQuad> quads;
  s.collectDraws(quads);
  return quads;
}

class SkeletonRagdollTakeover : public ::testing::TestWithParam<bool> {};

// The pose does not jump when the bodies take over, mirrored or not.
TEST_P(SkeletonRagdollTakeover, KeepsThePoseItDiedIn) {
  Rigged r;
  // An object away from the origin shows up bodies placed in the object's space instead of the
  // world's.
  r.object.transform().localPosition = {50, 20, 0};
  r.skeleton.setMirrored(GetParam());
  r.skeleton.animation().setAnimation(0, "swing", true);
  // 20 frames are a third of a second, which leaves the arm between the two keys of "swing" and
  // not in the setup pose.
  r.run(20);
  std::vector<SpriteQuad> before = draws(r.skeleton);
  Vec2 hand = r.skeleton.boneWorldPosition("hand");
  // With no impulse and no world step between the two captures, a difference can come from the
  // takeover alone.
  ASSERT_TRUE(r.skeleton.ragdoll({0, 0}, "body"));
  EXPECT_TRUE(r.skeleton.ragdolled());
  std::vector<SpriteQuad> after = draws(r.skeleton);
  // The loop below indexes both lists with one counter, so a size mismatch has to stop the test
  // here.
  ASSERT_EQ(after.size(), before.size());
  for (size_t q = 0; q < after.size(); ++q)
    for (int i = 0; i < 4; ++i)
      EXPECT_LT(distance(after[q].corners[i], before[q].corners[i]), 1e-3f)
          << after[q].sprite << " corner " << i;
  // The hand has no body of its own, so this also covers a bone that is carried by a part above
  // it.
  EXPECT_LT(distance(r.skeleton.boneWorldPosition("hand"), hand), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(SkeletonRagdoll, SkeletonRagdollTakeover, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Mirrored" : "Facing"; });

TEST(SkeletonRagdoll, BonesFollowTheFallingBodiesAndJointsHold) {
  Rigged r;
  // The count is compared as a difference, so the test does not depend on how many bodies a new
  // world holds.
  int bodiesBefore = r.world.physics().bodyCount();
  r.skeleton.animation().setAnimation(0, "swing", true);
  r.run(5);
  ASSERT_TRUE(r.skeleton.ragdoll({0, 0}, "body"));
  EXPECT_EQ(r.world.physics().bodyCount(), bodiesBefore + 3) << "one body per part";
  float elapsed = r.skeleton.animation().currentElapsed();
  Vec2 hip = r.skeleton.boneWorldPosition("hip");
  r.run(60);

  EXPECT_FLOAT_EQ(r.skeleton.animation().currentElapsed(), elapsed) << "the clip stopped";
  engine::PhysicsBody body = r.skeleton.ragdollBody("body");
  ASSERT_TRUE(body.valid());
  Vec2 hipNow = r.skeleton.boneWorldPosition("hip");
  // World y grows upwards, so falling makes it smaller.
  EXPECT_LT(hipNow.y, hip.y - 2) << "a second of gravity pulls it down";
  // The body's box is centred 2 above the hip, so position() has to mean the bone's origin here
  // and not the middle of the box.
  EXPECT_LT(distance(hipNow, body.position()), 1e-3f) << "the bone is where its body is";

  // Each joint keeps its part's bone origin on the point of the parent part where it was.
  const engine::Affine& hipM = r.skeleton.boneWorldMatrix(r.skeleton.boneIndex("hip"));
  // {0, 3} and {2, 0} are where the rig puts head and arm on the hip. "swing" only turns the arm,
  // so these offsets still hold at the takeover. The tolerance leaves the joints a little give.
  EXPECT_LT(distance(r.skeleton.boneWorldPosition("head"), hipM.apply({0, 3})), 0.05f);
  EXPECT_LT(distance(r.skeleton.boneWorldPosition("arm"), hipM.apply({2, 0})), 0.05f);
  // A bone without a body rides on the nearest part above it.
  EXPECT_NEAR(distance(r.skeleton.boneWorldPosition("hand"), r.skeleton.boneWorldPosition("arm")),
              4, 1e-3f);
}

// Part and bone names differ: part "body" drives bone "hip", and part "bone" drives bone "arm".
struct PushCase {
  const char* part;
  const char* bone;
};

class SkeletonRagdollPush : public ::testing::TestWithParam<PushCase> {};

TEST_P(SkeletonRagdollPush, MovesTheNamedPart) {
  const PushCase& c = GetParam();
  Rigged r;
  r.world.physics().setGravity({0, 0});
  r.run(1);
  Vec2 start = r.skeleton.boneWorldPosition(c.bone);
  ASSERT_TRUE(r.skeleton.ragdoll({20, 0}, c.part));
  // Velocities are read before the world steps: the impulse shows at once on the pushed part,
  // while the joints have had no step in which to pass it on.
  for (const char* part : {"body", "head", "bone"}) {
    float vx = r.skeleton.ragdollBody(part).velocity().x;
    if (std::string(part) == c.part)
      EXPECT_GT(vx, 1) << part << " took the impulse";
    else
      EXPECT_FLOAT_EQ(vx, 0) << part << " is still until the joints pull it";
  }
  r.run(10);
  // 10 frames are a sixth of a second, so moving 0.5 takes an average speed of 3.
  EXPECT_GT(r.skeleton.boneWorldPosition(c.bone).x, start.x + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(SkeletonRagdoll, SkeletonRagdollPush,
                         ::testing::Values(PushCase{"head", "head"}, PushCase{"body", "hip"},
                                           PushCase{"bone", "arm"}),
                         [](const auto& info) { return std::string(info.param.part); });

struct LimitCase {
  bool mirrored;
  float spin;      // angular impulse on the head
  float farthest;  // the head's turn against the body can reach this and no further
};

class SkeletonRagdollLimits : public ::testing::TestWithParam<LimitCase> {};

// The head may turn -10..60 against the body; mirrored, the same look is -60..10.
TEST_P(SkeletonRagdollLimits, HoldTheHeadMirroredWithThePose) {
  const LimitCase& c = GetParam();
  Rigged r;
  r.world.physics().setGravity({0, 0});
  r.skeleton.setMirrored(c.mirrored);
  r.skeleton.ragdoll({0, 0}, "head");
  engine::PhysicsBody head = r.skeleton.ragdollBody("head"), body = r.skeleton.ragdollBody("body");
  // The head bone is already turned 90 against the hip in the setup pose, so the starting
  // difference is taken off and only the turn since the takeover counts.
  float start = head.angle() - body.angle();
  head.addAngularImpulse(c.spin);
  // Keeps the turn of largest size with its sign. The head can swing back after hitting the limit,
  // so the last frame's value would not do.
  float reached = 0;
  for (int i = 0; i < 60; ++i) {
    r.run(1);
    float turn = head.angle() - body.angle() - start;
    if (std::abs(turn) > std::abs(reached)) reached = turn;
  }
  EXPECT_NEAR(reached, c.farthest, 3) << "the spin is strong enough to hit the limit";
}

// Mirroring swaps and negates the limits: a spin of 5 stops at 60 when facing and at 10 when
// mirrored.
INSTANTIATE_TEST_SUITE_P(SkeletonRagdoll, SkeletonRagdollLimits,
                         ::testing::Values(LimitCase{false, 5, 60}, LimitCase{false, -5, -10},
                                           LimitCase{true, 5, 10}, LimitCase{true, -5, -60}));

TEST(SkeletonRagdoll, AnUnknownPartPushesTheFirst) {
  Rigged r;
  ::testing::internal::CaptureStderr();
  // An unknown part name is logged but does not refuse the ragdoll: the impulse goes to the first
  // part in the rig's list.
  ASSERT_TRUE(r.skeleton.ragdoll({10, 0}, "tail"));
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("ragdoll: no part 'tail', pushing 'body'"), std::string::npos) << log;
  EXPECT_GT(r.skeleton.ragdollBody("body").velocity().x, 0);
}

TEST(SkeletonRagdoll, ASecondHitPushesAgain) {
  Rigged r;
  r.world.physics().setGravity({0, 0});
  int bodies = r.world.physics().bodyCount();
  r.skeleton.ragdoll({0, 0}, "head");
  EXPECT_FLOAT_EQ(r.skeleton.ragdollBody("head").velocity().y, 0);
  // On a skeleton that is already ragdolled the call adds its impulse to the existing bodies.
  r.skeleton.ragdoll({0, 10}, "head");
  EXPECT_GT(r.skeleton.ragdollBody("head").velocity().y, 0);
  EXPECT_EQ(r.world.physics().bodyCount(), bodies + 3) << "no second set of bodies";
}

TEST(SkeletonRagdoll, BodiesGoWithTheObjectOrWhenItEnds) {
  Rigged r;
  int bodies = r.world.physics().bodyCount();
  r.skeleton.ragdoll({0, 0}, "body");
  engine::PhysicsBody head = r.skeleton.ragdollBody("head");
  r.object.destroy();
  // The count is checked after a step, which gives the world the chance to carry out the
  // destruction.
  r.run(1);
  EXPECT_EQ(r.world.physics().bodyCount(), bodies);
  // The handle outlives its body, and valid() is how a holder finds that out.
  EXPECT_FALSE(head.valid());

  Rigged reused;
  reused.skeleton.animation().setAnimation(0, "swing", true);
  // No frame has run since setAnimation(), so the clip stands at 0. The 30 ragdolled frames must
  // add nothing, and the one after endRagdoll() brings it to exactly kFrame.
  reused.skeleton.ragdoll({0, 0}, "body");
  reused.run(30);
  reused.skeleton.endRagdoll();
  EXPECT_FALSE(reused.skeleton.ragdolled());
  // The count comes from the first world, which was set up the same way.
  EXPECT_EQ(reused.world.physics().bodyCount(), bodies);
  reused.run(1);
  EXPECT_NEAR(reused.skeleton.animation().currentElapsed(), kFrame, 1e-6f)
      << "the clip stood still while ragdolled and goes on now";
  EXPECT_LT(distance(reused.skeleton.boneWorldPosition("hip"), {0, 10}), 1e-4f)
      << "back in the pose, not where the body fell";
}

TEST(SkeletonRagdoll, RefusedWithoutPartsOrAnObject) {
  auto plain = engine::loadRigFromString(R"({"name": "post", "bones": [{"name": "a"}]})").rig;
  ASSERT_TRUE(plain);
  World world;
  Skeleton& post = world.create("post").addComponent<Skeleton>(plain);
  // Built directly and not through addComponent(), so it belongs to no object. Its rig does have
  // parts, which leaves the missing object as the reason for refusal.
  Skeleton loose(skeletontest::testRig());
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(post.ragdoll({1, 0}, "body"));
  EXPECT_FALSE(loose.ragdoll({1, 0}, "body"));
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(post.ragdolled());
  EXPECT_FALSE(loose.ragdolled());
  EXPECT_NE(log.find("post: ragdoll: the rig has no ragdoll parts"), std::string::npos) << log;
  EXPECT_NE(log.find("tester: ragdoll: the skeleton is on no object"), std::string::npos) << log;
}

}  // namespace
