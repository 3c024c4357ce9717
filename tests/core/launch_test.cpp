// Tests for the launch: the persistent state object, the loading screen's bar and text resources.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/dont_destroy_onload.h"
#include "core/loading_controller.h"
#include "core/save_game.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/store/settings_store.h"
#include "engine/ui/image.h"
#include "screens/screen_registry.h"

namespace {

namespace fs = std::filesystem;
using core::DontDestroyOnload;
using core::SaveGame;

// At this step length 120 frames stand for two seconds of game time, which is what the tests allow
// for the way from "Loading" to "Menu".
constexpr float kFrame = 1 / 60.f;

// endFrame follows step in the same pass, so work the world leaves for the end of a frame is done
// before the next one begins.
void runFrames(engine::World& world, int frames) {
  for (int i = 0; i < frames; ++i) {
    world.step(kFrame);
    world.endFrame();
  }
}

// The game's start-up in one world: the screens registered, "Loading" built.
class LaunchTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::setVerbose(false);
    // The store has to be attached before "Loading" is built, because that screen creates the save
    // object. Without it the save would play in memory, as LaunchWithoutStore shows, and the
    // checks on "Coin" would look at an untouched store.
    world.setSettings(store.get());
    screens::registerScreens(world);
    ASSERT_TRUE(world.screens().loadNow("Loading"));
  }
  void TearDown() override { engine::setVerbose(true); }

  // Counts root objects by name. One that is queued for destruction but not yet flushed is left
  // out, so a duplicate that has already asked to go is not counted.
  int countNamed(const std::string& name) const {
    int n = 0;
    for (engine::GameObject* r : world.roots())
      if (r->name() == name && !r->destroyQueued()) ++n;
    return n;
  }

  // Declared before the world so that it is destroyed after it: the world keeps the plain pointer
  // given to setSettings.
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
  engine::World world;
};

TEST_F(LaunchTest, LevelAndSaveObjectSurviveTheChangeToMenu) {
  DontDestroyOnload* state = DontDestroyOnload::instance;
  SaveGame* save = SaveGame::instance;
  ASSERT_NE(state, nullptr);
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(state->level, 0);
  EXPECT_EQ(state->startGame, 0);
  EXPECT_EQ(world.screens().current(), "Loading");
  // Handles are taken because the plain pointers could dangle after the screen change. A handle
  // looks the object up again and gives null once it is gone, so the assertions on them must come
  // before state is read again.
  const engine::ObjectHandle stateObj = state->gameObject().handle();
  const engine::ObjectHandle saveObj = save->gameObject().handle();
  // Both values differ from the starting 0, so a state object built anew during the change would
  // show.
  state->level = 4;
  state->startGame = 1;

  runFrames(world, 120);

  EXPECT_EQ(world.screens().current(), "Menu");
  EXPECT_FALSE(world.screens().loading());
  ASSERT_NE(world.get(stateObj), nullptr);
  ASSERT_NE(world.get(saveObj), nullptr);
  EXPECT_EQ(DontDestroyOnload::instance, state);
  EXPECT_EQ(SaveGame::instance, save);
  EXPECT_EQ(state->level, 4);
  EXPECT_EQ(state->startGame, 1);
  // The loading screen itself is gone.
  EXPECT_EQ(countNamed("Loading"), 0);
  // 1000 is the first-run gold, which shows that the save object worked on the store attached in
  // SetUp.
  EXPECT_EQ(store->getInt("Coin"), 1000);
}

TEST_F(LaunchTest, SecondStateObjectRemovesItself) {
  DontDestroyOnload* first = DontDestroyOnload::instance;
  ASSERT_NE(first, nullptr);
  first->level = 2;
  engine::GameObject& dup = world.create("DontDestroyOnload");
  // Taken before the component is added, since that is the moment the duplicate finds another
  // instance alive and queues its own object for removal.
  const engine::ObjectHandle dupHandle = dup.handle();
  dup.addComponent<DontDestroyOnload>();
  // Removal is queued, not immediate; the flush carries it out so that the handle can be checked
  // without running a frame.
  world.flushDestroyed();
  EXPECT_EQ(world.get(dupHandle), nullptr);
  EXPECT_EQ(DontDestroyOnload::instance, first);
  EXPECT_EQ(first->level, 2);
}

TEST_F(LaunchTest, LoadingScreenAgainKeepsOneOfEachLaunchObject) {
  // The first pass reaches "Menu" with the launch objects alive, so the second load of "Loading"
  // below builds its copies beside them.
  runFrames(world, 120);
  DontDestroyOnload* state = DontDestroyOnload::instance;
  SaveGame* save = SaveGame::instance;
  state->level = 6;
  // 55 can be told apart from the 1000 that a tutorial wipe would put back.
  store->setInt("Coin", 55);

  ASSERT_TRUE(world.screens().loadNow("Loading"));
  runFrames(world, 120);

  EXPECT_EQ(world.screens().current(), "Menu");
  EXPECT_EQ(DontDestroyOnload::instance, state);
  EXPECT_EQ(SaveGame::instance, save);
  EXPECT_EQ(state->level, 6);
  EXPECT_EQ(countNamed("DontDestroyOnload"), 1);
  EXPECT_EQ(countNamed("SaveGame"), 1);
  // The copy ran no first-run values or tutorial check over the live store.
  EXPECT_EQ(store->getInt("Coin"), 55);
}

// Level lives in the state object and not in the store: both worlds share one store, yet the 9 set
// in the first is 0 in the second. The inner scope ends the first launch, and with it both
// instance pointers must be null, or the next launch would take its own objects for duplicates.
TEST(LaunchRestart, NewLaunchStartsAtLevelZero) {
  engine::setVerbose(false);
  auto store = engine::SettingsStore::openInMemory();
  {
    engine::World world;
    world.setSettings(store.get());
    screens::registerScreens(world);
    world.screens().loadNow("Loading");
    ASSERT_NE(DontDestroyOnload::instance, nullptr);
    DontDestroyOnload::instance->level = 9;
    runFrames(world, 120);
  }
  EXPECT_EQ(DontDestroyOnload::instance, nullptr);
  EXPECT_EQ(SaveGame::instance, nullptr);

  engine::World world;
  world.setSettings(store.get());
  screens::registerScreens(world);
  world.screens().loadNow("Loading");
  ASSERT_NE(DontDestroyOnload::instance, nullptr);
  EXPECT_EQ(DontDestroyOnload::instance->level, 0);
  ASSERT_NE(SaveGame::instance, nullptr);
  runFrames(world, 120);
  EXPECT_EQ(world.screens().current(), "Menu");
  engine::setVerbose(true);
}

TEST(LaunchWithoutStore, MenuStillLoads) {
  engine::setVerbose(false);
  engine::World world;
  // No setSettings call comes before this, so the save object has to find a store of its own.
  screens::registerScreens(world);
  ASSERT_TRUE(world.screens().loadNow("Loading"));
  // Plays on a save in memory: nothing of the run is kept.
  ASSERT_NE(SaveGame::instance, nullptr);
  EXPECT_FALSE(SaveGame::instance->store().persistent());
  runFrames(world, 120);
  EXPECT_EQ(world.screens().current(), "Menu");
  EXPECT_NE(DontDestroyOnload::instance, nullptr);
  engine::setVerbose(true);
}

// --- The loading bar ---

struct BarSample {
  float progress;
  float fill;
};

// Reads the bar after the loading routine has run in the frame, before the screen steps.
class BarRecorder : public engine::Component {
 public:
  // The component asks for the late update hook, which is what makes the world call lateUpdate
  // once the frame's ordinary updates are over.
  BarRecorder(engine::ComponentRef<engine::Image> fill, std::vector<BarSample>& out)
      : fill_(fill), out_(out) {
    useHooks(engine::kHookLateUpdate);
  }
  void lateUpdate() override {
    // Progress means something just while a load is running, so frames after the switch to "Menu"
    // add no sample.
    if (!world().screens().loading()) return;
    if (engine::Image* img = fill_.get())
      out_.push_back({world().screens().progress(), img->fillAmount});
  }

 private:
  engine::ComponentRef<engine::Image> fill_;
  // Borrowed from the test, which has to keep the vector alive for as long as it runs frames.
  std::vector<BarSample>& out_;
};

// Menu building steps; -1 keeps the game's own menu.
class LoadingBar : public testing::TestWithParam<int> {};

// Runs the launch with menus of different build lengths and samples the bar in the frames of the
// load. The fill should be progress divided by 0.9, so a progress of 0.45 draws half the bar and
// 0.9 draws all of it.
TEST_P(LoadingBar, ReachesFullAtProgressPointNineAndNeverPassesIt) {
  engine::setVerbose(false);
  auto store = engine::SettingsStore::openInMemory();
  engine::World world;
  world.setSettings(store.get());
  screens::registerScreens(world);
  if (const int steps = GetParam(); steps >= 0)
    world.screens().add("Menu", [steps](engine::ScreenBuild& b) {
      for (int i = 0; i < steps; ++i) b.step([] {});
    });
  ASSERT_TRUE(world.screens().loadNow("Loading"));
  engine::GameObject* root = world.find("Loading");
  ASSERT_NE(root, nullptr);
  auto* loading = root->getComponent<core::LoadingController>();
  ASSERT_NE(loading, nullptr);
  // The bar the builder handed over is the one drawn: the fill inside the progress track.
  engine::Image* fill = loading->fill.get();
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->gameObject().name(), "Fill");
  EXPECT_EQ(fill->gameObject().parent()->name(), "Progress");
  EXPECT_EQ(fill->fillAmount, 0);

  std::vector<BarSample> samples;
  engine::GameObject& probe = world.create("Probe");
  // Without this the probe would go away with the loading screen it was created beside.
  probe.keepAcrossScreens();
  probe.addComponent<BarRecorder>(loading->fill, samples);
  runFrames(world, 120);
  engine::setVerbose(true);

  EXPECT_EQ(world.screens().current(), "Menu");
  ASSERT_FALSE(samples.empty());
  float previous = 0;
  for (const BarSample& s : samples) {
    SCOPED_TRACE("progress " + std::to_string(s.progress));
    EXPECT_LE(s.fill, 1.f);
    // The bar may pause between two frames but must not move back.
    EXPECT_GE(s.fill, previous);
    EXPECT_NEAR(s.fill, s.progress / 0.9f, 1e-5f);
    previous = s.fill;
  }
  // The frame before the switch: the load reports 0.9 and the bar is exactly full.
  EXPECT_FLOAT_EQ(samples.back().progress, 0.9f);
  // Compared exactly, since a fill a hair under 1 would leave a gap at the end of the track. Nine
  // digits are enough to tell two neighbouring floats apart in the message.
  EXPECT_EQ(samples.back().fill, 1.f) << std::setprecision(9) << samples.back().fill;
}

INSTANTIATE_TEST_SUITE_P(Loading, LoadingBar, testing::Values(-1, 0, 1, 2, 5, 8, 11, 17, 18),
                         [](const auto& info) {
                           // Test names may hold letters and digits but no minus sign, so -1
                           // becomes "GameMenu" while 5 becomes "Steps5".
                           return info.param < 0 ? std::string("GameMenu")
                                                 : "Steps" + std::to_string(info.param);
                         });

// --- Text resources ---

class LaunchText : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // Process id and random number together keep test processes that run at the same time out of
    // each other's folders.
    dir = fs::path(testing::TempDir()) /
          ("bowrider-text-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    fs::create_directories(dir / "data");
    // Copied into a string before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = std::getenv("BOWRIDER_DATA")) previous = old;
    setenv("BOWRIDER_DATA", (dir / "data").c_str(), 1);
    engine::setVerbose(false);
  }
  void TearDown() override {
    // An unset variable and an empty one are different, so an absent old value is restored by
    // unsetting.
    if (previous)
      setenv("BOWRIDER_DATA", previous->c_str(), 1);
    else
      unsetenv("BOWRIDER_DATA");
    engine::setVerbose(true);
    fs::remove_all(dir);
  }
  // The path is relative to the temporary folder and not to its data folder, which lets a row
  // place a file outside the reach of the loader.
  void write(const fs::path& rel, const std::string& text) {
    fs::create_directories((dir / rel).parent_path());
    // Binary mode keeps line ends as given, so the text can be compared byte for byte.
    std::ofstream(dir / rel, std::ios::binary) << text;
  }

  fs::path dir;
  std::optional<std::string> previous;
};

TEST_F(LaunchText, MissingResourceIsNulloptNotACrash) {
  EXPECT_EQ(DontDestroyOnload::loadText("MapData\\Mapdata"), std::nullopt);
  // A folder by that name is not a text resource either.
  fs::create_directories(dir / "data/MapData/Mapdata");
  EXPECT_EQ(DontDestroyOnload::loadText("MapData\\Mapdata"), std::nullopt);
}

TEST_F(LaunchText, FindsTheFileBehindABackslashPath) {
  struct Row {
    const char* file;
    const char* gamePath;
    std::optional<std::string> expected;
  };
  // Game paths use backslashes and carry no extension; the loader has to find the .txt, the .json
  // or the bare file behind them.
  const std::vector<Row> rows = {
      {"data/MapData/Mapdata.txt", "MapData\\Mapdata", "1,2,3\n4,5,6\n"},
      {"data/MapData/Waves.json", "MapData\\Waves", "{\"a\":1}"},
      {"data/Plain", "Plain", "no extension"},
      // Outside the data folder stays out of reach.
      {"secret.txt", "..\\secret", std::nullopt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.gamePath);
    // The out-of-reach file is written too, with "hidden" in it. That way nullopt shows a refusal
    // to read it and not a missing file.
    write(r.file, r.expected.value_or("hidden"));
    EXPECT_EQ(DontDestroyOnload::loadText(r.gamePath), r.expected);
  }
}

}  // namespace
