// Tests of the check of a rig against the names its user asks for.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/skeleton/rig_needs.h"
#include "tests/engine/skeleton_test_rig.h"

namespace {

struct NeedsCase {
  const char* label;
  engine::RigNeeds needs;
  std::string missing;
};

void PrintTo(const NeedsCase& c, std::ostream* os) {
  *os << c.label;
}

class SkeletonRigNeeds : public ::testing::TestWithParam<NeedsCase> {};

TEST_P(SkeletonRigNeeds, SaysWhatTheRigLacks) {
  EXPECT_EQ(engine::missingFromRig(*skeletontest::testRig(), GetParam().needs), GetParam().missing);
}

INSTANTIATE_TEST_SUITE_P(
    SkeletonRigNeeds, SkeletonRigNeeds,
    ::testing::Values(
        NeedsCase{"NothingAsked", {}, ""},
        NeedsCase{
            "AllThere", {{"hip", "hand"}, {"bow", "ice_arm"}, {"attack", "idle"}, {"head"}}, ""},
        NeedsCase{"OneOfEachMissingInOrder",
                  {{"hip", "tail"}, {"quiver"}, {"attack", "dance"}, {"wing"}},
                  "no bone 'tail', no slot 'quiver', no clip 'dance', no ragdoll part 'wing'"},
        // Each name is looked for in its own list: "head" is a bone and a part, not a clip.
        NeedsCase{"EachKindInItsOwnList",
                  {{"front"}, {"hip"}, {"head"}, {"hip"}},
                  "no bone 'front', no slot 'hip', no clip 'head', no ragdoll part 'hip'"},
        NeedsCase{"NamesAreExact",
                  {{"Hip", "hip "}, {}, {"Attack"}, {}},
                  "no bone 'Hip', no bone 'hip ', no clip 'Attack'"}),
    [](const ::testing::TestParamInfo<NeedsCase>& info) { return info.param.label; });

}  // namespace
