// The sandbox screen plays by itself: crates land on the ground, arrows fly, the walker falls.
#include <gtest/gtest.h>

#include <set>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/object_pool.h"
#include "engine/ui/ui_input.h"
#include "screens/sandbox/sandbox_arrow.h"
#include "screens/sandbox/sandbox_controller.h"
#include "screens/screen_registry.h"

namespace {

// Lets the screen run for eight seconds without input, noting what happens on the way, then checks
// where the crates ended up.
TEST(SandboxScreen, CratesRestOnTheGroundAndTheWalkerIsKnockedDown) {
  engine::setVerbose(false);
  // A fixed seed repeats the same random choices in every run.
  engine::random().seed(3);
  engine::World world;
  screens::registerScreens(world, "Sandbox");
  ASSERT_TRUE(world.screens().loadNow("Sandbox"));

  // Both are set once and stay set: an arrow may be in flight for only some of the frames, so a
  // look at the end could miss it.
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
    // One slow crate is enough, as others may still be falling or sliding when time runs out.
    if (o->getComponent<engine::Rigidbody>()->velocity().length() < 1) ++resting;
  }
  EXPECT_GT(resting, 0) << "some crates have landed and settled";
  world.clear();
}

// Frames as the host runs them: input first, the UI takes its presses, then the world.
class SandboxPlay : public testing::Test {
 protected:
  void SetUp() override {
    engine::setVerbose(false);
    engine::random().seed(5);
    screens::registerScreens(world, "Sandbox");
    ASSERT_TRUE(world.screens().loadNow("Sandbox"));
    frames(2);
  }
  void TearDown() override { world.clear(); }
  // The UI is served before the world steps, so it can claim a press before the world acts on it.
  // The press is lifted in the second frame, so a click needs `n` of at least 2.
  void frames(int n, bool press = false, engine::Vec2 at = {}) {
    for (int i = 0; i < n; ++i) {
      world.input().beginFrame();
      if (press && i == 0) world.input().mouseDown(at);
      if (press && i == 1) world.input().mouseUp(at);
      engine::dispatchUiInput(world);
      world.step(1 / 60.f);
      world.endFrame();
    }
  }
  int crates() {
    int n = 0;
    for (engine::GameObject* o : world.find("Bodies")->children()) n += o->name() == "Crate";
    return n;
  }
  engine::World world;
};

TEST_F(SandboxPlay, ClickingTheWalkerKnocksItDown) {
  engine::GameObject* walker = world.find("Walker");
  auto* skeleton = walker->getComponent<engine::Skeleton>();
  ASSERT_FALSE(skeleton->ragdolled());
  auto* camera = engine::Camera::active(world);
  ASSERT_NE(camera, nullptr);
  // Taken right before the click, since the body's place on the screen can change with each step.
  engine::Vec2 onScreen = camera->worldToScreen(skeleton->boneWorldPosition("Body"));
  frames(2, true, onScreen);
  EXPECT_TRUE(skeleton->ragdolled());
}

TEST_F(SandboxPlay, ClickingEmptySkyDoesNothing) {
  frames(2, true, {960, 400});
  EXPECT_FALSE(world.find("Walker")->getComponent<engine::Skeleton>()->ragdolled());
}

TEST_F(SandboxPlay, TheDropButtonDropsCratesAndTheWorldDoesNotSeeThePress) {
  int before = crates();
  // The button sits in the bottom-left corner of the 1920x1080 canvas.
  frames(2, true, {190, 1000});
  // One click adds six crates. A larger count would mean the press was taken twice.
  EXPECT_EQ(crates(), before + 6);
  // The walker still stands, so the click did not pass through the button into the world.
  EXPECT_FALSE(world.find("Walker")->getComponent<engine::Skeleton>()->ragdolled());
}

// Arrows: taken from the pool, flying, striking the walker's trigger, and put back by their
// named delayed call.
class SandboxArrows : public SandboxPlay {
 protected:
  engine::ObjectPool& pool() { return *world.find("Arrows")->getComponent<engine::ObjectPool>(); }
  // A pooled arrow at `at`, thrown with `impulse`.
  screens::SandboxArrow& throwArrow(engine::Vec2 at, engine::Vec2 impulse) {
    engine::GameObject* a = pool().take(true);
    a->setPosition({at.x, at.y, 0});
    auto* arrow = a->getComponent<screens::SandboxArrow>();
    arrow->launch(impulse);
    return *arrow;
  }
  // Adding 0.5 before the cast rounds to the nearest frame: 0.7 s gives 42 frames even if the
  // product comes out just below 42.
  float seconds(float s) {
    frames(static_cast<int>(s * 60 + 0.5f));
    return s;
  }
};

TEST_F(SandboxArrows, ShotsReuseThePoolsArrows) {
  engine::GameObject* holder = world.find("Arrows");
  ASSERT_NE(holder, nullptr);
  // Counted before the shots, so that growth of the pool shows at the end.
  const size_t made = holder->childCount();
  EXPECT_GT(made, 0u) << "prewarmed";
  std::set<engine::GameObject*> flown;
  int flights = 0;
  bool wasFlying[16] = {};
  for (int f = 0; f < 60 * 20; ++f) {
    frames(1);
    for (size_t i = 0; i < holder->childCount() && i < 16; ++i) {
      bool flying = holder->child(i)->activeSelf();
      // Only the change from resting to flying counts, so an arrow in the air for many frames is
      // one flight. The set keeps each arrow once, however often it flies.
      if (flying && !wasFlying[i]) {
        ++flights;
        flown.insert(holder->child(i));
      }
      wasFlying[i] = flying;
    }
  }
  EXPECT_GE(flights, 6) << "the archer kept shooting";
  // Six flights by four arrows, for example, mean that at least one arrow flew again.
  EXPECT_LT(flown.size(), static_cast<size_t>(flights)) << "some arrows flew more than once";
  EXPECT_EQ(holder->childCount(), made) << "the pool never had to grow";
}

TEST_F(SandboxArrows, AnArrowIntoTheWalkersTriggerKnocksItDownAndGoesBackSoon) {
  engine::GameObject* walker = world.find("Walker");
  auto* skeleton = walker->getComponent<engine::Skeleton>();
  engine::Vec2 body = skeleton->boneWorldPosition("Body");
  // Level with the body and fast: it reaches the trigger within a few frames.
  screens::SandboxArrow& arrow = throwArrow(body - engine::Vec2{14, 0}, {400, 0});
  // This arrow is thrown by the test, so it gets its controller by hand, before the first frame in
  // which it could strike.
  arrow.controller = *world.find("Sandbox")->getComponent<screens::SandboxController>();
  frames(12);
  EXPECT_TRUE(arrow.struck());
  EXPECT_TRUE(skeleton->ragdolled());
  // The hit came somewhere within the 12 frames, or 0.2 s, already run. At most kAfterHit has
  // passed since the launch, so less than that since the hit, and the arrow is still out. The next
  // 0.4 s take it at least 0.2 s past its return.
  seconds(screens::SandboxArrow::kAfterHit - 0.2f);
  EXPECT_TRUE(arrow.gameObject().activeSelf()) << "stays a moment after the hit";
  seconds(0.4f);
  EXPECT_FALSE(arrow.gameObject().activeSelf()) << "back in the pool soon after the hit";
}

TEST_F(SandboxArrows, ALaunchReplacesTheLastFlightsReturnCall) {
  // Far from everything, high in the sky, so nothing but its own call puts it away.
  screens::SandboxArrow& arrow = throwArrow({-40, 300}, {0, 0});
  seconds(1);
  arrow.launch({0, 0});
  // The first launch is now kLifetime + 0.5 s old, so its return call would have come already. The
  // second has 0.5 s left, and one more second takes it past its own return.
  seconds(screens::SandboxArrow::kLifetime - 0.5f);
  EXPECT_TRUE(arrow.gameObject().activeSelf()) << "the first flight's call was cancelled";
  seconds(1);
  EXPECT_FALSE(arrow.gameObject().activeSelf());
}

}  // namespace
