// The battle's heal and shield buttons: what they do to the archer, and their counts.
#include <gtest/gtest.h>

#include "tests/campaign/battle_fixture.h"

namespace campaign::testing {
namespace {

// Presses the heal and shield buttons by calling the HUD directly and checks the archer's state
// and the remaining uses. The count labels are created and handed to the HUD before the battle
// starts. Their text follows the counts on the next frame, so tests step one before reading a
// label.
class BattleButtons : public BattleFixture {
 protected:
  BattleButtons() {
    auto label = [&](const char* name) {
      GameObject& o = world.create(name);
      o.addComponent<engine::Text>();
      return o.handle();
    };
    hud->healingCountText = label("HealCount");
    hud->shieldCountText = label("ShieldCount");
    startBattle(2);
    frame();
  }
  std::string count(engine::ObjectHandle h) {
    return world.get(h)->getComponent<engine::Text>()->text;
  }
};

TEST_F(BattleButtons, HealingRestoresFullHealthOnceAndOnlyWhenHurt) {
  ArcherCharacter& archer = hero();
  const int full = archer.archerData.bloodMax;
  // Keeps the wounds below, at most half or 4 points, from killing the archer.
  ASSERT_GT(full, 4);
  EXPECT_EQ(count(hud->healingCountText), "1");

  hud->healing();  // at full health: nothing, the use is kept
  EXPECT_EQ(archer.healing, 1);
  EXPECT_EQ(archer.blood, full);

  archer.changeBlood(-(full / 2), "Body", {});
  hud->healing();
  EXPECT_EQ(archer.blood, full);
  EXPECT_EQ(archer.healing, 0);
  frame();
  EXPECT_EQ(count(hud->healingCountText), "0");

  // Hurt again, so that only the spent use can be the reason nothing is healed.
  archer.changeBlood(-3, "Body", {});
  hud->healing();  // none left
  EXPECT_EQ(archer.blood, full - 3);
}

TEST_F(BattleButtons, ShieldGoesUpOnceAndNotTwice) {
  ArcherCharacter& archer = hero();
  hud->shield();
  EXPECT_TRUE(archer.isShield);
  EXPECT_EQ(archer.shield, 0);
  frame();
  EXPECT_EQ(count(hud->shieldCountText), "0");
  // Lowered by hand, so the second press is refused for lack of uses and not because a shield is
  // already up.
  archer.isShield = false;
  hud->shield();  // none left
  EXPECT_FALSE(archer.isShield);
}

TEST_F(BattleButtons, OutsideABattleTheButtonsDoNothing) {
  ArcherCharacter& archer = hero();
  archer.changeBlood(-4, "Body", {});
  controller->gameObject().destroy();
  // destroy() only queues the controller; this removes it before the buttons are pressed.
  world.flushDestroyed();
  hud->healing();
  hud->shield();
  EXPECT_EQ(archer.healing, 1);
  EXPECT_EQ(archer.shield, 1);
  EXPECT_FALSE(archer.isShield);
}

}  // namespace
}  // namespace campaign::testing
