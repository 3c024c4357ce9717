// Checks every character rig in data/Rigs against what the battle code and the art tool provide.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/skeleton/rig_loader.h"
#include "tests/build_paths.h"

namespace {

// Loads each character rig by name and checks that it has the clips, bones, slots and sprites its
// kind needs. allRigs is the one table of cases, and rigsWhere filters it by Kind for the narrower
// suites. The groups overlap: a Shooter gets both the bow checks it shares with heroes and the ice
// checks it shares with walkers. SetUp loads the rig into rig_ before each test body reads it.
enum class Kind { Hero, Shooter, Walker };

struct RigCase {
  std::string name;
  Kind kind;
  std::vector<std::string> clips;
};

const std::vector<std::string> kHeroClips = {"idle",        "jump",       "end_jump", "attack",
                                             "attack_idle", "end_attack", "die"};
const std::vector<std::string> kWalkerClips = {"move", "attack", "die"};

std::vector<RigCase> allRigs() {
  std::vector<RigCase> cases;
  for (int i = 1; i <= 10; ++i)
    cases.push_back({"Archer_" + std::to_string(i), Kind::Hero, kHeroClips});
  cases.push_back({"Enemy_Arrow", Kind::Shooter, kHeroClips});
  cases.push_back({"Enemy_Witch", Kind::Shooter, kHeroClips});
  // Works on a copy, so the extra clip is demanded of the shield rig alone.
  std::vector<std::string> shield = kWalkerClips;
  shield.push_back("move_khongkhien");
  cases.push_back({"Enemy_Shield", Kind::Walker, shield});
  cases.push_back({"Enemy_Boom", Kind::Walker, kWalkerClips});
  cases.push_back({"Enemy_Boss", Kind::Walker, kWalkerClips});
  return cases;
}

std::string caseName(const testing::TestParamInfo<RigCase>& info) {
  return info.param.name;
}

// Climbs from the bone through its parents until an index is negative, which marks a root. A bone
// at y 10 under a parent at y 30 on a root at 0 gives 40.
float worldY(const engine::RigData& rig, int bone) {
  // Aim points hang straight off unrotated parents, so heights simply add up.
  float y = 0;
  for (; bone >= 0; bone = rig.bones[bone].parent) y += rig.bones[bone].y;
  return y;
}

class ArtRigs : public testing::TestWithParam<RigCase> {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, which is why the tests use rig_
  // without checking it.
  void SetUp() override {
    engine::RigLoadResult result = engine::loadRig(GetParam().name);
    ASSERT_TRUE(result.ok()) << result.error;
    rig_ = result.rig;
  }
  std::shared_ptr<const engine::RigData> rig_;
};

TEST_P(ArtRigs, HasTheClipsItsKindPlays) {
  for (const std::string& clip : GetParam().clips) {
    const engine::ClipData* c = rig_->clip(clip);
    ASSERT_NE(c, nullptr) << clip;
    EXPECT_GT(c->duration, 0) << clip;
  }
}

TEST_P(ArtRigs, HasRagdollPartsAndHitAreas) {
  std::vector<std::string> parts = {"head", "body"};
  if (GetParam().kind == Kind::Hero) parts.push_back("bone");
  for (const std::string& part : parts) EXPECT_GE(rig_->ragdollPartIndex(part), 0) << part;
  for (const char* area : {"Head", "Body"}) EXPECT_GE(rig_->boneIndex(area), 0) << area;
}

// Each kind's own checks run only on the rigs of that kind.
class ArtShooterRigs : public ArtRigs {};
class ArtHeroRigs : public ArtRigs {};
class ArtEnemyRigs : public ArtRigs {};

std::vector<RigCase> rigsWhere(bool (*keep)(Kind)) {
  std::vector<RigCase> out;
  // The temporary table lives until the loop ends, and the non-const reference lets the kept cases
  // be moved out of it.
  for (RigCase& c : allRigs())
    if (keep(c.kind)) out.push_back(std::move(c));
  return out;
}

TEST_P(ArtShooterRigs, HaveABowWithSpawnPointAndMarker) {
  int bow = rig_->boneIndex("bow");
  ASSERT_GE(bow, 0);
  EXPECT_EQ(rig_->bones[rig_->boneIndex("arrowSpawn")].parent, bow);
  // The game moves its aim marker to the bow's first child.
  auto first = std::find_if(rig_->bones.begin(), rig_->bones.end(),
                            [&](const engine::BoneData& b) { return b.parent == bow; });
  ASSERT_NE(first, rig_->bones.end());
  EXPECT_EQ(first->name, "aimTarget");
}

TEST_P(ArtHeroRigs, AimPointsRunFromHeadToFeet) {
  // Starts higher than any real point, so point0 passes and each later point is compared with its
  // predecessor.
  float above = 1e9f;
  for (int i = 0; i < 4; ++i) {
    int bone = rig_->boneIndex("point" + std::to_string(i));
    ASSERT_GE(bone, 0) << i;
    float y = worldY(*rig_, bone);
    EXPECT_LT(y, above) << "point" << i << " is not below the one before";
    above = y;
  }
  // After the loop this holds the height of point3.
  EXPECT_GE(above, 0) << "the lowest point sits under the feet";
}

TEST_P(ArtEnemyRigs, HaveHiddenIceSlots) {
  int ice = 0;
  for (const engine::SlotData& slot : rig_->slots) {
    if (slot.name.find("ice") == std::string::npos) continue;
    ++ice;
    EXPECT_EQ(slot.color.a, 0) << slot.name << " must stay clear until frozen";
    EXPECT_GE(slot.attachment, 0) << slot.name << " shows nothing when frozen";
  }
  // Guards against a rig with no ice slots passing because the loop had nothing to check.
  EXPECT_GT(ice, 0);
}

TEST_P(ArtRigs, EverySpriteItNamesIsPainted) {
  std::filesystem::path assets = build_paths::assetDir();
  for (const engine::SlotData& slot : rig_->slots) {
    for (const engine::AttachmentData& a : slot.attachments) {
      std::string rel = a.sprite;
      std::replace(rel.begin(), rel.end(), '\\', '/');
      EXPECT_TRUE(std::filesystem::exists(assets / (rel + ".png")))
          << slot.name << " names " << a.sprite;
    }
  }
}

// The derived fixtures inherit SetUp and rig_ but not the tests written for ArtRigs, so those run
// once for each rig.
INSTANTIATE_TEST_SUITE_P(ArtRigs, ArtRigs, testing::ValuesIn(allRigs()), caseName);
INSTANTIATE_TEST_SUITE_P(ArtRigs, ArtShooterRigs,
                         testing::ValuesIn(rigsWhere([](Kind k) { return k != Kind::Walker; })),
                         caseName);
INSTANTIATE_TEST_SUITE_P(ArtRigs, ArtHeroRigs,
                         testing::ValuesIn(rigsWhere([](Kind k) { return k == Kind::Hero; })),
                         caseName);
INSTANTIATE_TEST_SUITE_P(ArtRigs, ArtEnemyRigs,
                         testing::ValuesIn(rigsWhere([](Kind k) { return k != Kind::Hero; })),
                         caseName);

TEST(ArtRigsShield, WalkingWithoutTheShieldHidesIt) {
  engine::RigLoadResult result = engine::loadRig("Enemy_Shield");
  ASSERT_TRUE(result.ok()) << result.error;
  const engine::RigData& rig = *result.rig;
  int shield = rig.slotIndex("shield");
  ASSERT_GE(shield, 0);
  // Tells whether the shield shows at time 0 of a clip. A timeline for the slot that has
  // attachment keys decides; without one the rig's starting attachment stands. A negative index
  // means nothing is shown.
  auto shownAtStart = [&](const char* clip) {
    const engine::ClipData* c = rig.clip(clip);
    for (const engine::SlotTimeline& line : c->slots)
      if (line.slot == shield && !line.attachment.empty())
        return engine::sampleKeys(line.attachment, 0) >= 0;
    return rig.slots[shield].attachment >= 0;
  };
  EXPECT_TRUE(shownAtStart("move"));
  EXPECT_FALSE(shownAtStart("move_khongkhien"));
}

}  // namespace
