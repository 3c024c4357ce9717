// The hunt's hero models play the hero's own rig, or the first hero's when their own is broken.
#include <gtest/gtest.h>

#include <string>

#include "core/prefaps_list.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/skeleton/skeleton.h"
#include "screens/birdhunt/hunt_templates.h"
#include "tests/campaign/temp_level_data.h"

namespace {

using campaign::testing::TempLevelData;

// Replaces one hero's rig file with a copy lacking the bow bone and the attack clip, instantiates
// that hero's hunt model beside an intact one, and compares the rig each skeleton ends up with and
// the error text printed meanwhile.
TEST(HuntTemplatesRig, AHeroWhoseRigIsBrokenHuntsWithTheFirstHerosRig) {
  TempLevelData data;
  data.writeRig("Archer_3",
                campaign::testing::withoutBowAndAttack(campaign::testing::shippedRig("Archer_3")));
  engine::World world;
  auto& prefabs = world.create("Prefabs").addComponent<core::PrefapsList>();
  screens::hunt::registerHuntTemplates(prefabs);
  ::testing::internal::CaptureStderr();
  engine::GameObject* third = prefabs.instantiate("Archer_3_BirdHunt", nullptr, {0, 0, 0});
  engine::GameObject* fourth = prefabs.instantiate("Archer_4_BirdHunt", nullptr, {0, 0, 0});
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(third && fourth);
  // The skeleton sits on the model's first child, not on the instantiated root.
  const auto* skeleton = third->child(0)->getComponent<engine::Skeleton>();
  ASSERT_NE(skeleton->rig(), nullptr);
  EXPECT_EQ(skeleton->rig()->name, "Archer_1");
  EXPECT_EQ(fourth->child(0)->getComponent<engine::Skeleton>()->rig()->name, "Archer_4");
  // The whole captured text is compared, so a repeated report, or one about Archer_4, would fail
  // the test too.
  EXPECT_EQ(err, "SKELETON: error: " + data.rigFile("Archer_3").string() +
                     ": no bone 'bow', no clip 'attack'\n");
  world.clear();
}

}  // namespace
