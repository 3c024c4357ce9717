// Tests of the shuffled roll pool: its contents, repeatability and the one-per-screen rule.
#include "core/mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/random.h"

namespace {

// Checks the pool of shuffled integers that a Mode object holds. The helper takes the pool by
// value, sorts that copy and compares it with 0 to kPoolSize - 1, so a missing, repeated or
// out-of-range number fails. Two tests call buildPool directly with seeded generators; the other
// two create Mode components in a world and follow the static instance through duplicates and the
// end of the world.
bool isFullPermutation(std::vector<int> pool) {
  std::vector<int> all(core::Mode::kPoolSize);
  std::iota(all.begin(), all.end(), 0);
  std::sort(pool.begin(), pool.end());
  return pool == all;
}

TEST(ModePool, HoldsEachIntegerOnce) {
  for (uint64_t seed : {1u, 42u, 987654321u}) {
    engine::Random rng(seed);
    const auto pool = core::Mode::buildPool(rng);
    EXPECT_EQ(pool.size(), 50000u);
    EXPECT_TRUE(isFullPermutation(pool)) << seed;
  }
}

TEST(ModePool, RepeatsForASeedAndDiffersAcrossSeeds) {
  // a and b share a seed but are separate generators, since building a pool draws from its
  // generator and would leave a shared one in another state.
  engine::Random a(99), b(99), c(100);
  const auto first = core::Mode::buildPool(a);
  EXPECT_EQ(first, core::Mode::buildPool(b));
  EXPECT_NE(first, core::Mode::buildPool(c));
  // Actually shuffled, not left in order.
  std::vector<int> ordered(core::Mode::kPoolSize);
  std::iota(ordered.begin(), ordered.end(), 0);
  EXPECT_NE(first, ordered);
}

TEST(ModeObject, AwakeBuildsThePoolFromTheProcessSource) {
  engine::random().seed(314);
  // A private generator with the same seed predicts the pool, which holds only if Mode draws
  // nothing from the process source before it builds.
  engine::Random same(314);
  const auto expected = core::Mode::buildPool(same);
  {
    engine::World world;
    auto& mode = world.create("Mode").addComponent<core::Mode>();
    EXPECT_EQ(core::Mode::instance, &mode);
    EXPECT_EQ(mode.randomNumber, expected);
  }
  // The world's end destroys the component, which must clear the static pointer or the next world
  // would find a stale instance.
  EXPECT_EQ(core::Mode::instance, nullptr);
}

TEST(ModeObject, SecondCopyRemovesItselfUnbuilt) {
  engine::World world;
  auto& first = world.create("Mode").addComponent<core::Mode>();
  auto& dupObject = world.create("Mode2");
  auto& second = dupObject.addComponent<core::Mode>();
  EXPECT_EQ(core::Mode::instance, &first);
  // The duplicate gives up before building, so its pool is empty. Its object is only queued for
  // destruction, which is why second can still be read here.
  EXPECT_TRUE(second.randomNumber.empty());
  EXPECT_TRUE(dupObject.destroyQueued());
  EXPECT_EQ(first.randomNumber.size(), 50000u);
  world.flushDestroyed();
  EXPECT_EQ(core::Mode::instance, &first);
}

}  // namespace
