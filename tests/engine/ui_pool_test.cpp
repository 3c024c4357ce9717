// Tests of the object pool: reuse of hidden children, giving back, and growing on request.
#include "engine/ui/object_pool.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/object/world.h"

namespace {

using engine::GameObject;
using engine::ObjectPool;

/// A pool of three hidden floating figures made by its builder.
class PoolReuse : public ::testing::Test {
 protected:
  PoolReuse() : pool(world.create("Figures").addComponent<ObjectPool>()) {
    engine::setVerbose(false);
    pool.make = [this](GameObject& parent) {
      world.create("Figure" + std::to_string(++made), &parent);
    };
    // The builder has to be set first, because prewarm() calls it to make each missing child:
    // Figure1, Figure2 and Figure3.
    pool.prewarm(3);
  }
  // Declared before pool, whose initialiser creates its object in this world; members are
  // initialised in declaration order.
  engine::World world;
  ObjectPool& pool;
  int made = 0;
};

TEST_F(PoolReuse, PrewarmedChildrenStartHidden) {
  EXPECT_EQ(pool.gameObject().childCount(), 3u);
  EXPECT_EQ(pool.freeCount(), 3u);
  for (GameObject* c : pool.gameObject().children()) EXPECT_FALSE(c->activeSelf());
  // Three children already exist, so asking for two builds none.
  pool.prewarm(2);
  EXPECT_EQ(made, 3) << "prewarm never shrinks nor over-fills";
}

TEST_F(PoolReuse, TakesTheFirstFreeAndReusesWhatComesBack) {
  GameObject* a = pool.take();
  GameObject* b = pool.take();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->name(), "Figure1");
  EXPECT_EQ(b->name(), "Figure2");
  EXPECT_TRUE(a->activeSelf());
  ASSERT_TRUE(pool.giveBack(*a));
  EXPECT_FALSE(a->activeSelf());
  // Figure1 comes back ahead of Figure3, which was never taken: the earliest free child wins, and
  // Figure3 stays as the one left free.
  EXPECT_EQ(pool.take(), a);
  EXPECT_EQ(pool.freeCount(), 1u);
  EXPECT_EQ(made, 3);
}

TEST_F(PoolReuse, GrowsOnlyWhenAsked) {
  for (int i = 0; i < 3; ++i) ASSERT_NE(pool.take(), nullptr);
  EXPECT_EQ(pool.take(), nullptr);
  EXPECT_EQ(made, 3);
  GameObject* extra = pool.take(true);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->name(), "Figure4");
  EXPECT_TRUE(extra->activeSelf());
  EXPECT_EQ(pool.gameObject().childCount(), 4u);
}

TEST_F(PoolReuse, RefusesStrangersAndBadBuilders) {
  GameObject& stranger = world.create("Stranger");
  EXPECT_FALSE(pool.giveBack(stranger));
  EXPECT_TRUE(stranger.activeSelf());

  for (int i = 0; i < 3; ++i) pool.take();
  pool.make = [](GameObject&) {};  // makes nothing
  // A builder that adds no child has to end in null, not in a child that is already out.
  EXPECT_EQ(pool.take(true), nullptr);
  pool.make = nullptr;
  EXPECT_EQ(pool.take(true), nullptr);
  EXPECT_EQ(pool.gameObject().childCount(), 3u);
}

TEST_F(PoolReuse, ChildBeingRemovedIsNotHandedOut) {
  // Figure1 is on its way out, so it is neither taken nor counted as free: Figure2 is handed out
  // and Figure3 remains.
  pool.gameObject().child(0)->destroy();
  GameObject* got = pool.take();
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->name(), "Figure2");
  EXPECT_EQ(pool.freeCount(), 1u);
}

}  // namespace
