// Tests of bodies made directly and revolute joints, the way a ragdoll uses them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/physics_scene.h"

namespace {

using engine::BodyDef;
using engine::BodyType;
using engine::JointId;
using engine::PhysicsBody;
using engine::RevoluteJointDef;
using engine::Rigidbody;
using engine::Vec2;
using enginetest::PhysicsScene;

float distance(Vec2 a, Vec2 b) {
  return (a - b).length();
}

// A hanging chain of bones: bone i spans y = -2i .. -2(i+1) below a fixed anchor.
struct Chain {
  // Both lists run from top to bottom. joints[i] ties bones[i] to the bone above it, or to the
  // anchor body when i is 0, so an index means the same place in either list.
  std::vector<PhysicsBody> bones;
  std::vector<JointId> joints;
};

// Builds the chain downwards, keeping the last body made in `above` so that the next hinge can use
// it. `limit` is in degrees either way; 0 leaves the hinges free.
Chain hangChain(engine::PhysicsWorld& physics, PhysicsBody anchor, int count, float limit) {
  Chain chain;
  PhysicsBody above = anchor;
  for (int i = 0; i < count; ++i) {
    BodyDef def;
    // The centre of a 2 unit long bone, one unit below its top end: bone 1 sits at y = -3 and
    // spans -2 to -4.
    def.position = {0, -2.f * i - 1};
    def.gravityScale = 10;
    def.layer = 17;
    PhysicsBody bone = physics.createBody(def);
    bone.addBox({0.5f, 2});
    RevoluteJointDef joint;
    joint.a = above;
    joint.b = bone;
    // In world units, at the edge the two bones share. For bone 1 that is y = -2, the bottom of
    // bone 0 and the top of bone 1.
    joint.anchor = {0, -2.f * i};
    // A limit of 0 has to switch limiting off. Bounds of 0 and 0 that were in force would lock the
    // hinge straight instead of freeing it.
    joint.limitAngle = limit > 0;
    joint.lowerAngle = -limit;
    joint.upperAngle = limit;
    chain.joints.push_back(physics.createRevoluteJoint(joint));
    chain.bones.push_back(bone);
    above = bone;
  }
  return chain;
}

TEST(PhysicsJoint, ChainHoldsTogetherAndKeepsItsLimits) {
  PhysicsScene scene;
  auto& physics = scene.physics();
  BodyDef pinDef;
  pinDef.type = BodyType::Static;
  PhysicsBody pin = physics.createBody(pinDef);
  // Four bones whose hinges may bend 20 degrees each way.
  Chain chain = hangChain(physics, pin, 4, 20);
  for (JointId j : chain.joints) ASSERT_TRUE(physics.jointExists(j));
  // Kick the bottom bone sideways hard: the joints bend only up to their limits.
  chain.bones.back().addImpulse({40, 0});
  // The largest bend of any joint in either direction. Stepping one at a time catches the peak,
  // which a look at the end state alone could miss.
  float widest = 0;
  for (int i = 0; i < 120; ++i) {
    scene.run(1);
    for (JointId j : chain.joints) widest = std::max(widest, std::abs(physics.jointAngle(j)));
  }
  // Without this the limit check below would also pass for a chain that never moved.
  EXPECT_GT(widest, 5) << "the kick bent the chain";
  // Box2D lets a limit give by its 2 degree slop, and a hard kick by a little more.
  EXPECT_LT(widest, 20 + 4) << "within the limits";
  // Bone i's top end stays on bone i-1's bottom end.
  for (size_t i = 1; i < chain.bones.size(); ++i) {
    const PhysicsBody& upper = chain.bones[i - 1];
    const PhysicsBody& lower = chain.bones[i];
    // World position of a point `along` units up the bone's own axis from its centre: 1 is the top
    // end, -1 the bottom. The body angle is in degrees, hence the conversion. At 90 degrees the
    // top end lies at (-1, 0) from the centre.
    auto end = [](const PhysicsBody& b, float along) {
      float rad = b.angle() * 3.14159265f / 180.f;
      return b.position() + Vec2{-std::sin(rad) * along, std::cos(rad) * along};
    };
    EXPECT_LT(distance(end(upper, -1), end(lower, 1)), 0.1f) << "joint " << i;
  }
}

TEST(PhysicsJoint, JointsGoWithTheirBodies) {
  PhysicsScene scene;
  auto& physics = scene.physics();
  BodyDef pinDef;
  pinDef.type = BodyType::Static;
  PhysicsBody pin = physics.createBody(pinDef);
  Chain chain = hangChain(physics, pin, 3, 0);
  // The middle bone of three. Joint 1 holds it to bone 0 and joint 2 holds bone 2 to it, so both
  // must go; joint 0 links the pin and bone 0 and stays.
  chain.bones[1].destroy();
  EXPECT_FALSE(chain.bones[1].valid());
  EXPECT_TRUE(physics.jointExists(chain.joints[0]));
  EXPECT_FALSE(physics.jointExists(chain.joints[1]));
  EXPECT_FALSE(physics.jointExists(chain.joints[2]));
  EXPECT_EQ(physics.jointAngle(chain.joints[1]), 0.f);
  // A stale handle reads defaults and ignores pushes.
  EXPECT_EQ(chain.bones[1].position(), Vec2{});
  // Nothing is checked afterwards: the call only has to return without harm.
  chain.bones[1].addImpulse({1, 0});

  physics.destroyJoint(chain.joints[0]);
  EXPECT_FALSE(physics.jointExists(chain.joints[0]));
  // Slots are reused with a new generation: the old id stays dead.
  JointId again = physics.createRevoluteJoint({pin, chain.bones[0], {0, 0}});
  EXPECT_TRUE(physics.jointExists(again));
  EXPECT_FALSE(physics.jointExists(chain.joints[0]));
  scene.run(30);
  // Bone 2 began at y = -5 and could hang no lower while chained. Half a second of free fall at
  // 98.1 units/s² takes it about 12 units further down.
  EXPECT_LT(chain.bones[2].position().y, -10) << "cut loose, it fell";
}

TEST(PhysicsJoint, RagdollBoneHangsFromAnObjectsBody) {
  PhysicsScene scene;
  auto& physics = scene.physics();
  // Kinematic, so its velocity alone moves it and the hanging arm can't drag it back. That is why
  // its path can be checked so tightly below.
  auto& torso = scene.object("torso", {0, 0}).addComponent<Rigidbody>(BodyType::Kinematic);
  BodyDef def;
  def.position = {0, -3};
  def.gravityScale = 10;
  PhysicsBody arm = physics.createBody(def);
  arm.addCircle(1);
  EXPECT_TRUE(arm.isDirect());
  EXPECT_FALSE(torso.body().isDirect());
  // The hinge is 1 below the torso's centre and 2 above the arm's, which gives the distance of 2
  // measured at the end. A joint may mix a Rigidbody's body with a direct one.
  ASSERT_FALSE(physics.createRevoluteJoint({torso.body(), arm, {0, -1}}).isNull());

  torso.setVelocity({30, 0});
  scene.run(60);
  EXPECT_NEAR(torso.gameObject().position().x, 30, 1e-3f);
  // Dragged along on its hinge 2 units below the shoulder, however it swings.
  EXPECT_NEAR(distance(arm.position(), torso.position() + Vec2{0, -1}), 2, 0.1f);
}

TEST(PhysicsJoint, ARigidbodysBodyTakesNoDirectShapesAndIsNotDestroyedDirectly) {
  PhysicsScene scene;
  engine::GameObject& crate = scene.mover("crate", {0, 0}, {1, 1});
  auto& body = *crate.getComponent<Rigidbody>();
  // Makes the mass follow the shapes, so that an extra shape would show: the 1x1 box gives 1, and
  // a circle of radius 5 would add about 78.
  body.setAutoMass(true);
  ASSERT_NEAR(body.mass(), 1, 1e-4f);
  body.body().addCircle(5);
  EXPECT_NEAR(body.mass(), 1, 1e-4f) << "shapes of a Rigidbody come from its colliders";
  // Comparing the count as well shows that the refused destroy left the world's set of bodies as
  // it was.
  const int bodies = scene.physics().bodyCount();
  body.body().destroy();
  EXPECT_TRUE(body.body().valid());
  EXPECT_EQ(scene.physics().bodyCount(), bodies);
}

// ---- body groups: the parts of one ragdoll ----

enum class Groups { None, Same, Different, OutOfRange };

// `groups` picks the group numbers of two overlapping bodies, and `pushApart` is the outcome
// expected for them.
struct GroupCase {
  const char* name;
  Groups groups;
  bool pushApart;
};

class PhysicsGroup : public testing::TestWithParam<GroupCase> {};

TEST_P(PhysicsGroup, DecidesWhetherOverlappingBodiesTouch) {
  const GroupCase& c = GetParam();
  PhysicsScene scene;
  auto& physics = scene.physics();
  // 0 means no group. Two bodies that both have 0 still collide, so equal numbers count as one
  // group only when they are real ones.
  int first = 0, second = 0;
  switch (c.groups) {
    case Groups::None:
      break;
    case Groups::Same:
      // One call shared by both: each newGroup() gives a different group, as the Different case
      // relies on.
      first = second = physics.newGroup();
      break;
    case Groups::Different:
      first = physics.newGroup();
      second = physics.newGroup();
      break;
    case Groups::OutOfRange:
      // Both get the same number on purpose. Were it accepted, they would pass through each other
      // like one group.
      first = second = engine::kMaxBodyGroup + 1;  // refused: no group
      break;
  }
  std::vector<PhysicsBody> parts;
  // Two 2x2 boxes with centres 0.5 apart, so they overlap by 1.5 in x.
  for (auto [x, group] : {std::pair{0.f, first}, std::pair{0.5f, second}}) {
    BodyDef def;
    def.position = {x, 0};
    // With no gravity only contact between the two can move them, so an ignored pair stays exactly
    // 0.5 apart.
    def.gravityScale = 0;
    def.layer = 17;
    def.group = group;
    parts.push_back(physics.createBody(def));
    parts.back().addBox({2, 2});
  }
  scene.run(30);
  // Boxes that just touch are 2 apart. The bound of 1.8 leaves room for the small overlap Box2D
  // lets resting contacts keep.
  float apart = distance(parts[0].position(), parts[1].position());
  if (c.pushApart)
    EXPECT_GT(apart, 1.8f) << "pushed out of each other";
  else
    EXPECT_NEAR(apart, 0.5f, 1e-3f) << "left overlapping";
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsGroup,
                         testing::Values(GroupCase{"NoGroup", Groups::None, true},
                                         GroupCase{"SameGroup", Groups::Same, false},
                                         GroupCase{"DifferentGroups", Groups::Different, true},
                                         GroupCase{"OutOfRange", Groups::OutOfRange, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsJoint, RefusesJointsWithoutTwoBodies) {
  PhysicsScene scene;
  auto& physics = scene.physics();
  PhysicsBody bone = physics.createBody({});
  EXPECT_TRUE(physics.createRevoluteJoint({bone, bone, {0, 0}}).isNull());
  // A default-made handle refers to no body.
  EXPECT_TRUE(physics.createRevoluteJoint({bone, PhysicsBody(), {0, 0}}).isNull());
  PhysicsScene other;
  // A live body, but of another world: being valid is not enough, it must belong to the world that
  // makes the joint.
  PhysicsBody foreign = other.physics().createBody({});
  EXPECT_TRUE(physics.createRevoluteJoint({bone, foreign, {0, 0}}).isNull());
}

}  // namespace
