// Tests of screen loading: progress over frames, the switch-over, kept and replaced loads.
#include "engine/screen/screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "tests/engine/lifecycle_recorder.h"

namespace {

using engine::GameObject;
using engine::ObjectHandle;
using engine::ScreenBuild;
using engine::World;
using enginetest::entriesOf;
using enginetest::Log;
using enginetest::Recorder;

// Registers small screens whose builders and steps leave traces, then steps the world and checks
// what each frame of a load did. Title takes a builder call and three steps, Next a builder call
// and one step, and the switch-over takes a frame of its own. Recorder components write their
// lifecycle calls to one shared log, which shows when objects wake and when old ones go. onLoaded
// fills a second list with the screens that were really reached.
constexpr float kFrame = 1 / 60.f;

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screens().add("Title", [this](ScreenBuild& b) {
      GameObject& thing = b.world().create("TitleThing", &b.root());
      thing.addComponent<Recorder>(log, "title");
      // These run after the builder has returned, one a frame by default, and use the ScreenBuild
      // by reference, so it must live until the last of them.
      for (int i = 0; i < 3; ++i)
        b.step([this, &b] {
          titleSteps++;
          b.world().create("TitlePart", &b.root()).addComponent<Recorder>(log, "part");
        });
    });
    screens().add("Next", [this](ScreenBuild& b) {
      b.world().create("NextThing", &b.root()).addComponent<Recorder>(log, "next");
      b.step([this] { nextSteps++; });
    });
    screens().onLoaded([this](const std::string& name) { loaded.push_back(name); });
  }
  engine::Screens& screens() { return world.screens(); }
  // Gives up after the limit, so a load that never finishes shows up in the caller's checks.
  int stepUntilLoaded(int limit = 50) {
    int frames = 0;
    while (screens().loading() && frames < limit) {
      world.step(kFrame);
      ++frames;
    }
    return frames;
  }

  Log log;  // outlives the world, whose teardown still records
  std::vector<std::string> loaded;
  int titleSteps = 0;
  int nextSteps = 0;
  World world;
};

TEST_F(ScreensTest, ProgressRisesToNineTenthsWhileBuildingThenOne) {
  ASSERT_TRUE(screens().load("Title"));
  EXPECT_TRUE(screens().loading());
  EXPECT_EQ(screens().progress(), 0.f);

  std::vector<float> seen;
  while (screens().loading() && seen.size() < 50) {
    world.step(kFrame);
    seen.push_back(screens().progress());
  }
  // Builder call, three steps, switch-over: one frame each.
  const std::vector<float> expected{0.225f, 0.45f, 0.675f, 0.9f, 1.f};
  // Builder and three steps share 0.9, which is 0.225 each; the fifth frame is the switch-over and
  // takes progress to 1.
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5) << i;
  EXPECT_EQ(titleSteps, 3);
  EXPECT_EQ(screens().current(), "Title");
}

TEST_F(ScreensTest, ABudgetTakesEveryStepInOneFrameButTheSwitchOverWaitsForTheNext) {
  // A whole second is far more than the three small steps need, so the time limit cannot split
  // them over frames.
  screens().setStepBudgetMs(1000);
  ASSERT_TRUE(screens().load("Title"));
  world.step(kFrame);
  EXPECT_EQ(titleSteps, 3);
  ASSERT_TRUE(screens().loading()) << "a bar must get to read full before the switch";
  EXPECT_NEAR(screens().progress(), 0.9f, 1e-6);
  world.step(kFrame);
  EXPECT_FALSE(screens().loading());
  EXPECT_EQ(screens().current(), "Title");
}

TEST_F(ScreensTest, NewScreenSleepsUntilTheSwitchOver) {
  screens().load("Title");
  // Four frames cover the builder and its three steps, leaving only the switch-over to do.
  for (int i = 0; i < 4; ++i) world.step(kFrame);
  ASSERT_TRUE(screens().loading());
  EXPECT_TRUE(log.empty()) << "nothing of the new screen may wake while it is built";
  // Objects of a screen still being built cannot be found by name, so running code does not pick
  // them up early.
  EXPECT_EQ(world.find("TitleThing"), nullptr);

  world.step(kFrame);
  ASSERT_FALSE(screens().loading());
  EXPECT_EQ(entriesOf(log, "title."), (Log{"title.awake", "title.onEnable"}));
  EXPECT_EQ(entriesOf(log, "part.awake").size(), 3u);
  EXPECT_NE(world.find("TitleThing"), nullptr);
  world.step(kFrame);
  // start() comes a frame later than awake and onEnable, as the switch-over frame itself does not
  // call it.
  EXPECT_EQ(entriesOf(log, "title."), (Log{"title.awake", "title.onEnable", "title.start"}));
}

TEST_F(ScreensTest, SwitchOverRemovesTheOldScreenAndKeepsKeptObjects) {
  ASSERT_TRUE(screens().loadNow("Title"));
  EXPECT_EQ(screens().current(), "Title");
  // The root object of a screen carries the screen's name.
  GameObject* titleRoot = world.find("Title");
  ASSERT_NE(titleRoot, nullptr);
  // Handles can be asked about after the object is gone, where a pointer could not be used.
  ObjectHandle oldRoot = titleRoot->handle();
  // Has no parent and was not made by the builder, yet it goes with the old screen because it was
  // not marked as kept.
  ObjectHandle loose = world.create("Loose").handle();
  GameObject& kept = world.create("Kept");
  kept.keepAcrossScreens();
  // Made under the title root, which is about to be removed; keeping it must detach it or it would
  // go with its parent.
  GameObject& keptChild = world.create("KeptChild", titleRoot);
  keptChild.keepAcrossScreens();
  EXPECT_EQ(keptChild.parent(), nullptr) << "kept objects move to the top";

  screens().load("Next");
  // Runs only Next's builder, so both screens exist at this point.
  world.step(kFrame);
  EXPECT_NE(world.get(oldRoot), nullptr) << "the old screen stays while the new one builds";
  EXPECT_NE(world.get(loose), nullptr);
  stepUntilLoaded();

  EXPECT_EQ(screens().current(), "Next");
  EXPECT_EQ(world.get(oldRoot, true), nullptr);
  EXPECT_EQ(world.get(loose, true), nullptr);
  EXPECT_EQ(world.get(kept.handle()), &kept);
  EXPECT_EQ(world.get(keptChild.handle()), &keptChild);
  EXPECT_NE(world.find("NextThing"), nullptr);

  // The old screen is gone before the new one wakes (single instances depend on it).
  auto at = [&](const std::string& e) {
    return std::find(log.begin(), log.end(), e) - log.begin();
  };
  // The helper gives log.size() for an entry that is not there, so this first makes sure the
  // destruction was recorded at all.
  ASSERT_NE(at("title.onDestroy"), static_cast<long>(log.size()));
  EXPECT_LT(at("title.onDestroy"), at("next.awake"));
}

TEST_F(ScreensTest, OnLoadedReportsEachScreenByName) {
  screens().loadNow("Title");
  screens().load("Next");
  stepUntilLoaded();
  EXPECT_EQ(loaded, (std::vector<std::string>{"Title", "Next"}));
}

TEST_F(ScreensTest, UnknownScreenIsRefused) {
  screens().loadNow("Title");
  EXPECT_FALSE(screens().load("Nowhere"));
  EXPECT_FALSE(screens().loading());
  // A refused load starts nothing, so progress stays at the 1 left by the finished Title load.
  EXPECT_EQ(screens().progress(), 1.f);
  EXPECT_FALSE(screens().loadNow("Nowhere"));
  EXPECT_EQ(screens().current(), "Title");
  EXPECT_FALSE(screens().has("Nowhere"));
  EXPECT_EQ(loaded, (std::vector<std::string>{"Title"}));
}

TEST_F(ScreensTest, NewerLoadReplacesOneInProgress) {
  screens().load("Title");
  world.step(kFrame);  // the builder has run; its steps have not
  ASSERT_TRUE(screens().load("Next"));
  // The new load starts its progress from zero and takes over nothing from the replaced one.
  EXPECT_EQ(screens().progress(), 0.f);
  stepUntilLoaded();

  EXPECT_EQ(screens().current(), "Next");
  EXPECT_EQ(loaded, (std::vector<std::string>{"Next"}));
  EXPECT_EQ(titleSteps, 0) << "the replaced build does no more work";
  EXPECT_TRUE(entriesOf(log, "title.").empty()) << "its objects never woke";
  EXPECT_EQ(world.find("Title"), nullptr);
  EXPECT_EQ(world.objectCount(), 2u) << "only Next's root and its object";
}

TEST_F(ScreensTest, BuildStepMayAskForAnotherScreen) {
  bool laterStepRan = false;
  screens().add("Redirect", [&](ScreenBuild& b) {
    // Replaces the very build whose step is running. The rest of Redirect must be dropped, while
    // Next's own step still runs in full.
    b.step([this] { screens().load("Next"); });
    b.step([&] { laterStepRan = true; });
  });
  screens().load("Redirect");
  stepUntilLoaded();
  EXPECT_EQ(screens().current(), "Next");
  // Redirect never reached its switch-over, so it is not reported.
  EXPECT_EQ(loaded, (std::vector<std::string>{"Next"}));
  EXPECT_EQ(nextSteps, 1) << "the replacing build runs all of its own steps";
  EXPECT_FALSE(laterStepRan);
}

TEST_F(ScreensTest, LoadNowBuildsEverythingAtOnce) {
  ASSERT_TRUE(screens().loadNow("Title"));
  EXPECT_FALSE(screens().loading());
  EXPECT_EQ(screens().progress(), 1.f);
  EXPECT_EQ(titleSteps, 3);
  // No world step has run, so the objects are awake and enabled but start() is still to come.
  EXPECT_EQ(entriesOf(log, "title."), (Log{"title.awake", "title.onEnable"}));
}

}  // namespace
