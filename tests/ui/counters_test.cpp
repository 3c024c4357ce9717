// The purse counters' spend labels.
#include <gtest/gtest.h>

#include "tests/ui/stored_setup.h"
#include "tests/ui/ui_fixture.h"

namespace uitest {
namespace {

TEST_F(UiScreen, SpendsShowBesideTheirCounterUntilEveryLabelIsOut) {
  testsetup::writeStored(save(), "Coin", 900);
  ASSERT_TRUE(save().changeCoin(-500));
  EXPECT_EQ(text(counters->goldText), "400");
  GameObject* gold = world.get(counters->poolGold);
  EXPECT_TRUE(gold->child(0)->activeSelf());
  EXPECT_EQ(gold->child(0)->getComponent<engine::Text>()->text, "-500");
  // The balance is 400 by now, so the same amount no longer fits, and the refusal must leave the
  // second label unused.
  EXPECT_FALSE(save().changeCoin(-500)) << "a spend past the balance is refused";
  EXPECT_FALSE(gold->child(1)->activeSelf());

  // No time has been stepped, so the -500 label still holds child 0 and -7 lands on child 1; -8
  // then finds no free label and must not overwrite either.
  counters->setpoolDiamondGold(0, -7);
  counters->setpoolDiamondGold(0, -8);  // both out: dropped
  EXPECT_EQ(gold->child(1)->getComponent<engine::Text>()->text, "-7");
  counters->setpoolDiamondGold(2, -9);  // neither pool
  for (GameObject* l : world.get(counters->poolDiamond)->children()) EXPECT_FALSE(l->activeSelf());
  seconds(1.5f);
  EXPECT_FALSE(gold->child(0)->activeSelf()) << "labels drift away and free themselves";
}

}  // namespace
}  // namespace uitest
