// Tests of rig loading: what the reader takes from good data and how it refuses bad data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/resources.h"
#include "engine/skeleton/rig_loader.h"
#include "tests/engine/skeleton_test_rig.h"

namespace {

namespace fs = std::filesystem;
using engine::RigLoadResult;

// Loads rigs from strings and from files, and checks the data read, the error text and what is
// kept between loads. The BadRig table feeds broken text to loadRigFromString and looks for the
// reason both in the result and on stderr. The SkeletonRigFiles tests write into a temporary data
// folder named by BOWRIDER_DATA, then call loadRig or sharedRig with a bare rig name. sharedRig
// keeps rigs for the life of the process, so its tests need unused names, and the order of writes
// and calls matters.
TEST(SkeletonRig, ReadsBonesSlotsClipsAndParts) {
  auto rig = skeletontest::testRig();
  ASSERT_TRUE(rig);
  EXPECT_EQ(rig->name, "tester");
  ASSERT_EQ(rig->bones.size(), 5u);
  const engine::BoneData& arm = rig->bones[rig->boneIndex("arm")];
  EXPECT_EQ(arm.parent, rig->boneIndex("hip"));
  EXPECT_FLOAT_EQ(arm.x, 2);
  EXPECT_FLOAT_EQ(arm.rotation, 90);
  EXPECT_FLOAT_EQ(arm.length, 4);
  EXPECT_FLOAT_EQ(arm.scaleX, 1) << "scale defaults to 1";
  EXPECT_EQ(rig->bones[0].parent, -1);

  const engine::SlotData& ice = rig->slots[rig->slotIndex("ice_arm")];
  EXPECT_EQ(ice.color, (engine::Color{1, 1, 1, 0})) << "'#RRGGBBAA'";
  const engine::SlotData& glow = rig->slots[rig->slotIndex("glow")];
  EXPECT_NEAR(glow.color.r, 128 / 255.f, 1e-6);
  EXPECT_FLOAT_EQ(glow.color.a, 1) << "'RRGGBB' is opaque";
  const engine::SlotData& bow = rig->slots[rig->slotIndex("bow")];
  ASSERT_EQ(bow.attachments.size(), 2u);
  EXPECT_EQ(bow.attachments[bow.attachment].sprite, "Sprites\\Test\\BowIdle");

  // Listed order, with "front" (order 10) moved to the end.
  std::vector<std::string> drawn;
  for (int s : rig->drawOrder) drawn.push_back(rig->slots[s].name);
  EXPECT_EQ(drawn,
            (std::vector<std::string>{"body", "bow", "ice_body", "ice_arm", "glow", "front"}));

  ASSERT_TRUE(rig->clip("attack"));
  EXPECT_FLOAT_EQ(rig->clip("attack")->duration, 0.5f);
  EXPECT_FLOAT_EQ(rig->clip("eased")->duration, 1) << "no duration: until the last key";
  EXPECT_EQ(rig->clip("nope"), nullptr);

  ASSERT_EQ(rig->ragdoll.size(), 3u);
  const engine::RagdollPart& body = rig->ragdoll[rig->ragdollPartIndex("body")];
  EXPECT_EQ(body.shape, engine::RagdollPart::Shape::Box);
  EXPECT_EQ(body.centre, (engine::Vec2{0, 2}));
  EXPECT_FLOAT_EQ(body.mass, 3);
  const engine::RagdollPart& head = rig->ragdoll[rig->ragdollPartIndex("head")];
  EXPECT_EQ(head.shape, engine::RagdollPart::Shape::Circle);
  EXPECT_EQ(head.centre, (engine::Vec2{1, 0})) << "centre defaults to the bone's middle";
  EXPECT_TRUE(head.limitAngle);
  EXPECT_FLOAT_EQ(head.lowerAngle, -10);
}

// One broken rig and the reason expected for it. The label becomes part of the test name, so it
// must be unique and made of letters and digits.
struct BadRig {
  const char* label;
  const char* json;
  const char* error;  // part of the logged reason
};

class SkeletonRigRefuses : public ::testing::TestWithParam<BadRig> {};

TEST_P(SkeletonRigRefuses, WithALoggedReason) {
  const BadRig& c = GetParam();
  ::testing::internal::CaptureStderr();
  // The second argument stands in for a file name, and the log line must carry it in front of the
  // reason.
  RigLoadResult r = engine::loadRigFromString(c.json, "bad.json");
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(r.ok());
  // A refused rig is not handed out half read: the pointer is null, and the reason is found in
  // error.
  EXPECT_EQ(r.rig, nullptr);
  EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  EXPECT_NE(log.find("SKELETON: error: bad.json: "), std::string::npos) << log;
  EXPECT_NE(log.find(c.error), std::string::npos) << log;
}

// The rigs are kept tiny so that the fault named by the label is the one reported. Key numbers in
// the messages count from zero: in KeysOutOfOrder the key at 0.5 follows the one at 1 and is
// reported as key 1. KeyPastDuration has a key at 2 in a clip of length 1. ParentListedAfter shows
// that order in the bone list matters, so a parent's index is lower than its child's.
INSTANTIATE_TEST_SUITE_P(
    SkeletonRig, SkeletonRigRefuses,
    ::testing::Values(
        BadRig{"NotJson", R"({"bones": [)", "not JSON"}, BadRig{"Empty", "", "not JSON"},
        BadRig{"NotAnObject", "[1, 2]", "the rig must be an object"},
        BadRig{"NoBones", R"({"bones": []})", "bones must be a non-empty list"},
        BadRig{"MissingParent", R"({"bones": [{"name": "a"}, {"name": "b", "parent": "ghost"}]})",
               "bone 'b': unknown parent 'ghost'"},
        BadRig{"ParentListedAfter", R"({"bones": [{"name": "b", "parent": "a"}, {"name": "a"}]})",
               "bone 'b': parent 'a' must be listed before it"},
        BadRig{"BoneTwice", R"({"bones": [{"name": "a"}, {"name": "a"}]})",
               "bone 'a': listed twice"},
        BadRig{"NumberAsText", R"({"bones": [{"name": "a", "x": "3"}]})",
               "bone 'a': x must be a number"},
        BadRig{"MisspeltField", R"({"bones": [{"name": "a", "rotaton": 3}]})",
               "bone 'a': unknown field 'rotaton'"},
        BadRig{"SlotOnUnknownBone",
               R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "ghost"}]})",
               "slot 's': unknown bone 'ghost'"},
        BadRig{"SlotShowsUnknownAttachment",
               R"({"bones": [{"name": "a"}],
                   "slots": [{"name": "s", "bone": "a", "attachment": "hat"}]})",
               "slot 's': unknown attachment 'hat'"},
        BadRig{"AttachmentWithoutSize",
               R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a",
                   "attachments": {"hat": {"sprite": "Sprites\\Hat", "width": 1}}}]})",
               "slot 's': attachment 'hat': height is missing"},
        BadRig{"BadColour",
               R"({"bones": [{"name": "a"}],
                   "slots": [{"name": "s", "bone": "a", "color": "fff"}]})",
               "color must be \"RRGGBB\" or \"RRGGBBAA\""},
        BadRig{"ClipForUnknownBone",
               R"({"bones": [{"name": "a"}], "clips": {"walk": {"bones": {"ghost": {
                   "rotate": [{"time": 0, "angle": 1}]}}}}})",
               "clip 'walk': unknown bone 'ghost'"},
        BadRig{"ClipForUnknownSlot",
               R"({"bones": [{"name": "a"}], "clips": {"walk": {"slots": {"ghost": {
                   "color": [{"time": 0, "color": "ffffff"}]}}}}})",
               "clip 'walk': unknown slot 'ghost'"},
        BadRig{"NegativeDuration",
               R"({"bones": [{"name": "a"}], "clips": {"walk": {"duration": -1}}})",
               "clip 'walk': duration must not be negative"},
        BadRig{"KeyPastDuration",
               R"({"bones": [{"name": "a"}], "clips": {"walk": {"duration": 1,
                   "bones": {"a": {"rotate": [{"time": 2, "angle": 1}]}}}}})",
               "past the duration"},
        BadRig{"KeysOutOfOrder",
               R"({"bones": [{"name": "a"}], "clips": {"walk": {"bones": {"a": {"rotate": [
                   {"time": 1, "angle": 1}, {"time": 0.5, "angle": 2}]}}}}})",
               "clip 'walk': bone 'a': rotate key 1: keys must be in time order"},
        BadRig{"KeyWithoutTime",
               R"({"bones": [{"name": "a"}], "clips": {"walk": {"bones": {"a": {"rotate": [
                   {"angle": 1}]}}}}})",
               "rotate key 0: time is missing"},
        BadRig{"UnknownCurve",
               R"({"bones": [{"name": "a"}], "clips": {"walk": {"bones": {"a": {"rotate": [
                   {"time": 0, "angle": 1, "curve": "wobbly"}]}}}}})",
               "unknown curve 'wobbly'"},
        BadRig{"NoKeys",
               R"({"bones": [{"name": "a"}], "clips": {"walk": {"bones": {"a": {
                   "rotate": []}}}}})",
               "rotate must be a non-empty list of keys"},
        BadRig{"SwapToUnknownAttachment",
               R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
                   "clips": {"walk": {"slots": {"s": {"attachment": [
                   {"time": 0, "name": "hat"}]}}}}})",
               "attachment key 0: unknown attachment 'hat'"},
        BadRig{"RagdollOnUnknownBone",
               R"({"bones": [{"name": "a"}],
                   "ragdoll": [{"name": "head", "bone": "ghost", "radius": 1}]})",
               "ragdoll part 'head': unknown bone 'ghost'"},
        BadRig{"RagdollBoneTwice",
               R"({"bones": [{"name": "a"}], "ragdoll": [
                   {"name": "head", "bone": "a", "radius": 1},
                   {"name": "body", "bone": "a", "radius": 1}]})",
               "bone 'a' is already part 'head'"},
        BadRig{"RagdollHalfLimit",
               R"({"bones": [{"name": "a"}],
                   "ragdoll": [{"name": "head", "bone": "a", "radius": 1, "lowerAngle": -5}]})",
               "give both lowerAngle and upperAngle or neither"}),
    [](const auto& info) { return std::string(info.param.label); });

// Points BOWRIDER_DATA at a fresh folder holding Rigs/, and puts the old value back after.
class SkeletonRigFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied at once, because the setenv below may invalidate the pointer.
    if (const char* v = std::getenv("BOWRIDER_DATA")) saved_ = v;
    // Process id and test name together keep parallel runs and neighbouring tests out of each
    // other's files.
    dir_ = fs::temp_directory_path() /
           ("bowrider-rig-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a crashed run with the same process id may have left, since a stale rig would
    // change the results.
    fs::remove_all(dir_);
    // Rigs must exist before write() is called, because opening an output stream creates no
    // folders.
    fs::create_directories(dir_ / "Rigs");
    ::setenv("BOWRIDER_DATA", dir_.c_str(), 1);
  }
  void TearDown() override {
    // An old value that was empty is treated like one that was unset, and the variable is removed
    // in both cases.
    if (saved_.empty())
      ::unsetenv("BOWRIDER_DATA");
    else
      ::setenv("BOWRIDER_DATA", saved_.c_str(), 1);
    fs::remove_all(dir_);
  }
  void write(const std::string& name, const std::string& text) {
    // Opening truncates, so writing the same name again replaces the file, which the sharedRig
    // tests below rely on. The stream closes within the statement, so the text is complete before
    // the next load.
    std::ofstream(dir_ / "Rigs" / (name + ".json")) << text;
  }
  fs::path dir_;
  std::string saved_;
};

TEST_F(SkeletonRigFiles, LoadsFromTheDataFolder) {
  write("archer", skeletontest::kRigJson);
  // The caller gives only "archer"; the loader adds the Rigs folder and the .json ending.
  RigLoadResult r = engine::loadRig("archer");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.rig->bones.size(), 5u);
}

TEST_F(SkeletonRigFiles, NamesTheFileInErrors) {
  write("broken", R"({"bones": [{"name": "a", "parent": "ghost"}]})");
  ::testing::internal::CaptureStderr();
  RigLoadResult broken = engine::loadRig("broken");
  RigLoadResult missing = engine::loadRig("missing");
  // Refused for the name itself: the log must say it is not a rig name, not that the file is
  // missing.
  RigLoadResult escaping = engine::loadRig("../../etc/passwd");
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(broken.ok());
  EXPECT_FALSE(missing.ok());
  EXPECT_FALSE(escaping.ok());
  // The expected message starts with the full path, so a reader of the log can tell which data
  // folder was in use.
  std::string brokenFile = (dir_ / "Rigs" / "broken.json").string();
  EXPECT_NE(log.find("SKELETON: error: " + brokenFile + ": bone 'a': unknown parent 'ghost'"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find((dir_ / "Rigs" / "missing.json").string() + ": no such file"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("not a rig name"), std::string::npos) << log;
}

TEST_F(SkeletonRigFiles, SharedRigLoadsOnceAndRetriesFailures) {
  // The cache lives as long as the process: a fresh name for every run of this test.
  static int run = 0;
  // Gives later0, later1 and so on when the test is repeated in one process. The folder alone
  // would not help, as the same process id and test name give the same path again.
  std::string name = "later" + std::to_string(run++);
  ::testing::internal::CaptureStderr();
  // Asked before the file exists, so that a failure comes first and the later success proves a
  // retry.
  EXPECT_EQ(engine::sharedRig(name), nullptr);
  ::testing::internal::GetCapturedStderr();
  write(name, skeletontest::kRigJson);
  auto first = engine::sharedRig(name);
  ASSERT_TRUE(first) << "a failed load is not kept";
  // With the file gone, another read would fail, so the next answer can only come from the cache.
  // Comparing pointers shows it is the same rig object, not an equal copy.
  fs::remove(dir_ / "Rigs" / (name + ".json"));
  EXPECT_EQ(engine::sharedRig(name), first) << "the same rig, not read again";
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  // Restarting one character after each match makes overlapping matches count as well; npos ends
  // the loop.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(SkeletonRigFiles, SharedRigTellsABrokenFileOnceUntilItChanges) {
  static int run = 0;
  const std::string name = "torn" + std::to_string(run++);
  // Cut off in the middle of the list, so it fails as JSON before any field is looked at.
  write(name, R"({"bones": [)");
  ::testing::internal::CaptureStderr();
  // All five calls return null, but only the first may log: the failure is remembered as long as
  // the file stays the same.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(engine::sharedRig(name), nullptr);
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(count(log, name + ".json: not JSON"), 1u) << log;

  // Valid JSON this time, but with an unknown field. The reason differs from the first one, so
  // finding it in the log proves that the new text was read and the old message was not just
  // repeated.
  write(name, R"({"bones": [{"name": "a"}], "oops": 1})");
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(engine::sharedRig(name), nullptr);
  log = ::testing::internal::GetCapturedStderr();
  // Counts the log tag and not the reason, so an extra message of any other wording from the
  // skeleton code would fail too.
  EXPECT_EQ(count(log, "SKELETON"), 1u) << "the changed file is read and told again\n" << log;
  EXPECT_NE(log.find("unknown field 'oops'"), std::string::npos) << log;

  write(name, skeletontest::kRigJson);
  // Two remembered failures must not block the name: changing the file is enough, with no call to
  // reset anything.
  auto fixed = engine::sharedRig(name);
  ASSERT_TRUE(fixed) << "a mended file loads";
  // The source keeps the full path of the file the rig came from, not the short name passed to
  // sharedRig.
  EXPECT_EQ(fixed->source, (dir_ / "Rigs" / (name + ".json")).string());
}

TEST_F(SkeletonRigFiles, SharedRigKeepsEachDataFolderApart) {
  static int run = 0;
  const std::string name = "twin" + std::to_string(run++);
  write(name, skeletontest::kRigJson);
  auto here = engine::sharedRig(name);
  ASSERT_TRUE(here);
  // Placed inside dir_, so TearDown removes it along with the rest.
  const fs::path other = dir_ / "other";
  fs::create_directories(other / "Rigs");
  // Written by hand because write() puts files under dir_. One bone instead of five makes the two
  // rigs easy to tell apart under the same name.
  std::ofstream(other / "Rigs" / (name + ".json")) << R"({"bones": [{"name": "a"}]})";
  ::setenv("BOWRIDER_DATA", other.c_str(), 1);
  auto there = engine::sharedRig(name);
  ASSERT_TRUE(there);
  EXPECT_EQ(there->bones.size(), 1u) << "the other folder's rig, not the one read before";
  ::setenv("BOWRIDER_DATA", dir_.c_str(), 1);
  // Back in the first folder, the same object must come back. If the cache held one entry per
  // name, the second load would have replaced it and this call would return a new rig.
  EXPECT_EQ(engine::sharedRig(name), here);
}

}  // namespace
