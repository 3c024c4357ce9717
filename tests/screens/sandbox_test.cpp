// The sandbox screen plays by itself: crates land on the ground, arrows fly, the walker falls.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/skeleton/skeleton.h"
#include "screens/screen_registry.h"

namespace {

TEST(SandboxScreen, CratesRestOnTheGroundAndTheWalkerIsKnockedDown) {
  engine::setVerbose(false);
  engine::random().seed(3);
  engine::World world;
  screens::registerScreens(world, "Sandbox");
  ASSERT_TRUE(world.screens().loadNow("Sandbox"));

  bool arrowSeen = false, walkerFell = false;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    world.step(1 / 60.f);
    world.endFrame();
    if (world.find("Arrow")) arrowSeen = true;
    if (auto* w = world.find("Walker"))
      if (w->getComponent<engine::Skeleton>()->ragdolled()) walkerFell = true;
  }
  EXPECT_TRUE(arrowSeen);
  EXPECT_TRUE(walkerFell);

  engine::GameObject* bodies = world.find("Bodies");
  ASSERT_NE(bodies, nullptr);
  int resting = 0;
  for (engine::GameObject* o : bodies->children()) {
    if (o->name() != "Crate") continue;
    // The ground's top is at y = -28: nothing sinks through it.
    EXPECT_GT(o->position().y, -28.5f) << "crate fell through the ground";
    if (o->getComponent<engine::Rigidbody>()->velocity().length() < 1) ++resting;
  }
  EXPECT_GT(resting, 0) << "some crates have landed and settled";
  world.clear();
}

}  // namespace
