// Tests of images across screen changes: preloads as build steps, the old screen's images let go
// at the switch-over, kept objects' images kept, a replaced build's images dropped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/render/image_cache.h"
#include "engine/screen/screens.h"
#include "engine/ui/image.h"
#include "tests/engine/software_renderer.h"
#include "tests/engine/temp_assets.h"

namespace {

using engine::images;
using engine::ImageState;
using engine::ScreenBuild;

// Loads small test sprites through the shared image cache and checks each one's state before,
// during and after a screen change. The Title and Next builders queue preloads on their
// ScreenBuild, world.step() works through them, and the switch-over moves ownership of images to
// the new screen. Sky belongs to Title alone, Only to Next alone, Shared to both, and Badge to an
// object that outlives the change. The cache is not part of the world, so the fixture resets it
// around each test.
constexpr float kFrame = 1 / 60.f;

class ScreenImages : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setVerbose(false);
    images().reset();
    // Files are added with forward slashes while the builders ask with backslashes; both forms
    // must lead to the same sprite.
    for (const char* s : {"Sky", "Shared", "Only", "Badge"})
      ASSERT_TRUE(assets.addSprite(std::string("Sprites/Test/") + s, 8, 8, 0x336699));
    world.screens().add("Title", [](ScreenBuild& b) {
      b.preload({"Sprites\\Test\\Sky", "Sprites\\Test\\Shared"});
      b.world().create("Sky", &b.root()).addComponent<engine::Image>().sprite =
          "Sprites\\Test\\Sky";
    });
    world.screens().add("Next", [this](ScreenBuild& b) {
      b.preload({"Sprites\\Test\\Shared"});
      // Placed between two preloads so that the progress test has an ordinary step to count among
      // the image parts.
      b.step([this] { ++nextSteps; });
      b.preload({"Sprites\\Test\\Only"});
    });
  }
  void TearDown() override {
    // The world is a member and would outlive this function, so its objects are removed before the
    // cache they use is emptied.
    world.clear();
    images().reset();
  }
  // Returns the frames used. The limit makes a load that never ends fail the caller's checks and
  // not hang the run.
  int stepUntilLoaded(int limit = 50) {
    int frames = 0;
    for (; world.screens().loading() && frames < limit; ++frames) world.step(kFrame);
    return frames;
  }
  ImageState state(const char* name) {
    return images().state(std::string("Sprites\\Test\\") + name);
  }

  enginetest::TempAssets assets;
  engine::World world;
  int nextSteps = 0;
};

TEST_F(ScreenImages, SwitchOverLetsGoOfTheOldScreensImagesButNotOfKeptObjects) {
  ASSERT_TRUE(world.screens().loadNow("Title"));
  EXPECT_EQ(state("Sky"), ImageState::Ready);
  EXPECT_EQ(state("Shared"), ImageState::Ready);
  // A kept object made on the title screen shows an image the title screen loaded for it.
  engine::GameObject& kept = world.create("Badge");
  kept.keepAcrossScreens();
  kept.addComponent<engine::Image>().sprite = "Sprites\\Test\\Badge";
  // Badge is loaded for the owner that is current now, the title screen, whose images are let go
  // at the switch. It can stay only because the kept object uses it.
  images().load("Sprites\\Test\\Badge", images().currentOwner());

  world.screens().load("Next");
  world.step(kFrame);
  EXPECT_EQ(state("Sky"), ImageState::Ready) << "the old screen still shows while the new builds";
  stepUntilLoaded();
  ASSERT_EQ(world.screens().current(), "Next");
  EXPECT_EQ(state("Sky"), ImageState::Absent);
  EXPECT_EQ(state("Shared"), ImageState::Ready);
  EXPECT_EQ(state("Only"), ImageState::Ready);
  EXPECT_EQ(state("Badge"), ImageState::Ready);
  // Staying loaded is not enough: the image must now be held for the new screen's owner, or a
  // later change could drop it.
  EXPECT_TRUE(images().held("Sprites\\Test\\Badge", images().currentOwner()));

  // Back again: the kept object's image stays through every change.
  world.screens().load("Title");
  stepUntilLoaded();
  EXPECT_EQ(state("Only"), ImageState::Absent);
  EXPECT_EQ(state("Badge"), ImageState::Ready);
  EXPECT_EQ(state("Sky"), ImageState::Ready);
}

TEST_F(ScreenImages, PreloadsAreBuildStepsThatCountInTheProgress) {
  world.screens().loadNow("Title");
  world.screens().load("Next");
  std::vector<float> seen;
  while (world.screens().loading() && seen.size() < 20) {
    world.step(kFrame);
    seen.push_back(world.screens().progress());
  }
  // Builder, preload, step, preload: four parts; preloads already done take no frame of their own.
  ASSERT_GE(seen.size(), 2u);
  // The first frame finishes one of four parts, and building covers progress up to 0.9, so 0.225
  // is expected.
  EXPECT_NEAR(seen[0], 0.9f * 1 / 4, 1e-5);
  EXPECT_EQ(nextSteps, 1);
  EXPECT_EQ(seen.back(), 1.f);
}

TEST_F(ScreenImages, TreeImagesAreThoseOfTheTreeBuiltBeforeThemHiddenOnesIncluded) {
  world.screens().add("Panels", [](ScreenBuild& b) {
    // The step runs in a later frame than the builder, so it relies on the ScreenBuild staying
    // alive for the whole build.
    b.step([&b] {
      engine::GameObject& panel = b.world().create("Panel", &b.root());
      panel.addComponent<engine::Image>().sprite = "Sprites\\Test\\Only";
      // An inactive object must still be searched for images, since it may be shown without
      // another load.
      panel.setActive(false);
    });
    // Queued after the step that makes the panel, so the tree already exists when it is searched.
    b.preloadTreeImages();
  });
  world.screens().loadNow("Title");
  world.screens().load("Panels");
  stepUntilLoaded();
  ASSERT_EQ(world.screens().current(), "Panels");
  EXPECT_TRUE(images().held("Sprites\\Test\\Only", images().currentOwner()));
  EXPECT_EQ(state("Sky"), ImageState::Absent);
}

TEST_F(ScreenImages, AReplacedBuildDropsWhatItHadStartedToLoad) {
  world.screens().loadNow("Title");
  world.screens().load("Next");
  world.step(kFrame);  // the builder asks for its images
  EXPECT_EQ(state("Only"), ImageState::Ready);
  world.screens().load("Title");
  // Checked with no step in between: asking for another screen drops the replaced build's images
  // at once.
  EXPECT_EQ(state("Only"), ImageState::Absent);
  stepUntilLoaded();
  EXPECT_EQ(world.screens().current(), "Title");
  EXPECT_EQ(state("Sky"), ImageState::Ready);
}

TEST_F(ScreenImages, WithADeviceTheScreenShowsOnlyOnceItsImagesAreUploaded) {
  enginetest::SoftwareRenderer screen(64, 64);
  ASSERT_NE(screen.get(), nullptr) << SDL_GetError();
  world.screens().loadNow("Title");
  EXPECT_EQ(state("Sky"), ImageState::Ready) << "loadNow waits for the decoder";

  std::vector<ImageState> atSwitch;
  // Records the states at the moment of the switch, because a check after the loop could not tell
  // an image that arrived late.
  world.screens().onLoaded([&](const std::string&) {
    for (const char* s : {"Shared", "Only"}) atSwitch.push_back(state(s));
  });
  world.screens().load("Next");
  world.step(kFrame);  // the builder: decoding starts on the worker
  // The worker may or may not have finished by now, so the test only demands that the image has
  // been asked for.
  EXPECT_NE(state("Only"), ImageState::Absent);
  // No host here: the build uploads what has arrived each frame while it waits.
  for (int i = 0; i < 2000 && world.screens().loading(); ++i) {
    world.step(kFrame);
    // Gives the decoding worker real time, as the steps alone could use up all the rounds before
    // it is done.
    SDL_Delay(1);
  }
  ASSERT_FALSE(world.screens().loading());
  EXPECT_EQ(atSwitch, (std::vector<ImageState>{ImageState::Ready, ImageState::Ready}));
  EXPECT_EQ(state("Sky"), ImageState::Absent);
  // The renderer is a local and goes before TearDown runs, so the world is emptied while it still
  // exists.
  world.clear();
}

}  // namespace
