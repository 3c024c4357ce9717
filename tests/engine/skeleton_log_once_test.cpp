// Tests that a lookup failing every frame is told once per skeleton and name, not per frame.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/skeleton/skeleton.h"
#include "tests/engine/skeleton_test_rig.h"

namespace {

using engine::Skeleton;

// Repeats failing skeleton lookups over many frames and counts the matching messages on stderr. An
// AskCase pairs the calls that ask for a missing name with the words expected in the log. The
// parameterized test runs those calls on two skeletons, with stderr captured around the whole
// loop, and expects one message per skeleton and name. A separate test does the same for ragdoll
// calls that fail because of the rig or the missing object, not the name.
constexpr float kFrame = 1 / 60.f;
// 300 frames at 1/60 s make 5 simulated seconds, so a message repeated once a second would also be
// caught.
constexpr int kFrames = 300;

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct AskCase {
  const char* label;
  /// Asks `s` for the missing `name` as a character's per-frame code would.
  std::function<void(Skeleton& s, const std::string& name)> ask;
  /// The logged words for `name`.
  std::function<std::string(const std::string& name)> told;
};

// GoogleTest finds this by argument lookup and prints the label in place of the raw bytes of the
// struct.
void PrintTo(const AskCase& c, std::ostream* os) {
  *os << c.label;
}

class SkeletonLogOnce : public ::testing::TestWithParam<AskCase> {};

// Two archers of one rig, each asking every frame for two names the rig lacks.
TEST_P(SkeletonLogOnce, TellsEachMissingNameOncePerSkeleton) {
  const AskCase& c = GetParam();
  engine::World world;
  // Two skeletons tell a per-skeleton memory from a global one: a global one would give a count of
  // 1, and none at all would give at least 2 * 300 = 600.
  Skeleton& first = world.create("first").addComponent<Skeleton>(skeletontest::testRig());
  Skeleton& second = world.create("second").addComponent<Skeleton>(skeletontest::testRig());
  ::testing::internal::CaptureStderr();
  for (int f = 0; f < kFrames; ++f) {
    for (Skeleton* s : {&first, &second}) {
      c.ask(*s, "tail");
      c.ask(*s, "wing");
    }
    // Stepping between the asks shows that a world update does not make the skeleton forget what
    // it has told.
    world.step(kFrame);
  }
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(count(log, c.told("tail")), 2u) << "once for each skeleton\n" << log;
  EXPECT_EQ(count(log, c.told("wing")), 2u) << log;
}

// The closing quote is part of the match, so a longer name starting with the same letters is not
// counted.
std::string noBone(const std::string& name) {
  return "no bone '" + name + "'";
}

INSTANTIATE_TEST_SUITE_P(
    SkeletonLogOnce, SkeletonLogOnce,
    ::testing::Values(AskCase{"BowOverride",
                              [](Skeleton& s, const std::string& n) {
                                // Both calls miss the same bone, yet together they may log it only
                                // once per skeleton. The other cases with several calls work the
                                // same way.
                                s.setBoneRotationOverride(n, 10);
                                s.clearBoneRotationOverride(n);
                              },
                              noBone},
                      AskCase{"BoneReads",
                              [](Skeleton& s, const std::string& n) {
                                s.boneWorldPosition(n);
                                s.boneWorldRotation(n);
                              },
                              noBone},
                      AskCase{"Slots",
                              [](Skeleton& s, const std::string& n) {
                                s.setSlotAlpha(n, 0);
                                s.slotColor(n);
                                s.slotAttachment(n);
                              },
                              [](const std::string& n) { return "no slot '" + n + "'"; }},
                      AskCase{
                          "Attachments",
                          [](Skeleton& s, const std::string& n) { s.setSlotAttachment("bow", n); },
                          [](const std::string& n) { return "has no attachment '" + n + "'"; }},
                      AskCase{"Clips",
                              [](Skeleton& s, const std::string& n) {
                                s.animation().setAnimation(0, n, true);
                                s.animation().addAnimation(0, n, true, 0);
                                s.animation().duration(n);
                              },
                              [](const std::string& n) { return "no clip '" + n + "'"; }},
                      AskCase{"RagdollParts",
                              [](Skeleton& s, const std::string& n) {
                                s.ragdoll({0, 1}, n);
                              },
                              [](const std::string& n) { return "no part '" + n + "'"; }}),
    [](const ::testing::TestParamInfo<AskCase>& info) { return info.param.label; });

TEST(SkeletonLogOnceRig, ASkeletonWithoutPartsOrObjectSaysSoOnce) {
  // A valid rig with a single bone and no ragdoll list, so the ragdoll call has nothing to build
  // from.
  auto plain = engine::loadRigFromString(R"({"name": "post", "bones": [{"name": "a"}]})").rig;
  ASSERT_TRUE(plain);
  engine::World world;
  Skeleton& post = world.create("post").addComponent<Skeleton>(plain);
  // Built directly and not through addComponent, so it has no object. Its rig does have a "body"
  // part, which leaves the missing object as the reason to refuse.
  Skeleton loose(skeletontest::testRig());
  ::testing::internal::CaptureStderr();
  for (int f = 0; f < kFrames; ++f) {
    post.ragdoll({1, 0}, "body");
    loose.ragdoll({1, 0}, "body");
  }
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(count(log, "the rig has no ragdoll parts"), 1u) << log;
  EXPECT_EQ(count(log, "the skeleton is on no object"), 1u) << log;
}

}  // namespace
