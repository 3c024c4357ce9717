// Walking enemies and enemy archers: walking up and striking, the bomber's end, elements,
// and the archers' aim by intelligence.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/skeleton/skeleton.h"
#include "tests/campaign/battle_fixture.h"

namespace campaign::testing {
namespace {

class Walkers : public BattleFixture {
 protected:
  void SetUp() override {
    storeInt("TutorialFinish", 1);
    setHero("Archer_1", 100, 10);
  }
  EnemyCampaign* walkerOf(GameObject* e) { return e->child(0)->getComponent<EnemyCampaign>(); }
};

// Each kind comes on as its role does, knowing its kind, and is handed the battle that placed it
// and that battle's templates: a walker from the right edge, an archer onto a spot of its own.
TEST_F(Walkers, EachKindTakesTheFieldAsItsRoleWiredToItsBattle) {
  struct Case {
    EnemyKind kind;
    EnemyRole role;
    const char* id;
  } cases[] = {
      {EnemyKind::Archer, EnemyRole::Archer, "Enemy_Arrow"},
      {EnemyKind::Shield, EnemyRole::Walker, "Enemy_Shield"},
      {EnemyKind::Bomber, EnemyRole::Walker, "Enemy_Boom"},
      {EnemyKind::Witch, EnemyRole::Archer, "Enemy_Witch"},
      {EnemyKind::Boss, EnemyRole::Walker, "Enemy_Boss"},
  };
  startBattle(2, false);
  for (const Case& c : cases) {
    EXPECT_EQ(roleOf(c.kind), c.role) << c.id;
    EXPECT_EQ(enemyKind(c.id), c.kind) << c.id;
    const size_t before = enemies->childCount();
    controller->addEnemy(c.role, c.kind);
    ASSERT_EQ(enemies->childCount(), before + 1) << c.id;
    GameObject* e = enemies->child(before);
    GameObject* body = e->child(0);
    if (c.role == EnemyRole::Walker) {
      auto* w = body->getComponent<EnemyCampaign>();
      ASSERT_NE(w, nullptr) << c.id;
      EXPECT_EQ(w->ID, c.id);
      EXPECT_EQ(w->kind(), c.kind);
      EXPECT_EQ(w->wiring.battle.find(), controller) << c.id;
      EXPECT_EQ(w->wiring.prefabs.find(), prefabs) << c.id;
      EXPECT_FLOAT_EQ(e->position().x, 60) << c.id;
    } else {
      auto* bot = body->getComponent<ArcherBot>();
      ASSERT_NE(bot, nullptr) << c.id;
      EXPECT_EQ(bot->ID, c.id);
      EXPECT_EQ(bot->wiring.battle.find(), controller) << c.id;
      EXPECT_EQ(bot->wiring.prefabs.find(), prefabs) << c.id;
      EXPECT_LT(e->position().x, 41) << c.id;
    }
  }
  EXPECT_EQ(enemyKind("Enemy_Dragon"), std::nullopt);
  EXPECT_EQ(kindAt(5), std::nullopt);
}

TEST_F(Walkers, ABossWalksUpStopsInFrontAndStrikesAgainAndAgain) {
  startBattle(4);
  seconds(1.1f);  // the wave routine waits 1 s
  ASSERT_EQ(enemies->childCount(), 1u);
  GameObject* boss = enemies->child(0);
  EnemyCampaign* w = walkerOf(boss);
  EXPECT_EQ(w->ID, "Enemy_Boss");
  EXPECT_FLOAT_EQ(w->speed, 6);
  // From x = 60 to within 8 of the hero at -10, at 6 units/s.
  float firstHit = -1, secondHit = -1;
  for (float t = 0; t < 20 && secondHit < 0; t += kFrame) {
    const int before = hero().blood;
    frame();
    if (hero().blood < before) (firstHit < 0 ? firstHit : secondHit) = t;
  }
  ASSERT_GT(firstHit, 0);
  ASSERT_GT(secondHit, 0);
  EXPECT_LE(std::fabs(boss->position().x - kBox.x), 8.5f) << "stopped in front of the hero";
  EXPECT_EQ(hero().blood, 100 - 2 * 6);
  // 2.5 s of pause plus 0.7 of the 0.8 s strike.
  EXPECT_NEAR(secondHit - firstHit, 2.5f + 0.56f, 0.05f);
}

TEST_F(Walkers, ABomberThatBlowsUpOnTheHeroEndsTheLevelWithoutGold) {
  startBattle(3);
  seconds(1.1f);
  ASSERT_EQ(controller->enemyCount, 1);
  ::testing::internal::CaptureStdout();
  seconds(8);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(hero().blood, 95) << "the blast on the hero";
  EXPECT_EQ(enemies->childCount(), 0u) << "the bomber is gone";
  EXPECT_EQ(controller->enemyCount, 0) << "it counts toward the end of the level";
  EXPECT_TRUE(controller->isGameOver);
  EXPECT_EQ(controller->gold, 0);
  EXPECT_NE(out.find("battle: win level=3 stars=3 gold=0"), std::string::npos) << out;
}

TEST_F(Walkers, ElementsFreezeSlowOnceAndHeal) {
  startBattle(2, false);
  GameObject* e = spawn(true, 4);
  EnemyCampaign* w = walkerOf(e);
  w->setEarthSkill();
  w->setEarthSkill();
  EXPECT_FLOAT_EQ(w->speed, 6 * 0.8f) << "two Earth hits do not stack";

  hero().blood = 50;
  w->changeBlood(-10, "Body", {}, "Light");
  EXPECT_EQ(hero().blood, 52);
  w->changeBlood(-4, "Body", {}, "Light");
  EXPECT_EQ(hero().blood, 52) << "a fifth of 4 is nothing";

  w->changeBlood(-1, "Body", {}, "Ice");
  EXPECT_TRUE(w->isStun);
  EXPECT_FLOAT_EQ(w->velocity.length(), 0);
  EXPECT_FLOAT_EQ(w->animx()->animation().timeScale(), 0);
  EXPECT_FLOAT_EQ(w->animx()->slotColor("ice_body").a, 1);
  seconds(1.5f);
  w->changeBlood(-1, "Body", {}, "Ice");  // a second freeze starts the 2 s over
  seconds(1.5f);
  EXPECT_TRUE(w->isStun);
  seconds(0.6f);
  EXPECT_FALSE(w->isStun);
  EXPECT_FLOAT_EQ(w->animx()->slotColor("ice_body").a, 0);
  EXPECT_FLOAT_EQ(w->velocity.x, -6 * 0.8f);
}

TEST_F(Walkers, AFrozenEnemyStillPaysWhenKilledAndTheDyingIgnoreHits) {
  startBattle(2, false);
  controller->enemyCount = controller->enemyCountMax = 2;
  GameObject* e = spawn(true, 4);
  EnemyCampaign* w = walkerOf(e);
  w->changeBlood(-1, "Body", {}, "Ice");
  w->changeBlood(-200, "Head", {500, 100}, "");
  EXPECT_TRUE(w->isDie);
  EXPECT_EQ(w->blood, 0);
  EXPECT_EQ(controller->gold, 50);
  EXPECT_EQ(controller->enemyCount, 1);
  EXPECT_TRUE(w->animx()->ragdolled());
  EXPECT_FALSE(w->changeBlood(-5, "Body", {}, ""));
  EXPECT_EQ(controller->enemyCount, 1) << "counted once";
  EXPECT_EQ(e->parent(), nullptr) << "left the enemy list";
  const engine::ObjectHandle h = e->handle();
  seconds(4.1f);
  EXPECT_EQ(world.get(h), nullptr);
}

class EnemyArchers : public BattleFixture {
 protected:
  /// Shots of one enemy archer of skill `intelligence` over about `shots` attack cycles:
  /// how many of them took health from the hero.
  int hitsOf(int intelligence, int shots) {
    // Each skill on a level of its own: the level tables are read once per data folder.
    const int level = intelligence == 100 ? 2 : intelligence == 0 ? 4 : 5;
    if (!written_) {
      Json enemies = defaultEnemyData(6);
      for (int l : {2, 4, 5}) {
        enemies[l]["IntelligenceArrow"] = l == 2 ? 100 : l == 4 ? 0 : 50;
        enemies[l]["DMGArrow"] = 1;
      }
      data.write("EnemyDataLevel", enemies);
      written_ = true;
    }
    setHero("Archer_1", 1000, 10);
    startBattle(level, false);
    controller->isBattle = true;
    GameObject* e = spawn(false, 0);
    ArcherBot* bot = e->child(0)->getComponent<ArcherBot>();
    EXPECT_EQ(bot->enemyData.intelligence, intelligence);
    seconds(1.2f);
    int hits = 0;
    for (float t = 0; t < shots * bot->enemyData.speedAttack; t += kFrame) {
      const int before = hero().blood;
      frame();
      hits += hero().blood < before;
    }
    return hits;
  }
  bool written_ = false;
  /// Clears the battle so another can start in the same world.
  void TearDownBattle() {
    for (GameObject* r : world.roots())
      if (r->getComponent<Arrow>() || r->getComponent<CampaignController>() ||
          r->name().rfind("Enemy_", 0) == 0)
        r->destroy();
    for (GameObject* c : std::vector<GameObject*>(enemies->children())) c->destroy();
    if (ArcherCharacter::instance) ArcherCharacter::instance->gameObject().destroy();
    frame();
  }
};

TEST_F(EnemyArchers, SharperArchersHitMoreOften) {
  storeInt("TutorialFinish", 1);
  storeInt("TutorialUpgrades", 1);
  int sharp = 0, blind = 0;
  for (uint64_t seed : {1, 2, 3, 4, 5}) {
    engine::random().seed(seed);
    sharp += hitsOf(100, 10);
    TearDownBattle();
    engine::random().seed(seed);
    blind += hitsOf(0, 10);
    TearDownBattle();
  }
  // Only the bow's angle is random; a point the angle cannot reach still gets the closest
  // shot, so even aimed misses sometimes land. Aimed hits land more often.
  std::printf("hits over 50 shots: intelligence 100: %d, intelligence 0: %d\n", sharp, blind);
  EXPECT_GE(sharp, 25);
  EXPECT_GT(sharp, blind);
}

TEST_F(EnemyArchers, DuringTheFirstPlayTutorialTheyAimShortOfTheHero) {
  int before = 0, after = 0;
  for (uint64_t seed : {1, 2, 3}) {
    engine::random().seed(seed);
    before += hitsOf(100, 10);
    TearDownBattle();
  }
  storeInt("TutorialFinish", 1);
  storeInt("TutorialUpgrades", 1);
  for (uint64_t seed : {1, 2, 3}) {
    engine::random().seed(seed);
    after += hitsOf(100, 10);
    TearDownBattle();
  }
  std::printf("hits over 30 shots of the sharpest archer: in the tutorial %d, after it %d\n",
              before, after);
  EXPECT_LT(2 * before, after);
}

TEST_F(EnemyArchers, AFrozenArcherSkipsItsShot) {
  storeInt("TutorialFinish", 1);
  setHero("Archer_1", 100, 10);
  startBattle(2, false);
  controller->isBattle = true;
  GameObject* e = spawn(false, 0);
  ArcherBot* bot = e->child(0)->getComponent<ArcherBot>();
  seconds(1.2f);
  // Keep it frozen: every 1.5 s another Ice hit restarts the 2 s stun.
  for (int i = 0; i < 6; ++i) {
    bot->changeBlood(-1, "Body", {}, "Ice");
    EXPECT_TRUE(bot->isStun);
    seconds(1.5f);
  }
  EXPECT_TRUE(bot->arrow.isNull()) << "no shot while frozen";
  seconds(2.1f + 2 * bot->enemyData.speedAttack);
  EXPECT_FALSE(bot->isStun);
  EXPECT_FALSE(bot->arrow.isNull()) << "shoots again once thawed";
}

TEST_F(EnemyArchers, TheWitchShieldsSomeoneWhenSheLands) {
  storeInt("TutorialFinish", 1);
  startBattle(2, false);
  controller->isBattle = true;
  spawn(true, 4);
  spawn(false, 3);
  seconds(1.3f);
  int shields = 0;
  for (GameObject* e : enemies->children())
    if (GameObject* s = e->childAt({0, 0})->find("ShieldEnemy_1")) {
      ++shields;
      EXPECT_EQ(s->tag(), "ShieldWitch");
    }
  EXPECT_EQ(shields, 1);
}

}  // namespace
}  // namespace campaign::testing
