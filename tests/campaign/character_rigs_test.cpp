// The rigs the characters play: every shipped rig holds what its character's code asks for; a
// broken one is told once, and a hero's is stood in for by the first hero's.
#include "campaign/character_rigs.h"
#include "archery/hero_rigs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/static_var.h"
#include "engine/log.h"
#include "engine/skeleton/rig_loader.h"
#include "tests/campaign/temp_level_data.h"

namespace campaign::testing {
namespace {

// Checks each shipped rig against the needs of the code that plays it, then puts damaged rigs in a
// temporary data folder and checks what heroRig and enemyRig hand back. A damage test makes its
// TempLevelData first, because that points BOWRIDER_DATA at the folder, then writes the broken
// rigs, captures stderr and asks more than once. The captured log is judged by counting matches
// with this helper, so a fault told on every request fails just as one never told does.
size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Holds only a pointer to the needs, so the lists behind heroRigNeeds and enemyRigNeeds must
// outlive the parameter list, which GoogleTest keeps until the tests run.
struct ShippedCase {
  std::string rig;
  const engine::RigNeeds* needs;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShippedCase; otherwise a failure prints the raw bytes of the struct.
void PrintTo(const ShippedCase& c, std::ostream* os) {
  *os << c.rig;
}

std::vector<ShippedCase> shippedRigs() {
  std::vector<ShippedCase> out;
  // Archer_1 to Archer_10 share one list of needs, while each enemy kind brings its own.
  for (int n = 1; n <= 10; ++n)
    out.push_back({"Archer_" + std::to_string(n), &archery::heroRigNeeds()});
  for (const std::string& kind : core::StaticVar::enemyID)
    out.push_back({kind, &enemyRigNeeds(kind)});
  return out;
}

class ShippedRigs : public ::testing::TestWithParam<ShippedCase> {};

TEST_P(ShippedRigs, HoldWhatTheirCharacterAsksFor) {
  const engine::RigLoadResult loaded = engine::loadRig(GetParam().rig);
  // Has to be fatal: the next line dereferences the rig, which a failed load does not provide.
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  // Comparing with an empty string, rather than testing a flag, makes the failure message name the
  // missing parts.
  EXPECT_EQ(engine::missingFromRig(*loaded.rig, *GetParam().needs), "");
}

INSTANTIATE_TEST_SUITE_P(CharacterRigs, ShippedRigs, ::testing::ValuesIn(shippedRigs()),
                         [](const ::testing::TestParamInfo<ShippedCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, and no
                           // duplicates, so a new rig name must keep to that.
                           return info.param.rig;
                         });

TEST(CharacterRigs, EveryEnemyKindAsksForItsHitAreas) {
  // An unknown kind asks nothing; each real one at least for where it is hit.
  EXPECT_TRUE(enemyRigNeeds("Enemy_Dragon").bones.empty());
  for (const std::string& kind : core::StaticVar::enemyID) {
    const auto& bones = enemyRigNeeds(kind).bones;
    EXPECT_NE(std::find(bones.begin(), bones.end(), "Head"), bones.end()) << kind;
    EXPECT_NE(std::find(bones.begin(), bones.end(), "Body"), bones.end()) << kind;
  }
}

// ---- a broken hero rig ----

using RigEdit = std::function<std::string(const std::string& shipped)>;

struct HeroCase {
  const char* label;
  std::vector<std::pair<std::string, RigEdit>> broken;
  std::string hero;
  /// The rig's own name; empty for none.
  std::string plays;
  /// What each broken file is told as, once each: (rig, words after its file name).
  std::vector<std::pair<std::string, std::string>> told;
};

void PrintTo(const HeroCase& c, std::ostream* os) {
  *os << c.label;
}

class HeroRigs : public ::testing::TestWithParam<HeroCase> {};

TEST_P(HeroRigs, PlayTheirOwnOrTheFirstHerosOrNone) {
  const HeroCase& c = GetParam();
  TempLevelData data;
  // The edit gets the game's own text and its result goes to the temporary folder, so the shipped
  // file stays as it is.
  for (const auto& [rig, edit] : c.broken) data.writeRig(rig, edit(shippedRig(rig)));
  ::testing::internal::CaptureStderr();
  // Asked at every battle's start and by each screen's preload.
  std::shared_ptr<const engine::RigData> rig;
  for (int i = 0; i < 4; ++i) rig = archery::heroRig(c.hero);
  const std::string log = ::testing::internal::GetCapturedStderr();
  // A null rig is compared as an empty name, which is how a case says that no rig is played.
  EXPECT_EQ(rig ? rig->name : "", c.plays);
  // The total and the exact messages below work together: BothBroken allows two SKELETON entries
  // and names both, so neither a repeat nor an extra complaint gets through.
  EXPECT_EQ(count(log, "SKELETON"), c.told.size()) << log;
  for (const auto& [file, words] : c.told)
    EXPECT_EQ(count(log, "SKELETON: error: " + data.rigFile(file).string() + ": " + words), 1u)
        << log;
}

INSTANTIATE_TEST_SUITE_P(
    CharacterRigs, HeroRigs,
    ::testing::Values(
        HeroCase{"Sound", {}, "Archer_3", "Archer_3", {}},
        HeroCase{"LackingBowAndAttack",
                 {{"Archer_3", withoutBowAndAttack}},
                 "Archer_3",
                 "Archer_1",
                 {{"Archer_3", "no bone 'bow', no clip 'attack'"}}},
        HeroCase{"CutShort",
                 {{"Archer_3", truncated}},
                 "Archer_3",
                 "Archer_1",
                 {{"Archer_3", "not JSON"}}},
        HeroCase{"OnlyTheFirstHerosBroken", {{"Archer_1", truncated}}, "Archer_3", "Archer_3", {}},
        HeroCase{"TheFirstHerosOwnBroken",
                 {{"Archer_1", truncated}},
                 "Archer_1",
                 "",
                 {{"Archer_1", "not JSON"}}},
        HeroCase{"BothBroken",
                 {{"Archer_1", truncated}, {"Archer_3", withoutBowAndAttack}},
                 "Archer_3",
                 "",
                 {{"Archer_3", "no bone 'bow', no clip 'attack'"}, {"Archer_1", "not JSON"}}}),
    [](const ::testing::TestParamInfo<HeroCase>& info) { return info.param.label; });

TEST(CharacterRigs, AnEnemyKindWithABrokenRigHasNoneAndTheOthersPlayOn) {
  TempLevelData data;
  std::string witch = shippedRig("Enemy_Witch");
  // The 8 is the length of the quoted word with its quotes. The search can resume at the same
  // place because the replacement no longer matches, so the loop ends.
  for (size_t at = witch.find("\"weapon\""); at != std::string::npos;
       at = witch.find("\"weapon\"", at))
    witch.replace(at, 8, "\"staff\"");
  data.writeRig("Enemy_Witch", witch);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(enemyRig("Enemy_Witch"), nullptr);
  // Asked again so that the count below can show the fault is told once, not per request.
  EXPECT_EQ(enemyRig("Enemy_Witch"), nullptr);
  for (const std::string& kind : core::StaticVar::enemyID) {
    if (kind == "Enemy_Witch") continue;
    EXPECT_NE(enemyRig(kind), nullptr) << kind;
  }
  const std::string log = ::testing::internal::GetCapturedStderr();
  // Covers the whole loop above too, so the sound kinds must load without a complaint.
  EXPECT_EQ(count(log, "SKELETON"), 1u) << log;
  EXPECT_NE(log.find(data.rigFile("Enemy_Witch").string() + ": no slot 'weapon'"),
            std::string::npos)
      << log;
}

}  // namespace
}  // namespace campaign::testing
