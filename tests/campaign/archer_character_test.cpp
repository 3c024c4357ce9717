// The player's archer played through the touch path: aiming, the dotted path, shooting,
// health, the shield button's bubble and the first plays' element overrides.
#include <gtest/gtest.h>

#include <cmath>

#include "archery/flight.h"
#include "campaign/battle_stats.h"
#include "engine/skeleton/skeleton.h"
#include "tests/campaign/battle_fixture.h"

namespace campaign::testing {
namespace {

// Plays the hero as a player would, with presses, moves and releases on a headless battle, and
// reads back the bow's turn, the dots, the health and the arrows it lets go. The stored hero and
// tutorial flag go in before startBattle(), since the hero is built from the save while that call
// steps its two seconds. ready() is skipped and isBattle is switched on by hand, because a drag
// shoots nothing while that flag is off. Tests on the bare fixture store their own save first and
// set the flag themselves.
class PlayerArcher : public BattleFixture {
 protected:
  void SetUp() override {
    storeInt("TutorialFinish", 1);
    setHero("Archer_1", 40, 10);
    startBattle(2, false);
    controller->isBattle = true;
  }
  Vec2 grip() { return {0, 0}; }
  // Adds up each dot's own active flag, so 0 means the whole path is hidden. The handles are
  // followed without a null check, so the dots must still exist.
  int dotsShown() {
    int n = 0;
    for (auto h : hero().projectilesPath) n += world.get(h)->activeSelf();
    return n;
  }
};

TEST_F(PlayerArcher, IsPlacedUnderTheBoxWithTheHerosNumbers) {
  GameObject* box = world.find("Box");
  ASSERT_NE(box->find("Archer_1_Campaign"), nullptr);
  EXPECT_EQ(hero().archerData.id, "Archer_1");
  EXPECT_EQ(hero().blood, 40);
  EXPECT_EQ(hero().archerData.dameMax, 10);
  EXPECT_FLOAT_EQ(controller->posHero_x, kBox.x);
  EXPECT_FLOAT_EQ(controller->posHero_y, kBox.y);
  EXPECT_EQ(hero().arrowTemplate, "Arrow_Archer_1");
}

TEST_F(PlayerArcher, ATouchOfOneUnitOrLessNeverShoots) {
  // The lengths are about 0.85, exactly 1 and 0, so the limit is inclusive: a pull of exactly one
  // unit still counts as a mere touch.
  for (Vec2 end : {Vec2{0.6f, -0.6f}, Vec2{-1, 0}, Vec2{0, 0}}) {
    drag(grip(), end);
    seconds(0.2f);
    EXPECT_TRUE(flyingArrows().empty()) << end.x << "," << end.y;
    EXPECT_EQ(dotsShown(), 0);
    EXPECT_FALSE(hero().isClicked);
    EXPECT_EQ(hero().animx()->animation().currentName(0), "idle");
  }
}

TEST_F(PlayerArcher, ADragDownLeftOf30UnitsShootsAFullDrawAt45Degrees) {
  // Each leg is about 21.2, which makes the diagonal pull 30 units long.
  const float d = 30 / std::sqrt(2.f);
  press(grip());
  moveTo({-d / 2, -d / 2});
  moveTo({-d, -d});
  EXPECT_FLOAT_EQ(hero().length, 1);
  // The bow points opposite to the pull: dragging down left by equal amounts aims up right at 45
  // degrees.
  EXPECT_NEAR(hero().rotateObject()->transform().localRotation, 45, 0.05f);
  EXPECT_EQ(hero().angle_ADD, 0);
  EXPECT_FALSE(hero().animx()->mirrored()) << "faces right, its rig's own way";
  // The first four dots stay hidden, the rest lie on the predicted path.
  for (size_t k = 0; k < hero().projectilesPath.size(); ++k)
    EXPECT_EQ(world.get(hero().projectilesPath[k])->activeSelf(), k >= 4) << "dot " << k;
  release({-d, -d});
  ASSERT_EQ(flyingArrows().size(), 1u);
  Arrow* a = flyingArrows().front();
  const Vec2 v = a->gameObject().getComponent<engine::Rigidbody>()->velocity();
  EXPECT_NEAR(v.length(), 112.5f, 1.f) << "impulse 225 on a body of mass 2";
  EXPECT_NEAR(std::atan2(v.y, v.x) * flight::kRadToDeg, 45, 1);
  EXPECT_EQ(a->dame, 10);
  EXPECT_FALSE(a->check_right_left);
  EXPECT_EQ(dotsShown(), 0) << "the path hides on the shot";
  seconds(0.2f);
  EXPECT_FLOAT_EQ(hero().rotateObject()->transform().localRotation, 0) << "bow back at rest";
}

TEST_F(PlayerArcher, TheDotsShowWhereTheArrowWillFly) {
  press(grip());
  moveTo({-6, -3});
  // Copied while the aim is still held, so the flight is compared with the prediction made before
  // the release.
  std::vector<Vec2> dots;
  for (auto h : hero().projectilesPath) dots.push_back(world.get(h)->position().xy());
  release({-6, -3});
  ASSERT_EQ(flyingArrows().size(), 1u);
  GameObject& a = flyingArrows().front()->gameObject();
  const Vec2 start = a.position().xy();
  EXPECT_NEAR((start - dots[0]).length(), 0, 0.05f) << "dot 0 is the spawn point";
  // Dot k is the arrow k/100 s later; check the fixed steps that land near one.
  for (int step = 1; step <= 18; ++step) {
    frame();
    const float t = step * kFrame;
    const size_t k = static_cast<size_t>(std::lround(t * 100));
    // Dots lie a hundredth of a second apart but frames need not. At t = 0.05 the product is 5 and
    // dot 5 is compared; at t = 0.033 it is 3.3, too far from 3, and the step is skipped. The size
    // check keeps k inside the path.
    if (std::fabs(t * 100 - static_cast<float>(k)) > 1e-3f || k >= dots.size()) continue;
    EXPECT_NEAR((a.position().xy() - dots[k]).length(), 0, 0.1f) << "dot " << k;
  }
}

TEST_F(PlayerArcher, AimAnglesStayWithinAQuarterTurnAndDraggingRightShootsLeft) {
  press(grip());
  moveTo({0.2f, -12});  // nearly straight down, a little right: aims up and to the left
  // The opposite of the pull is (-0.2, 12), about 91 degrees. The bow stores that as -89 plus the
  // 180 in angle_ADD, which keeps its own rotation within a quarter turn.
  EXPECT_NEAR(hero().rotateObject()->transform().localRotation, -89, 1.5f);
  EXPECT_EQ(hero().angle_ADD, 180);
  EXPECT_TRUE(hero().animx()->mirrored());
  moveTo({0, -12});
  // With no sideways pull the angle sits on the border: -90 plus 180 is straight up, while -90
  // alone would point at the ground.
  EXPECT_FLOAT_EQ(hero().rotateObject()->transform().localRotation, -90);
  // Only the difference is checked, so the test does not depend on where the count starts.
  const int shotsBefore = BattleStats::current().shots;
  release({0, -12});
  ASSERT_EQ(flyingArrows().size(), 1u);
  EXPECT_EQ(BattleStats::current().shots, shotsBefore + 1);
  EXPECT_TRUE(flyingArrows().front()->check_right_left);
  // It flies where the dots pointed: straight up, not down into the ground.
  EXPECT_GT(flyingArrows().front()->gameObject().getComponent<engine::Rigidbody>()->velocity().y,
            100);
}

TEST_F(PlayerArcher, DamageStopsAtZeroAndEndsTheBattleOnce) {
  ::testing::internal::CaptureStdout();
  EXPECT_TRUE(hero().changeBlood(-25, "Body", {}));
  EXPECT_EQ(hero().blood, 15);
  // Only 15 health is left, so the blow of 100 is cut to 15 and blood lands on 0, not on -85.
  EXPECT_TRUE(hero().changeBlood(-100, "Body", {}));
  EXPECT_EQ(hero().blood, 0);
  EXPECT_TRUE(controller->isGameOver);
  EXPECT_FALSE(controller->isBattle);
  EXPECT_FALSE(hero().changeBlood(-5, "Body", {})) << "the dead take no more hits";
  EXPECT_EQ(hero().blood, 0);
  EXPECT_TRUE(hero().animx()->ragdolled());
  // The flags above change with the blow itself; the printed result and the panel are looked for
  // only after this wait, which also gives a second loss line time to show up.
  seconds(1.5f);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("battle: lost level=2 gold=0 seconds="), std::string::npos) << out;
  // The health it had, not the blows' sum: 25 and the last 15 of the 100.
  EXPECT_NE(out.find(" shots=0 hits=0 heads=0 taken=40"), std::string::npos) << out;
  // First and last match coincide only if there is one match or none; the check for the full line
  // above rules out none.
  EXPECT_EQ(out.find("battle: lost"), out.rfind("battle: lost")) << "lost once";
  EXPECT_TRUE(world.get(ui->deadPanel)->activeSelf());
}

TEST_F(PlayerArcher, HealingStopsAtTheMaximum) {
  hero().changeBlood(-10, "Body", {});
  // A positive amount heals: 30 + 30 would be 60, and the maximum cuts it to 40.
  hero().changeBlood(30, "", {});
  EXPECT_EQ(hero().blood, 40);
}

TEST_F(PlayerArcher, ARaisedShieldTakesTheNextHitAndBursts) {
  hud->shield();  // the HUD button, where it is wired; raise it by hand as well
  hero().isShield = true;
  frame();
  EXPECT_TRUE(world.get(hero().shieldMark)->activeSelf());
  // An enemy arrow at the body: no damage, the bubble bursts.
  const Vec2 body = hero().gameObject().find("HitBox/Body")->position().xy();
  shoot("Arrow_Enemy_Arrow", body + Vec2{12, 0}, impulseTo(body + Vec2{12, 0}, body, 0.1f), 5);
  seconds(0.3f);
  EXPECT_EQ(hero().blood, 40);
  EXPECT_FALSE(hero().isShield);
  EXPECT_FALSE(world.get(hero().shieldMark)->activeSelf());
  // The next one hurts.
  shoot("Arrow_Enemy_Arrow", body + Vec2{12, 0}, impulseTo(body + Vec2{12, 0}, body, 0.1f), 5);
  seconds(0.3f);
  // The full 5 comes off and no more: the crit factor of 1.5 that shoot() sets is not applied to a
  // body hit.
  EXPECT_EQ(hero().blood, 35);
}

TEST_F(PlayerArcher, AimingWaitsForTheBattleToStart) {
  controller->isBattle = false;
  // About 14 units, well over the one-unit limit, so only the battle flag can be what stops the
  // shot.
  drag(grip(), {-10, -10});
  EXPECT_TRUE(flyingArrows().empty());
}

// The first plays of the two tutorial levels.
class FirstPlays : public BattleFixture {};

// Nothing is stored beforehand: the missing TurtorialIce key is what makes this a first play.
TEST_F(FirstPlays, LevelOneFirstTimeMakesEveryArrowIce) {
  startBattle(1, false);
  EXPECT_EQ(hero().skillPercent[0], 0);
  EXPECT_EQ(hero().skillPercent[1], 100);
  controller->isBattle = true;
  for (int shot = 0; shot < 5; ++shot) {
    drag({0, 0}, {-8, -4});
    frame();
  }
  // Arrows that stick get a parent and drop out of this list, so all five must still be in the air
  // here.
  auto arrows = flyingArrows();
  ASSERT_EQ(arrows.size(), 5u);
  for (Arrow* a : arrows) {
    EXPECT_EQ(a->skill, "Ice");
    GameObject* fx = a->gameObject().childAt({0, 0});
    ASSERT_NE(fx, nullptr) << "the element effect rides on the arrow";
    EXPECT_TRUE(fx->find("Ice")->activeSelf());
    EXPECT_FALSE(fx->find("Fire")->activeSelf());
  }
  EXPECT_TRUE(save().checkKey("TurtorialIce"));
}

TEST_F(FirstPlays, LaterPlaysOfLevelOneUseTheHerosOwnChances) {
  // The stored value is 0, yet the level counts as played: having the key is enough.
  storeInt("TurtorialIce", 0);
  startBattle(1, false);
  EXPECT_EQ(hero().skillPercent, std::vector<int>(8, 0));
  controller->isBattle = true;
  drag({0, 0}, {-8, -4});
  ASSERT_EQ(flyingArrows().size(), 1u);
  frame();
  EXPECT_EQ(flyingArrows().front()->skill, "");
}

TEST_F(FirstPlays, AHeroWithoutACampaignModelFightsAsArcherOne) {
  storeText("CharacterChoose", "Archer_11");
  ::testing::internal::CaptureStderr();
  // The warning is printed during the hero's set-up, so stderr has to be captured before this
  // call.
  startBattle(2, false);
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(ArcherCharacter::instance, nullptr);
  EXPECT_NE(world.find("Box")->find("Archer_1_Campaign"), nullptr);
  EXPECT_NE(err.find("no model \"Archer_11_Campaign\" for hero \"Archer_11\"; using Archer_1"),
            std::string::npos)
      << err;
}

}  // namespace
}  // namespace campaign::testing
