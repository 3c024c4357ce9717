// Tests of the skeleton's pose: bone placement, keyframe sampling, overrides, slots and draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/skeleton/skeleton.h"
#include "tests/engine/skeleton_test_rig.h"

namespace {

using engine::BoneSpace;
using engine::Skeleton;
using engine::SpriteQuad;
using engine::Vec2;
using engine::World;

// Checks that a skeleton puts its bones, slot colours, attachments and drawn quads where its rig
// and clips say. A typical test builds a rigged object, picks a clip with setAnimation, advances
// it with tick, then compares what it reads back with numbers worked out by hand. Tables of cases
// drive the placement, key sampling, override and quad corner checks. The slot tests follow
// colours and attachments through to the list collectDraws fills. The expected numbers rest on the
// rig from skeletontest::testRig, so a change to that rig means reworking them.
constexpr float kEps = 1e-4f;

// Copies both arguments first, so each is evaluated once, and the do/while makes it a single
// statement that can be the body of an unbraced for. The preprocessor splits on commas inside
// braces, so a literal must be wrapped in parentheses, as in (Vec2{12, 14}).
#define EXPECT_VEC_NEAR(actual, expected)             \
  do {                                                \
    Vec2 a_ = (actual), e_ = (expected);              \
    EXPECT_NEAR(a_.x, e_.x, kEps) << "x of " #actual; \
    EXPECT_NEAR(a_.y, e_.y, kEps) << "y of " #actual; \
  } while (0)

// A skeleton of the test rig on an object of its own.
struct Rigged {
  // The order of these members matters: they are initialised top to bottom, and the object needs
  // the world just as the skeleton needs the object. The two references point at things reached
  // through the world, so they must not be used after it is gone.
  World world;
  engine::GameObject& object = world.create("archer");
  Skeleton& skeleton = object.addComponent<Skeleton>(skeletontest::testRig());
};

// One row of the placement table. The label becomes part of the test's name, so it must be unique
// and hold only letters and digits.
struct Placement {
  const char* label;
  Vec2 position;
  float rotation;
  // Assigned to the transform's flipY, which the expected values show reversing x: at x = 100 the
  // hand goes from 102 to 98.
  bool objectFlipped;  // the object's transform mirrors
  bool mirrored;       // the skeleton's own flag
  Vec2 hand;           // expected world position of the hand
  Vec2 head;
};

class SkeletonPlacement : public ::testing::TestWithParam<Placement> {};

// Needs no tick or clip: the bones are read in the setup pose, with the arm at (2, 10) and the
// hand 4 units above it.
TEST_P(SkeletonPlacement, CarriesBonesThroughTheHierarchy) {
  const Placement& c = GetParam();
  Rigged r;
  r.object.transform().localPosition = {c.position.x, c.position.y, 0};
  r.object.transform().localRotation = c.rotation;
  r.object.transform().flipY = c.objectFlipped;
  r.skeleton.setMirrored(c.mirrored);
  EXPECT_VEC_NEAR(r.skeleton.boneWorldPosition("hand"), c.hand);
  EXPECT_VEC_NEAR(r.skeleton.boneWorldPosition("head"), c.head);
  // The root sits on the object's origin, so neither turning nor mirroring may shift it.
  EXPECT_VEC_NEAR(r.skeleton.boneWorldPosition("root"), c.position);
}

// TurnedQuarter maps (x, y) to (-y, x), so the hand goes from (2, 14) to (-14, 2). Mirroring
// happens about the object's own x, not the world's: with the object at 100, the hand's offset of
// +2 becomes -2 and gives 98. Two mirrors restore +2 and give 102.
INSTANTIATE_TEST_SUITE_P(
    SkeletonPose, SkeletonPlacement,
    ::testing::Values(
        Placement{"Setup", {0, 0}, 0, false, false, {2, 14}, {0, 13}},
        Placement{"Moved", {100, 50}, 0, false, false, {102, 64}, {100, 63}},
        Placement{"TurnedQuarter", {0, 0}, 90, false, false, {-14, 2}, {-13, 0}},
        Placement{"Mirrored", {0, 0}, 0, false, true, {-2, 14}, {0, 13}},
        Placement{"MirroredAboutItsOrigin", {100, 0}, 0, false, true, {98, 14}, {100, 13}},
        Placement{"ObjectFlipped", {100, 0}, 0, true, false, {98, 14}, {100, 13}},
        Placement{"BothMirrorsCancel", {100, 0}, 0, true, true, {102, 14}, {100, 13}}),
    [](const auto& info) { return std::string(info.param.label); });

// The object moves after the tick and nothing ticks again, so the read must combine the pose with
// the transform as it is now: 2 + 10 = 12.
TEST(SkeletonPose, FollowsTheObjectWhenItMovesAfterTheUpdate) {
  Rigged r;
  r.skeleton.tick(1 / 60.f);
  r.object.transform().localPosition = {10, 0, 0};
  EXPECT_VEC_NEAR(r.skeleton.boneWorldPosition("hand"), (Vec2{12, 14}));
}

struct KeyCase {
  const char* clip;
  float time;
  float armRotation;  // local degrees: setup 90 plus the key
};

class SkeletonKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SkeletonKeys, SampleBetweenKeys) {
  const KeyCase& c = GetParam();
  Rigged r;
  // A clip that fails to start ends the test here, since the setup pose would otherwise pass the
  // rows that expect 90.
  ASSERT_TRUE(r.skeleton.animation().setAnimation(0, c.clip, false));
  r.skeleton.tick(c.time);
  int arm = r.skeleton.boneIndex("arm");
  // These cases have no name generator and are only numbered, so the message supplies the clip and
  // time.
  EXPECT_NEAR(r.skeleton.bonePose(arm).rotation, c.armRotation, kEps) << c.clip << " at " << c.time;
}

// Swing adds 90 degrees over one second: at 0.25 s it has added 22.5, giving 112.5. Stepped holds
// each key until the next one's time, so 0.49 s still reads 90 and 0.5 s jumps to 130. Eased
// covers 100 degrees, and 0.5 squared is 0.25, hence 90 + 25 = 115.
INSTANTIATE_TEST_SUITE_P(
    SkeletonPose, SkeletonKeys,
    ::testing::Values(KeyCase{"swing", 0, 90}, KeyCase{"swing", 0.25f, 112.5f},
                      KeyCase{"swing", 0.5f, 135}, KeyCase{"swing", 1, 180},
                      KeyCase{"swing", 1.5f, 180},  // held after the end
                      KeyCase{"stepped", 0, 90}, KeyCase{"stepped", 0.49f, 90},
                      KeyCase{"stepped", 0.5f, 130}, KeyCase{"stepped", 0.99f, 130},
                      KeyCase{"stepped", 1, 170},
                      KeyCase{"eased", 0.5f, 115},  // easeInQuad: a quarter of the way
                      KeyCase{"eased", 1, 190},
                      KeyCase{"idle", 0.5f, 90}));  // unkeyed bones stay in the setup pose

TEST(SkeletonPose, AnimatedParentsMoveTheirChildren) {
  Rigged r;
  r.skeleton.animation().setAnimation(0, "swing", false);
  // The arm reaches 90 + 90 = 180 degrees, so the hand lies 4 units left of (2, 10).
  r.skeleton.tick(1);
  // The arm points along -x now.
  EXPECT_VEC_NEAR(r.skeleton.boneWorldPosition("hand"), (Vec2{-2, 10}));

  // The hip moves by (10, -4) and stretches 3x along x: the arm's offset of 2 becomes 6,
  // and the arm, turned up, is not stretched.
  r.skeleton.animation().setAnimation(0, "slide", false);
  r.skeleton.tick(1);
  EXPECT_VEC_NEAR(r.skeleton.boneWorldPosition("arm"), (Vec2{16, 6}));
  EXPECT_VEC_NEAR(r.skeleton.boneWorldPosition("hand"), (Vec2{16, 10}));

  // A new clip starts from the setup pose, not from what the last one left.
  r.skeleton.animation().setAnimation(0, "idle", true);
  // A short tick on a clip with no keys for the arm is enough to show that the swing and slide
  // values are gone.
  r.skeleton.tick(0.1f);
  EXPECT_VEC_NEAR(r.skeleton.boneWorldPosition("hand"), (Vec2{2, 14}));
}

TEST(SkeletonPose, LoopingClipsWrap) {
  Rigged r;
  r.skeleton.animation().setAnimation(0, "swing", true);
  // One step past the end of the one-second clip: 1.25 wraps to 0.25, which is 90 + 22.5 degrees.
  r.skeleton.tick(1.25f);
  EXPECT_NEAR(r.skeleton.bonePose(r.skeleton.boneIndex("arm")).rotation, 112.5f, kEps);
  for (int i = 0; i < 100; ++i) r.skeleton.tick(0.01f);  // 2.25 s in
  // A hundred small float steps add up rounding error, and swing turns 90 degrees per second, so
  // the tolerance is wider than kEps.
  EXPECT_NEAR(r.skeleton.bonePose(r.skeleton.boneIndex("arm")).rotation, 112.5f, 1e-2f);
}

TEST(SkeletonPose, SpeedZeroFreezesThePose) {
  Rigged r;
  r.skeleton.animation().setAnimation(0, "swing", true);
  r.skeleton.tick(0.25f);
  Vec2 hand = r.skeleton.boneWorldPosition("hand");
  // The scale applies to ticks made after it is set. Time already elapsed stays, which is why the
  // pose freezes where it is and does not return to the start.
  r.skeleton.animation().setTimeScale(0);
  for (int i = 0; i < 30; ++i) r.skeleton.tick(1 / 60.f);
  EXPECT_VEC_NEAR(r.skeleton.boneWorldPosition("hand"), hand);
  EXPECT_FLOAT_EQ(r.skeleton.animation().currentElapsed(), 0.25f);

  r.skeleton.animation().setTimeScale(2);
  // At double speed 0.125 s counts as 0.25 s. Added to the frozen 0.25 that makes 0.5 s, or 135
  // degrees.
  r.skeleton.tick(0.125f);
  EXPECT_NEAR(r.skeleton.bonePose(r.skeleton.boneIndex("arm")).rotation, 135, kEps);
}

// The only driver here is World::step, with no direct tick. Thirty steps of 1/60 s are half a
// second, halved by the world clock to 0.25 s of clip time.
TEST(SkeletonPose, UpdateHookRunsOnScaledGameTime) {
  Rigged r;
  r.skeleton.animation().setAnimation(0, "swing", false);
  r.world.clock().setTimeScale(0.5f);
  for (int i = 0; i < 30; ++i) r.world.step(1 / 60.f);
  EXPECT_NEAR(r.skeleton.animation().currentElapsed(), 0.25f, 1e-4f);
  EXPECT_NEAR(r.skeleton.bonePose(r.skeleton.boneIndex("arm")).rotation, 112.5f, 1e-2f);
}

// One row of the override table. The degrees are read in the given space, and the last two fields
// are the results expected in the world.
struct OverrideCase {
  const char* label;
  BoneSpace space;
  bool mirrored;
  float degrees;
  // Compared with the world rotation of the arm bone, along which the hand lies.
  float handWorldRotation;  // of the hand's x axis, counter-clockwise
  Vec2 hand;
};

class SkeletonOverride : public ::testing::TestWithParam<OverrideCase> {};

TEST_P(SkeletonOverride, TurnsTheBoneAfterTheAnimation) {
  const OverrideCase& c = GetParam();
  Rigged r;
  r.skeleton.setMirrored(c.mirrored);
  r.skeleton.animation().setAnimation(0, "swing", true);
  ASSERT_TRUE(r.skeleton.setBoneRotationOverride("arm", c.degrees, c.space));
  // The override replaces the clip's angle and is not added to it: a local 0 leaves the arm at 0,
  // not 135, and puts the hand at (2 + 4, 10).
  r.skeleton.tick(0.5f);  // the clip would turn the arm to 135
  EXPECT_NEAR(r.skeleton.boneWorldRotation("arm"), c.handWorldRotation, kEps);
  EXPECT_VEC_NEAR(r.skeleton.boneWorldPosition("hand"), c.hand);

  r.skeleton.clearBoneRotationOverride("arm");
  // No tick lies between clearing and reading, so the clip's angle must return at once. It is
  // still 135 because the clip kept its time while overridden.
  EXPECT_NEAR(r.skeleton.bonePose(r.skeleton.boneIndex("arm")).rotation, 135, kEps);
  // Mirroring turns an angle a into 180 - a, so 135 reads as 45.
  float expected = c.mirrored ? 45 : 135;
  EXPECT_NEAR(r.skeleton.boneWorldRotation("arm"), expected, kEps) << "the clip is back";
}

INSTANTIATE_TEST_SUITE_P(
    SkeletonPose, SkeletonOverride,
    ::testing::Values(OverrideCase{"Local", BoneSpace::Local, false, 0, 0, {6, 10}},
                      OverrideCase{"SkeletonSpace", BoneSpace::Skeleton, false, -90, -90, {2, 6}},
                      // Mirrored, an arm aimed along +x in the skeleton points along -x.
                      OverrideCase{"Mirrored", BoneSpace::Skeleton, true, 0, 180, {-6, 10}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SkeletonPose, SkeletonSpaceOverrideIgnoresTheParentsTurn) {
  Rigged r;
  r.object.transform().localRotation = 30;  // the object's turn still applies
  r.skeleton.setBoneRotationOverride("hand", 10, BoneSpace::Skeleton);
  r.skeleton.tick(0);
  // The arm's 90 degrees are left out and only the object's turn is added: 30 + 10 = 40.
  EXPECT_NEAR(r.skeleton.boneWorldRotation("hand"), 40, kEps);
  // Setting an override again on the same bone replaces the earlier one, space included, and shows
  // without another tick.
  r.skeleton.setBoneRotationOverride("hand", 10, BoneSpace::Local);
  EXPECT_NEAR(r.skeleton.boneWorldRotation("hand"), 130, kEps) << "arm 90 + object 30 + 10";
}

TEST(SkeletonPose, UnknownNamesAreLoggedAndReadAsDefaults) {
  Rigged r;
  r.object.transform().localPosition = {5, 7, 0};
  ::testing::internal::CaptureStderr();
  // An unknown bone reads as the object's own position, here (5, 7).
  Vec2 p = r.skeleton.boneWorldPosition("tail");
  bool overridden = r.skeleton.setBoneRotationOverride("tail", 10);
  bool coloured = r.skeleton.setSlotColor("tail", {});
  // Here the slot exists and only the attachment is unknown. The call must fail and leave bow_idle
  // in place.
  bool swapped = r.skeleton.setSlotAttachment("bow", "sword");
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_VEC_NEAR(p, (Vec2{5, 7}));
  EXPECT_FALSE(overridden);
  EXPECT_FALSE(coloured);
  EXPECT_FALSE(swapped);
  EXPECT_EQ(r.skeleton.slotAttachment("bow"), "bow_idle");
  // The message carries the name 'tester', not 'archer', the name the object was created with.
  EXPECT_NE(log.find("SKELETON: error: tester: boneWorldPosition: no bone 'tail'"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("no slot 'tail'"), std::string::npos) << log;
  EXPECT_NE(log.find("has no attachment 'sword'"), std::string::npos) << log;
}

// ---- slots and draws ----

std::vector<std::string> spritesOf(const Skeleton& s) {
  std::vector<SpriteQuad> quads;
  s.collectDraws(quads);
  std::vector<std::string> sprites;
  for (const SpriteQuad& q : quads) sprites.emplace_back(q.sprite);
  return sprites;
}

TEST(SkeletonSlots, ColourKeysTintTheSlotsOwnColour) {
  Rigged r;
  r.skeleton.animation().setAnimation(0, "flash", false);
  r.skeleton.tick(0.5f);
  engine::Color c = r.skeleton.slotColor("glow");
  EXPECT_NEAR(c.r, 128 / 255.f * 1, kEps) << "the rig's colour times the key's";
  EXPECT_NEAR(c.g, 1, kEps);
  EXPECT_NEAR(c.a, 0.5f, kEps) << "the key fades in from 0 to 1 over the clip";

  // The slot's own colour and the clip's key are kept apart and multiplied on reading: red becomes
  // 0 x 1, while alpha is 1 x 0.5.
  r.skeleton.setSlotColor("glow", {0, 1, 0, 1});
  c = r.skeleton.slotColor("glow");
  EXPECT_NEAR(c.r, 0, kEps) << "code sets the slot's own colour at once";
  EXPECT_NEAR(c.a, 0.5f, kEps) << "and the clip still fades it";

  r.skeleton.animation().setAnimation(0, "idle", true);
  r.skeleton.tick(0.1f);
  EXPECT_EQ(r.skeleton.slotColor("glow"), (engine::Color{0, 1, 0, 1}))
      << "a clip without keys for it leaves the slot's own colour";
}

TEST(SkeletonSlots, IceSlotsFoundByNameShowWhenMadeOpaque) {
  Rigged r;
  // Returns slot indices, which are valid for the rig's slots array and for the index forms of
  // slotColor and setSlotColor.
  std::vector<int> ice = r.skeleton.slotsContaining("ice");
  ASSERT_EQ(ice.size(), 2u);
  EXPECT_EQ(r.skeleton.rig()->slots[ice[0]].name, "ice_body");
  EXPECT_EQ(r.skeleton.rig()->slots[ice[1]].name, "ice_arm");
  EXPECT_TRUE(r.skeleton.slotsContaining("frozen").empty());

  // Collects the draws afresh on every call, so it reflects the slots as they are at that moment.
  auto hasIce = [&] {
    auto sprites = spritesOf(r.skeleton);
    return std::find(sprites.begin(), sprites.end(), "Sprites\\Test\\IceArm") != sprites.end();
  };
  EXPECT_FALSE(hasIce()) << "transparent slots are not drawn";
  for (int s : ice) {
    engine::Color c = r.skeleton.slotColor(s);
    // Only alpha changes. The colour is read first and written back whole so that red, green and
    // blue keep their values.
    c.a = 1;
    r.skeleton.setSlotColor(s, c);
  }
  r.skeleton.tick(1 / 60.f);
  EXPECT_TRUE(hasIce());
  EXPECT_FLOAT_EQ(r.skeleton.slotColor("ice_arm").a, 1);
  // Takes effect on the next collectDraws without a tick.
  r.skeleton.setSlotAlpha("ice_arm", 0);
  EXPECT_FALSE(hasIce());
}

TEST(SkeletonSlots, AttachmentKeysSwapAndHideThenGiveWayToTheSlotsOwn) {
  Rigged r;
  const std::vector<std::string> setup{"Sprites\\Test\\Body", "Sprites\\Test\\BowIdle",
                                       "Sprites\\Test\\Glow", "Sprites\\Test\\Fist"};
  EXPECT_EQ(spritesOf(r.skeleton), setup) << "back to front, hidden ice left out";

  r.skeleton.animation().setAnimation(0, "attack", false);
  r.skeleton.tick(0.1f);
  EXPECT_EQ(r.skeleton.slotAttachment("bow"), "bow_drawn");
  EXPECT_EQ(spritesOf(r.skeleton)[1], "Sprites\\Test\\BowDrawn");
  // Ticks add up, so the clip is now at 0.3 s, past its null key.
  r.skeleton.tick(0.2f);
  EXPECT_EQ(r.skeleton.slotAttachment("bow"), "") << "a null key hides the slot";
  EXPECT_EQ(spritesOf(r.skeleton).size(), 3u);

  r.skeleton.animation().setAnimation(0, "idle", true);
  r.skeleton.tick(0.1f);
  EXPECT_EQ(spritesOf(r.skeleton), setup);
  // With idle leaving the bow unkeyed, the slot's own attachment decides what is drawn. An empty
  // name is accepted and hides the slot.
  ASSERT_TRUE(r.skeleton.setSlotAttachment("bow", "bow_drawn"));
  EXPECT_EQ(spritesOf(r.skeleton)[1], "Sprites\\Test\\BowDrawn");
  ASSERT_TRUE(r.skeleton.setSlotAttachment("bow", ""));
  EXPECT_EQ(spritesOf(r.skeleton).size(), 3u);
}

// The corners a quad's centre, rotation, size and mirror describe, in SpriteQuad order.
void cornersFromCentre(const SpriteQuad& q, Vec2 out[4]) {
  float rad = q.rotation * std::numbers::pi_v<float> / 180;
  Vec2 x{std::cos(rad) * q.size.x / 2, std::sin(rad) * q.size.x / 2};
  Vec2 y{-std::sin(rad) * q.size.y / 2, std::cos(rad) * q.size.y / 2};
  // Flipping reverses only the x half-extent, so the image's left corners land on the right. For
  // the body at centre (100, 12), size (2, 4) and rotation 0, x becomes (-1, 0) and the top-left
  // corner is (101, 14).
  if (q.flipX) x = x * -1;
  out[0] = q.centre - x + y;
  out[1] = q.centre + x + y;
  out[2] = q.centre + x - y;
  out[3] = q.centre - x - y;
}

struct QuadCase {
  const char* label;
  bool mirrored;
  Vec2 position;
  // Named by the image's corners, not by where they land, so in the mirrored row top-left has the
  // larger x.
  Vec2 bodyCorners[4];  // top-left, top-right, bottom-right, bottom-left
  float fistRotation;
};

class SkeletonQuads : public ::testing::TestWithParam<QuadCase> {};

TEST_P(SkeletonQuads, PlaceTheImageCorners) {
  const QuadCase& c = GetParam();
  Rigged r;
  r.object.transform().localPosition = {c.position.x, c.position.y, 3};
  r.skeleton.setMirrored(c.mirrored);
  std::vector<SpriteQuad> quads;
  // The placeholder takes index 0, which makes the total five with the four visible slots and puts
  // the body at index 1.
  quads.push_back({});  // collectDraws appends
  r.skeleton.collectDraws(quads);
  ASSERT_EQ(quads.size(), 5u);
  const SpriteQuad& body = quads[1];
  ASSERT_EQ(body.sprite, "Sprites\\Test\\Body");
  for (int i = 0; i < 4; ++i) EXPECT_VEC_NEAR(body.corners[i], c.bodyCorners[i]);
  EXPECT_EQ(body.flipX, c.mirrored);
  EXPECT_VEC_NEAR(body.size, (Vec2{2, 4}));
  // The quad takes its depth from the z of the object's position.
  EXPECT_FLOAT_EQ(body.z, 3);
  // The fist is drawn last, so it is the back of the list. Its 90 degrees become -90 when mirrored
  // because flipX already reverses the image's x axis.
  EXPECT_NEAR(quads.back().rotation, c.fistRotation, kEps);
  // Both descriptions of every quad agree.
  for (size_t q = 1; q < quads.size(); ++q) {
    Vec2 rebuilt[4];
    cornersFromCentre(quads[q], rebuilt);
    for (int i = 0; i < 4; ++i) EXPECT_VEC_NEAR(rebuilt[i], quads[q].corners[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    SkeletonSlots, SkeletonQuads,
    ::testing::Values(
        QuadCase{"Facing", false, {0, 0}, {{-1, 14}, {1, 14}, {1, 10}, {-1, 10}}, 90},
        QuadCase{"MirroredAt100", true, {100, 0}, {{101, 14}, {99, 14}, {99, 10}, {101, 10}}, -90}),
    [](const auto& info) { return std::string(info.param.label); });

// Covers two ways to have no rig: a skeleton built without one and never attached to an object,
// and one whose rig is replaced by null. Both must still accept updates and draw calls.
TEST(SkeletonSlots, AnEmptySkeletonDrawsNothing) {
  Skeleton empty;
  empty.tick(1);
  std::vector<SpriteQuad> quads;
  empty.collectDraws(quads);
  EXPECT_TRUE(quads.empty());

  Rigged r;
  ::testing::internal::CaptureStderr();
  // Passing null logs an error and also drops the old rig, as the empty draw list below shows.
  r.skeleton.setRig(nullptr);
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("SKELETON: error: setRig: no rig"), std::string::npos) << log;
  r.world.step(1 / 60.f);
  r.skeleton.collectDraws(quads);
  EXPECT_TRUE(quads.empty());
  EXPECT_EQ(r.skeleton.animation().currentName(), "");
}

}  // namespace
