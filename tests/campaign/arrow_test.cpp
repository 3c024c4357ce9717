// Arrows in flight: hits by tag and layer, crossing arrows, wood, the 30 s limit, shields,
// bombs and witch bolts.
#include <gtest/gtest.h>

#include "archery/battle_layers.h"
#include "engine/physics/collider.h"
#include "tests/campaign/battle_fixture.h"

namespace campaign::testing {
namespace {

// Fires single arrows with a computed impulse, without touch input, and checks what each does to
// the thing it meets. A test places a target, reads the position of one of its hit areas, shoots
// at that point and steps time past the arrival before looking at health, parents and handles. The
// aim is fixed at launch, so targets must stand still, and they need their short wait first
// because their hit areas come on late. The hero has 100 health here, and isBattle is set by hand
// in place of ready().
class Arrows : public BattleFixture {
 protected:
  void SetUp() override {
    storeInt("TutorialFinish", 1);
    setHero("Archer_1", 100, 10);
    startBattle(2, false);
    controller->isBattle = true;
  }
  /// A player's arrow from 10 units left of `at`, arriving in 0.08 s.
  GameObject* playerShotAt(Vec2 at, int dame = 10) {
    // Ten units in 0.08 s is 125 units a second sideways; impulseTo() adds the lift that makes up
    // for gravity on the way.
    const Vec2 from = at - Vec2{10, 0};
    return shoot("Arrow_Archer_1", from, impulseTo(from, at, 0.08f), dame);
  }
  // The enemy's component and hit areas sit on its first child, not on the spawned object. The
  // name must exist, since the result of find() is used unchecked.
  Vec2 part(GameObject* enemy, const char* name) {
    return enemy->child(0)->find(std::string("HitBox/") + name)->position().xy();
  }
  /// A walker standing still where it was placed.
  GameObject* standingWalker(int kind, Vec2 at) {
    GameObject* e = spawn(true, kind);
    e->setPosition({at.x, at.y, 0});
    // Written after spawn() has stepped a frame, so it replaces whatever the walker's start put
    // there.
    e->child(0)->getComponent<EnemyCampaign>()->posHero = {0, 0};
    seconds(0.1f);  // hit areas come on after 0.05 s
    return e;
  }
};

TEST_F(Arrows, HeadHitsAreCriticalAndEachArrowHitsOnce) {
  // Walker (layer 17), enemy archer (layer 11) and the hero (layer 10).
  GameObject* boss = standingWalker(4, {30, -5});
  GameObject* bot = spawn(false, 0);
  seconds(1.2f);  // landed, hit boxes on
  auto* walker = boss->child(0)->getComponent<EnemyCampaign>();
  auto* archer = bot->child(0)->getComponent<ArcherBot>();
  ASSERT_EQ(walker->blood, 100);
  ASSERT_EQ(archer->blood, 20);

  playerShotAt(part(boss, "Head"));
  // Far longer than the 0.08 s flight, so an arrow that went on hurting after its first contact
  // would show up as extra lost health.
  seconds(0.3f);
  EXPECT_EQ(walker->blood, 85) << "10 x 1.5 on the head";
  playerShotAt(part(boss, "Body"));
  seconds(0.3f);
  EXPECT_EQ(walker->blood, 75);

  playerShotAt(part(bot, "Body"), 4);
  seconds(0.3f);
  EXPECT_EQ(archer->blood, 16);
  playerShotAt(part(bot, "Head"), 3);
  seconds(0.3f);
  // 1.5 x 3 is 4.5, and the fraction is dropped: 16 - 4 = 12.
  EXPECT_EQ(archer->blood, 12) << "1.5 x 3 cut to 4";

  const Vec2 head = hero().gameObject().find("HitBox/Head")->position().xy();
  shoot("Arrow_Enemy_Arrow", head + Vec2{12, 0}, impulseTo(head + Vec2{12, 0}, head, 0.1f), 10);
  seconds(0.3f);
  EXPECT_EQ(hero().blood, 85);
}

TEST_F(Arrows, ArrowsStickWhereTheyHit) {
  GameObject* boss = standingWalker(4, {30, -5});
  GameObject* a = playerShotAt(part(boss, "Body"));
  seconds(0.3f);
  auto* arrow = a->getComponent<Arrow>();
  EXPECT_FALSE(arrow->isDame);
  // With its rigidbody gone, the arrow no longer flies or falls and simply follows its parent.
  EXPECT_EQ(arrow->body(), nullptr);
  EXPECT_EQ(a->parent(), boss->child(0)->find("HitBox/Body")) << "it rides in the body";
  EXPECT_FALSE(a->find("BoxArrow")->activeSelf());
}

TEST_F(Arrows, ArrowsCrossingInFlightIgnoreEachOther) {
  const Vec2 left{-30, 20}, right{30, 20};
  GameObject* mine = shoot("Arrow_Archer_1", left, {200, 0});
  GameObject* theirs = shoot("Arrow_Enemy_Arrow", right, {-200, 0});
  // Without gravity both stay at height 20 and meet head on. An impulse of 200 on mass 2 gives 100
  // units a second, so they cross at x = 0 after 0.3 s and are near 40 and -40 at 0.7 s.
  world.physics().setGravity({0, 0});
  seconds(0.7f);
  EXPECT_GT(mine->position().x, 30);
  EXPECT_LT(theirs->position().x, -30);
  EXPECT_TRUE(mine->getComponent<Arrow>()->isDame);
  EXPECT_TRUE(theirs->getComponent<Arrow>()->isDame);
  // Still the launch speed, so the meeting neither slowed nor deflected it.
  EXPECT_NEAR(mine->getComponent<engine::Rigidbody>()->velocity().x, 100, 0.5f);
}

TEST_F(Arrows, WoodHoldsAnArrowAndTakesNoDamage) {
  GameObject& crate = world.create("Crate");
  // The tag is what marks the crate as wood; it has no enemy or hero component.
  crate.setTag("Box");
  crate.setPosition({20, 30, 0});
  crate.addComponent<engine::BoxCollider>(Vec2{4, 4});
  GameObject* a = playerShotAt({20, 30});
  seconds(0.3f);
  EXPECT_EQ(a->parent(), &crate);
  EXPECT_FALSE(a->getComponent<Arrow>()->isDame);
  EXPECT_EQ(hero().blood, 100);
}

TEST_F(Arrows, AnArrowThatMeetsNothingIsGoneAfterThirtySeconds) {
  world.physics().setGravity({0, 0});
  // One unit a second upwards, from 40 to about 70 in the whole test, clear of the floor and the
  // fighters.
  GameObject* a = shoot("Arrow_Archer_1", {0, 40}, {0, 2});
  // The pointer cannot be used once the object is destroyed, whereas looking up the handle then
  // gives null.
  const engine::ObjectHandle h = a->handle();
  seconds(29.9f);
  EXPECT_NE(world.get(h), nullptr);
  seconds(0.2f);
  EXPECT_EQ(world.get(h), nullptr);
}

TEST_F(Arrows, TheFloorTakesArrowsAway) {
  // The floor's top is at -38, so the arrow has 8 units to go at 30 a second or faster and lands
  // within 0.27 s.
  GameObject* a = shoot("Arrow_Archer_1", {0, -30}, {0, -60});
  const engine::ObjectHandle h = a->handle();
  seconds(0.5f);
  EXPECT_EQ(world.get(h), nullptr);
}

TEST_F(Arrows, AShieldStopsOneArrowAndFallsOff) {
  GameObject* bearer = standingWalker(1, {30, -5});
  auto* walker = bearer->child(0)->getComponent<EnemyCampaign>();
  GameObject* shield = bearer->child(0)->find("HitBox/Shield");
  ASSERT_NE(shield, nullptr);
  const engine::ObjectHandle shieldHandle = shield->handle();
  // Both shots aim at this same point, so the different outcome comes from the shield being there
  // or not.
  const Vec2 body = part(bearer, "Body");
  playerShotAt(body);
  seconds(0.3f);
  EXPECT_EQ(walker->blood, 100) << "the shield took it";
  EXPECT_TRUE(walker->isNoShield);
  EXPECT_EQ(shield->parent(), nullptr) << "knocked into the world";
  EXPECT_EQ(shield->layer(), archery::kLayerShieldFall);
  EXPECT_LT(shield->getComponent<engine::Rigidbody>()->velocity().y, 0) << "falling";
  playerShotAt(body);
  seconds(0.3f);
  EXPECT_EQ(walker->blood, 90) << "the next one reaches the body";
  // Together with the 0.6 s already stepped since the first shot, this passes the 3 s the fallen
  // shield lasts.
  seconds(3);
  EXPECT_EQ(world.get(shieldHandle), nullptr) << "gone 3 s after";
}

TEST_F(Arrows, ABombHitBlowsUpEveryoneWithinTwelve) {
  GameObject* bomber = standingWalker(2, {20, -5});
  // The neighbours stand 8 and 30 units from the bomber, one on each side of the limit of twelve.
  GameObject* near = standingWalker(4, {28, -5});
  GameObject* far = standingWalker(4, {50, -5});
  // Set by hand to match the three walkers placed, so that two deaths leave 1.
  controller->enemyCount = controller->enemyCountMax = 3;
  const Vec2 bomb = bomber->child(0)->find("HitBox/Bomb")->position().xy();
  playerShotAt(bomb);
  seconds(0.3f);
  EXPECT_TRUE(bomber->child(0)->getComponent<EnemyCampaign>()->isDie);
  EXPECT_TRUE(near->child(0)->getComponent<EnemyCampaign>()->isDie);
  EXPECT_FALSE(far->child(0)->getComponent<EnemyCampaign>()->isDie);
  EXPECT_EQ(controller->enemyCount, 1);
  EXPECT_EQ(controller->gold, 40 + 50) << "a bomber's and a boss's gold";
}

TEST_F(Arrows, WitchBoltsHurtAndVanish) {
  const Vec2 body = hero().gameObject().find("HitBox/Body")->position().xy();
  GameObject* bolt =
      shoot("Arrow_Enemy_Witch", body + Vec2{12, 0}, impulseTo(body + Vec2{12, 0}, body, 0.1f), 7);
  ASSERT_EQ(bolt->tag(), "ArrowWitch");
  const engine::ObjectHandle h = bolt->handle();
  seconds(0.3f);
  EXPECT_EQ(hero().blood, 93);
  EXPECT_EQ(world.get(h), nullptr) << "a bolt does not stick";
}

TEST_F(Arrows, AWitchShieldTakesTheArrowAndBothGo) {
  GameObject* boss = standingWalker(4, {30, -5});
  GameObject* group = boss->child(0)->find("HitBox");
  GameObject* shield = prefabs->instantiate(prefabs->shieldEnemy, group, group->position());
  shield->setName("ShieldEnemy_1");
  // On the same layer as the hit box group, so that the arrow meets it as it would the body behind
  // it.
  shield->setLayer(group->layer());
  frame();
  const engine::ObjectHandle sh = shield->handle();
  GameObject* a = playerShotAt(part(boss, "Body"));
  const engine::ObjectHandle ah = a->handle();
  seconds(0.3f);
  EXPECT_EQ(boss->child(0)->getComponent<EnemyCampaign>()->blood, 100);
  EXPECT_EQ(world.get(sh), nullptr);
  // Unlike wood or a body, this shield does not keep the arrow: both objects are destroyed.
  EXPECT_EQ(world.get(ah), nullptr);
}

}  // namespace
}  // namespace campaign::testing
