// Every battle template builds, with the parts and the physics the battle code relies on.
#include <gtest/gtest.h>

#include "archery/archer_templates.h"
#include "archery/battle_layers.h"
#include "engine/physics/collider.h"
#include "tests/campaign/battle_fixture.h"

namespace campaign::testing {
namespace {

// Builds the battle prefabs by name and checks the tree, tags, layers and body settings that
// battle code reaches by child index, path or handle. Heroes and enemies are switched off as soon
// as they are built, so they are inspected without taking part in a battle; arrows stay active and
// are destroyed after their checks. A moved child or a renamed part fails here rather than in the
// middle of a fight.
class BattleTemplates : public BattleFixture {};

// Accepts null, so a part that was not found yields a null collider for the caller to assert on.
const engine::Collider* colliderOf(const GameObject* o) {
  return o ? o->getComponent<engine::Collider>() : nullptr;
}

TEST_F(BattleTemplates, TheNameListsNameTemplatesThatBuild) {
  std::vector<std::string> names;
  for (const auto* list : {&prefabs->CharacterCampaign, &prefabs->arrowCharacter,
                           &prefabs->enemyCampaign, &prefabs->arrowBot})
    names.insert(names.end(), list->begin(), list->end());
  names.insert(names.end(), {prefabs->arrowEffect, prefabs->effectStatusArrow, prefabs->shieldEnemy,
                             "CoinEnemy", "BloodSplash"});
  EXPECT_EQ(prefabs->CharacterCampaign.size(), 10u);
  EXPECT_EQ(prefabs->CharacterCampaign.front(), "Archer_1_Campaign");
  EXPECT_EQ(prefabs->CharacterCampaign.back(), "Archer_10_Campaign");
  EXPECT_EQ(prefabs->arrowCharacter.back(), "Arrow_Archer_10");
  // The enemy test below indexes this list with kinds 0 to 4, so a shorter list would be read past
  // its end.
  ASSERT_EQ(prefabs->enemyCampaign.size(), 5u);
  ASSERT_EQ(prefabs->arrowBot.size(), 5u);
  for (const auto& n : names) {
    // A listed name with no template comes back null and fails with that name printed.
    GameObject* o = prefabs->instantiate(n, nullptr, {100, 100, 0});
    ASSERT_NE(o, nullptr) << n;
    o->setActive(false);
  }
}

TEST_F(BattleTemplates, HeroModelsHaveTheirPartsAndHitAreasOnTheHeroLayer) {
  GameObject* hero = prefabs->instantiate("Archer_7_Campaign", nullptr, {});
  ASSERT_NE(hero, nullptr);
  hero->setActive(false);  // only looked at
  auto* archer = hero->getComponent<ArcherCharacter>();
  ASSERT_NE(archer, nullptr);
  EXPECT_NE(world.get(archer->rotateOb), nullptr);
  EXPECT_EQ(world.get(archer->diemsinh_ten)->name(), "diemsinh_ten");
  EXPECT_EQ(hero->childAt({0, 1}), world.get(archer->dots)) << "dots are child 1 of child 0";
  EXPECT_EQ(world.get(archer->dots)->childCount(), static_cast<size_t>(archery::kPathDots));
  // The loop below compares each point with the next, up to points[3], so the count must hold
  // before it runs.
  ASSERT_EQ(archer->points.size(), 4u);
  // Top to bottom.
  for (int i = 0; i < 3; ++i)
    EXPECT_GT(world.get(archer->points[i])->position().y,
              world.get(archer->points[i + 1])->position().y);
  for (const char* part : {"Head", "Body"}) {
    const GameObject* o = hero->find(std::string("HitBox/") + part);
    ASSERT_NE(o, nullptr) << part;
    EXPECT_EQ(o->tag(), part);
    EXPECT_EQ(o->layer(), archery::kLayerPlayer);
    ASSERT_NE(colliderOf(o), nullptr);
    EXPECT_TRUE(colliderOf(o)->isTrigger());
    // The chain is part, HitBox, hero. One more level in between would hand the damage to the
    // wrong object.
    EXPECT_EQ(o->parent()->parent(), hero) << "damage goes to the grandparent";
  }
}

TEST_F(BattleTemplates, EnemiesSitOnTheirLayersWithShieldsAndBombs) {
  struct Case {
    int kind;
    int layer;
    const char* extra;  // a hit area beyond head and body, and its tag
    const char* extraTag;
  } cases[] = {
      {0, archery::kLayerBot, nullptr, nullptr},
      {1, archery::kLayerBotRun, "Shield", "ShieldEnemy"},
      {2, archery::kLayerBotRun, "Bomb", "Boom"},
      {3, archery::kLayerBot, nullptr, nullptr},
      {4, archery::kLayerBotRun, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    GameObject* e = prefabs->instantiate(prefabs->enemyCampaign[c.kind], nullptr, {});
    ASSERT_NE(e, nullptr);
    e->setActive(false);
    // The prefab's root is only a holder: the character is its first child, and the hit areas are
    // the first child of that.
    GameObject* character = e->child(0);
    // Kinds 0 and 3 carry ArcherBot, the others EnemyCampaign, and none carries both; the two
    // checks below are each other's opposite, so a kind with both or neither fails.
    const bool shooter = c.kind == 0 || c.kind == 3;
    EXPECT_EQ(character->getComponent<ArcherBot>() != nullptr, shooter) << c.kind;
    EXPECT_EQ(character->getComponent<EnemyCampaign>() != nullptr, !shooter) << c.kind;
    GameObject* group = character->child(0);
    ASSERT_EQ(group->name(), "HitBox");
    for (const char* part : {"Head", "Body"}) {
      ASSERT_NE(group->find(part), nullptr);
      // Head and body share the layer of their kind: the run layer for 1, 2 and 4, the plain bot
      // layer for the shooters.
      EXPECT_EQ(group->find(part)->layer(), c.layer) << c.kind << " " << part;
    }
    if (c.extra) {
      ASSERT_NE(group->find(c.extra), nullptr) << c.kind;
      EXPECT_EQ(group->find(c.extra)->tag(), c.extraTag);
    }
  }
}

TEST_F(BattleTemplates, ArrowsAreHeavyFastBulletsAndWitchBoltsAreTagged) {
  for (const auto& name : {std::string("Arrow_Archer_1"), std::string("Arrow_Enemy_Arrow"),
                           std::string("Arrow_Enemy_Witch")}) {
    GameObject* a = prefabs->instantiate(name, nullptr, {0, 200, 0});
    ASSERT_NE(a, nullptr);
    auto* rb = a->getComponent<engine::Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass(), 2) << name;
    EXPECT_FLOAT_EQ(rb->gravityScale(), 10) << name;
    EXPECT_TRUE(rb->bullet()) << name;
    EXPECT_TRUE(colliderOf(a)->isTrigger()) << name;
    // The tag tells the witch's bolt from arrows, while the layer tells the sides apart: the
    // witch's bolt and the enemy arrow differ in tag but share the bot layer.
    EXPECT_EQ(a->tag(), name == "Arrow_Enemy_Witch" ? "ArrowWitch" : "Arrow");
    EXPECT_EQ(a->layer(),
              name == "Arrow_Archer_1" ? archery::kLayerArrowPlayer : archery::kLayerArrowBot);
    // Only the player's arrows carry the element holder.
    EXPECT_EQ(a->childCount() > 0, name == "Arrow_Archer_1") << name;
    // The next arrow is built at the same spot, so this active one goes first.
    a->destroy();
  }
}

}  // namespace
}  // namespace campaign::testing
