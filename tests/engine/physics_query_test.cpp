// Tests of overlap and ray queries by layer mask, and of the layer name table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/layer_table.h"
#include "tests/engine/physics_scene.h"

namespace {

using engine::BoxCollider;
using engine::CircleCollider;
using engine::Collider;
using engine::GameObject;
using engine::layerBit;
using engine::LayerMask;
using engine::LayerTable;
using engine::Vec2;
using enginetest::PhysicsScene;
using Names = std::vector<std::string>;

// Sorted, so the tests don't depend on the order in which a query finds things. Duplicates are
// kept, so a collider reported twice would fail the comparison.
Names namesOf(const std::vector<Collider*>& found) {
  Names names;
  for (auto* c : found) names.push_back(c->gameObject().name());
  std::sort(names.begin(), names.end());
  return names;
}

// A small battlefield: player (10) and enemy archers (11), walkers (17), a shield (19), a
// trigger zone and a ragdoll bone made directly, which queries never report.
class PhysicsQuery : public testing::Test {
 protected:
  void SetUp() override {
    scene.wall("player", {0, 0}, {2, 4}, 10);
    scene.wall("archer", {3, 0}, {2, 4}, 11);
    scene.mover("walker", {-3, 0}, {2, 4}, 0, 17);
    scene.wall("shield", {0, 4}, {1, 1}, 19);
    // Shares layer 17 with the walker and the zone but is out of reach of the circles, so those
    // cases also check distance and not only the mask.
    scene.wall("far", {100, 0}, {2, 2}, 17);
    scene.wall("zone", {0, -3}, {2, 2}, 17).getComponent<BoxCollider>()->setTrigger(true);
    // Placed to be in the way: its circle of radius 5 overlaps the circle queries, and the rays at
    // y = 1 would meet it at x = -4.9, ahead of the walker's face at -4. A query that reported it
    // would fail these tests.
    engine::BodyDef bone;
    bone.position = {0, 0};
    bone.type = engine::BodyType::Static;
    scene.physics().createBody(bone).addCircle(5);
  }
  PhysicsScene scene;
};

TEST_F(PhysicsQuery, OverlapCircleHonoursTheMask) {
  struct Case {
    LayerMask mask;
    Names expected;
  };
  // The circle of radius 3.5 reaches each expected object: walker, archer and zone begin 2 from
  // the centre, the shield at 3.5. A mask of 0 selects no layer and so finds nothing.
  const Case cases[] = {
      {engine::kAllLayers, {"archer", "player", "shield", "walker", "zone"}},
      {layerBit(17), {"walker", "zone"}},
      {layerBit(10) | layerBit(11), {"archer", "player"}},
      {layerBit(19), {"shield"}},
      {layerBit(5), {}},
      {0, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(namesOf(scene.physics().overlapCircle({0, 0}, 3.5f, c.mask)), c.expected)
        << "mask " << c.mask;

  // Held by the world, so it applies to later queries too. Each test has its own scene, which
  // keeps it from spreading.
  scene.physics().setQueriesHitTriggers(false);
  EXPECT_EQ(namesOf(scene.physics().overlapCircle({0, 0}, 3.5f, layerBit(17))), Names{"walker"});
}

TEST_F(PhysicsQuery, OverlapCircleTouchesShapesNotTheirBoxes) {
  // The shield spans 3.5..4.5 in y (plus Box2D's 0.1 unit skin); its broad-phase box reaches
  // down to 2.5. A circle under it reaching 3.2 is in the box but misses the shape.
  EXPECT_EQ(namesOf(scene.physics().overlapCircle({0, 2.2f}, 1, layerBit(19))), Names{});
  // This circle reaches y = 3.6, past the shield's lower edge at 3.5.
  EXPECT_EQ(namesOf(scene.physics().overlapCircle({0, 2.6f}, 1, layerBit(19))), Names{"shield"});
}

TEST_F(PhysicsQuery, OverlapPointHonoursTheMask) {
  EXPECT_EQ(namesOf(scene.physics().overlapPoint({3.5f, 1})), Names{"archer"});
  // The same point lies inside the archer, but the mask asks for the player's layer alone.
  EXPECT_EQ(namesOf(scene.physics().overlapPoint({3.5f, 1}, layerBit(10))), Names{});
  EXPECT_EQ(namesOf(scene.physics().overlapPoint({50, 50})), Names{});
}

TEST_F(PhysicsQuery, RaycastReportsTheFirstHitOnTheMask) {
  auto& physics = scene.physics();
  auto hit = physics.raycast({-20, 1}, {1, 0}, 200);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "walker");
  // The walker's left face: centre -3 less half its width of 2. The ray starts at -20, so the
  // distance is 16, and the normal points back towards the start.
  EXPECT_NEAR(hit->point.x, -4, 1e-3f);
  EXPECT_NEAR(hit->distance, 16, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1, 1e-4f);

  // The mask lets the ray pass the walker and the player to the archer's face at x = 2. The
  // distance is 22 in world units; measured in lengths of the direction it would be 11.
  hit = physics.raycast({-20, 1}, {2, 0}, 200, layerBit(11));  // direction need not be unit
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "archer");
  EXPECT_NEAR(hit->distance, 22, 1e-3f);

  // Ten units from -20 end at x = -10, short of the face at -4.
  EXPECT_FALSE(physics.raycast({-20, 1}, {1, 0}, 10)) << "stops short of the walker";
  EXPECT_FALSE(physics.raycast({-20, 1}, {-1, 0}, 200)) << "nothing behind";
  EXPECT_FALSE(physics.raycast({-20, 1}, {1, 0}, 200, layerBit(3)));
  EXPECT_FALSE(physics.raycast({-20, 1}, {0, 0}, 200)) << "no direction";
}

TEST_F(PhysicsQuery, NewCollidersAreFoundBeforeTheNextStep) {
  GameObject& late = scene.object("late", {50, 50});
  // No step is run in this test: a query must see a collider as soon as it is added, and lose it
  // as soon as its object is switched off.
  late.addComponent<CircleCollider>(1.f);
  EXPECT_EQ(namesOf(scene.physics().overlapPoint({50, 50})), Names{"late"});
  late.setActive(false);
  EXPECT_EQ(namesOf(scene.physics().overlapPoint({50, 50})), Names{});
}

// ---- layer names ----

TEST(PhysicsLayers, TheGameNamesLayersAndLooksThemUp) {
  PhysicsScene scene;
  LayerTable& layers = scene.physics().layers();
  EXPECT_TRUE(layers.setName(12, "Bot"));
  EXPECT_TRUE(layers.setName(13, "BotRun"));
  EXPECT_EQ(scene.physics().layerNamed("Bot"), 12);
  EXPECT_EQ(scene.physics().layerNamed("BotRun"), 13);
  // Layer 0 has this name without the test setting it.
  EXPECT_EQ(scene.physics().layerNamed("Default"), 0);
  EXPECT_EQ(layers.maskOf({"Bot", "BotRun"}), layerBit(12) | layerBit(13));
  EXPECT_EQ(layers.nameOf(13), "BotRun");

  struct Refused {
    int layer;
    const char* name;
  };
  // Layers run from 0 to 31, so 32 and -1 are out of range. The other two are an empty name and
  // one that layer 12 already holds.
  for (const Refused& r :
       {Refused{32, "Far"}, Refused{-1, "Neg"}, Refused{14, ""}, Refused{14, "Bot"}}) {
    EXPECT_FALSE(layers.setName(r.layer, r.name)) << r.layer << " '" << r.name << "'";
  }
  // Neither refused call left anything behind on layer 14.
  EXPECT_EQ(layers.nameOf(14), "");
  EXPECT_EQ(scene.physics().layerNamed("Nobody"), LayerTable::kNoLayer);
  EXPECT_EQ(layers.maskOf({"Bot", "Nobody"}), layerBit(12)) << "unknown names left out";
  // The check for a name in use must not count the layer that is being named.
  EXPECT_TRUE(layers.setName(12, "Bot")) << "naming a layer again the same is fine";
}

}  // namespace
