// The two tutorials' components: the current step, marking and the step rules, which overlay
// shows, the daily-panel case, one instance per class, and flag values that cannot be read.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/dont_destroy_onload.h"
#include "core/ledger.h"
#include "core/profile.h"
#include "core/static_var.h"
#include "game/tutorial_steps.h"
#include "tests/ui/ui_fixture.h"
#include "ui/menu_controller.h"
#include "ui/turtorial.h"
#include "ui/turtorial_upgrades.h"

namespace uitest {
namespace {

// `doneUpTo` is the index of the last finished step, inclusive: flags(1, 4) gives "1,1,0,0", and
// -1 gives all zeros.
std::string flags(int doneUpTo, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += std::string(i ? "," : "") + (i <= doneUpTo ? "1" : "0");
  return s;
}

/// A screen with both tutorials, each a holder whose panel has one plain overlay per step, and
/// a menu controller with a daily panel. Screen changes only record the screen asked for.
class Tutorials : public UiScreen {
 protected:
  Tutorials() {
    world.create("State").addComponent<core::DontDestroyOnload>();
    // The builders note the name and build nothing, so `built` shows which screens were opened and
    // in what order.
    for (const char* name : {"Menu", "Campaign", "BirdHunt"})
      world.screens().add(name, [this, name](engine::ScreenBuild&) { built.push_back(name); });
    GameObject& menuObject = world.create("Menu");
    menu = &menuObject.addComponent<ui::MenuController>();
    daily = &screens::uiNode(*canvas, "Daily", {0, 0}, {100, 100});
    daily->setActive(false);
    menu->dailyPanel = daily->handle();
    first = &tutorial<ui::Turtorial>("Turtorial", ui::Turtorial::kSteps, firstPanel);
    upgrades = &tutorial<ui::TurtorialUpgrades>("TurtorialUpgrades", ui::TurtorialUpgrades::kSteps,
                                                upgradesPanel);
    // Some steps open another screen. Without this the tutorials, the menu controller and their
    // panels would go with the old screen, and the checks after it would have nothing to look at.
    for (GameObject* r : world.roots()) r->keepAcrossScreens();
    frame();
  }

  template <class T>
  T& tutorial(const char* name, int steps, GameObject*& panel) {
    GameObject& holder = world.create(name);
    panel = &world.create("TutorialPanel", &holder);
    for (int i = 0; i < steps; ++i)
      world.create("Step_" + std::to_string(i), panel).setActive(false);
    return holder.addComponent<T>();
  }
  /// Which overlays of `panel` show, by step.
  static std::vector<int> showing(GameObject* panel) {
    std::vector<int> out;
    for (size_t i = 0; i < panel->childCount(); ++i)
      if (panel->child(i)->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
  // What the store holds: what a quit at this moment keeps.
  std::string stored(const char* key) { return store->getText(key).value_or("<none>"); }
  bool storedMark(const char* key) { return store->has(key); }
  // The store as a run left it; the profile is read again, as the next run would.
  void put(const char* key, std::string_view flags) {
    store->setText(key, flags);
    save().ledger()->reload();
  }
  void put(const char* key, int v) {
    store->setInt(key, v);
    save().ledger()->reload();
  }
  void drop(const char* key) {
    store->remove(key);
    save().ledger()->reload();
  }

  std::vector<std::string> built;
  ui::MenuController* menu = nullptr;
  GameObject* daily = nullptr;
  ui::Turtorial* first = nullptr;
  ui::TurtorialUpgrades* upgrades = nullptr;
  GameObject* firstPanel = nullptr;
  GameObject* upgradesPanel = nullptr;
};

TEST_F(Tutorials, FreshFlagsShowStepThreeAndAShotSkipsToSeven) {
  EXPECT_EQ(first->checkTutorial(), 3);
  seconds(0.55f);
  EXPECT_EQ(showing(firstPanel), std::vector<int>{3});

  // The game reports a shot through the tutorials' door; the tutorial on screen takes it.
  game::setTutorial(6);
  EXPECT_EQ(first->checkTutorial(), 7);
  EXPECT_EQ(showing(firstPanel), std::vector<int>{3}) << "overlay 6 hidden, 3 to 5 as they were";
  seconds(0.55f);
  EXPECT_EQ(showing(firstPanel), std::vector<int>{7}) << "a done step's overlay does not stay up";
}

TEST_F(Tutorials, StepRulesBeforeTheFinish) {
  const size_t lines = store->journal().size();
  first->setTutorial(14);
  EXPECT_EQ(first->checkTutorial(), 20) << "14 marks up to 19 as well";
  EXPECT_EQ(store->journal().size(), lines + 1) << "in one commit: a quit never reopens 15";
  EXPECT_EQ(game::currentTutorialStep(core::readProfile(*store), game::kFirstPlayTutorial), 20);
  EXPECT_TRUE(built.empty());

  first->setTutorial(8);
  seconds(0.6f);
  EXPECT_EQ(built, std::vector<std::string>{"Menu"}) << "8 goes back to the menu";

  built.clear();
  core::DontDestroyOnload::instance->level = 7;
  put("LevelCampaign", 1);  // the first battle was won
  first->setTutorial(24);
  EXPECT_EQ(core::DontDestroyOnload::instance->level, 1);
  EXPECT_EQ(stored("Turtorial"), flags(28, 62));
  EXPECT_TRUE(storedMark("TutorialFinish")) << "the campaign start finished it";
  seconds(0.6f);
  EXPECT_EQ(built, std::vector<std::string>{"Campaign"});
  seconds(0.6f);
  EXPECT_TRUE(showing(firstPanel).empty());
}

TEST_F(Tutorials, TheLastBattleIsTheFurthestLevelOpenHoweverTheFirstEnded) {
  struct Case {
    const char* what;
    int furthest, battle;
  };
  const Case cases[] = {
      {"the first battle lost: the first level again", 0, 0},
      {"the first battle won: the second", 1, 1},
      {"a stored level past the map", 100000, 299},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Back before the last lesson, each time: its button ends the tutorial.
    put("Turtorial", flags(23, 62));
    drop("TutorialFinish");
    put("LevelCampaign", c.furthest);
    core::DontDestroyOnload::instance->level = 7;
    first->setTutorial(24);
    EXPECT_EQ(core::DontDestroyOnload::instance->level, c.battle);
  }
}

TEST_F(Tutorials, AfterTheFinishSetTutorialOnlyMarks) {
  put("Turtorial", flags(12, 62));
  put("TutorialFinish", 1);
  core::DontDestroyOnload::instance->level = 7;
  first->setTutorial(14);
  EXPECT_EQ(first->checkTutorial(), 15);
  first->setTutorial(24);
  first->setTutorial(8);
  seconds(0.6f);
  EXPECT_EQ(first->checkTutorial(), 25);
  EXPECT_EQ(core::DontDestroyOnload::instance->level, 7);
  EXPECT_TRUE(built.empty());
}

TEST_F(Tutorials, UpgradesCountOnlyTheCurrentStepOrTheLast) {
  put("TutorialFinish", 1);
  put("Turtorial", flags(28, 62));
  put("TurtorialUpgrades", flags(0, 59));
  seconds(0.55f);
  EXPECT_EQ(showing(upgradesPanel), std::vector<int>{1});

  game::setUpgradesTutorial(3);
  EXPECT_EQ(upgrades->checkTutorial(), 1) << "3 while 1 is current does nothing";
  EXPECT_EQ(showing(upgradesPanel), std::vector<int>{1});
  game::setUpgradesTutorial(1);
  EXPECT_EQ(upgrades->checkTutorial(), 2);
  EXPECT_EQ(showing(upgradesPanel), std::vector<int>{});
  seconds(0.55f);
  EXPECT_EQ(showing(upgradesPanel), std::vector<int>{2});

  game::setUpgradesTutorial(4);
  EXPECT_EQ(upgrades->checkTutorial(), 5) << "4 ends it whatever the current step";
  EXPECT_TRUE(storedMark("TutorialUpgrades"));
  seconds(1.1f);
  EXPECT_TRUE(showing(upgradesPanel).empty());
}

TEST_F(Tutorials, DailyPanelAndTheFirstPlayTutorialLeaveOnlyOverlayZero) {
  put("TutorialFinish", 1);
  put("Turtorial", flags(28, 62));
  put("TurtorialUpgrades", flags(1, 59));  // step 2 is current
  seconds(0.55f);
  EXPECT_EQ(showing(upgradesPanel), std::vector<int>{2});

  daily->setActive(true);
  EXPECT_TRUE(upgrades->checkDaily());
  seconds(0.55f);
  EXPECT_EQ(showing(upgradesPanel), std::vector<int>{0});
  daily->setActive(false);
  seconds(0.55f);
  EXPECT_EQ(showing(upgradesPanel), std::vector<int>{2}) << "overlay 0 goes with the panel";

  // A first-play step still open: its cover goes first, the upgrades wait.
  put("Turtorial", flags(19, 62));
  seconds(0.55f);
  EXPECT_EQ(showing(upgradesPanel), std::vector<int>{0});
}

// Each way a step is marked, as the store holds it at once and as its journal line names it.
TEST_F(Tutorials, MarksAreCommitsWithTheirCauseAndARefusedOneChangesNothing) {
  put("TutorialFinish", 1);
  put("Turtorial", flags(28, 62));
  put("TurtorialUpgrades", flags(0, 59));
  struct Case {
    const char* what;
    std::function<bool()> mark;
    const char* cause;  // of the last journal line; null: nothing committed
    std::vector<std::string> keys;
    int upgradesAfter;
  };
  const Case cases[] = {
      {"an upgrades step of its own",
       [] { return game::markUpgradesStep(1); },
       "upgrades tutorial step 1",
       {"TurtorialUpgrades"},
       2},
      {"a step that is not the current one",
       [] { return game::markUpgradesStep(3); },
       nullptr,
       {},
       2},
      {"inside another operation",
       [this] {
         return save().commit("open chest", [](core::Profile& p) {
           core::earn(p, core::Currency::Gold, 5);
           game::markTutorialSteps(p, game::kUpgradesTutorial, 2);
           return true;
         });
       },
       "open chest",
       {"Coin", "TurtorialUpgrades"},
       3},
      {"the last step with its finish marker",
       [] { return game::markUpgradesStep(4); },
       "upgrades tutorial step 4",
       {"TurtorialUpgrades", "TutorialUpgrades"},
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t lines = store->journal().size();
    EXPECT_EQ(c.mark(), c.cause != nullptr);
    const auto journal = store->journal();
    ASSERT_EQ(journal.size(), lines + (c.cause ? 1 : 0)) << "one line per operation";
    if (c.cause) {
      EXPECT_NE(journal.back().find(c.cause), std::string::npos) << journal.back();
      for (const std::string& key : c.keys)
        EXPECT_NE(journal.back().find("\"" + key + "\""), std::string::npos) << key;
    }
    EXPECT_EQ(game::currentTutorialStep(core::readProfile(*store), game::kUpgradesTutorial),
              c.upgradesAfter)
        << "in the store at once";
  }

  // Flags the save could not read are kept as stored: a mark of them is refused whole.
  store->setInt("Turtorial", 7);
  store->remove("TutorialFinish");
  testing::internal::CaptureStderr();
  save().ledger()->reload();
  const size_t lines = store->journal().size();
  EXPECT_FALSE(game::markTutorialSteps(game::kFirstPlayTutorial, 5));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("tutorial Turtorial step 5 refused"), std::string::npos) << err;
  EXPECT_EQ(store->journal().size(), lines);
  EXPECT_EQ(store->getInt("Turtorial"), 7);
}

// The first-play tutorial ends on the way to its last battle: its last step and its finish
// marker in one line, so a quit between them cannot leave flags that never finish.
TEST_F(Tutorials, TheFinishIsOneCommitOfTheLastStepAndItsMarker) {
  put("Turtorial", flags(27, 62));
  ui->reset(1);
  const auto journal = store->journal();
  ASSERT_FALSE(journal.empty());
  EXPECT_NE(journal.back().find("finish tutorial"), std::string::npos) << journal.back();
  EXPECT_NE(journal.back().find("\"Turtorial\""), std::string::npos) << journal.back();
  EXPECT_NE(journal.back().find("\"TutorialFinish\""), std::string::npos) << journal.back();
  const core::Profile next = core::readProfile(*store);
  EXPECT_EQ(game::currentTutorialStep(next, game::kFirstPlayTutorial), 29);
  EXPECT_TRUE(game::tutorialFinished(next, game::kFirstPlayTutorial));
}

TEST_F(Tutorials, ASecondTutorialObjectRemovesItselfAndShowsNothing) {
  GameObject* panel = nullptr;
  ui::Turtorial& second = tutorial<ui::Turtorial>("Second", ui::Turtorial::kSteps, panel);
  // A handle is kept because `second` is a dead reference once its object has removed itself.
  const engine::ObjectHandle secondObject = second.gameObject().handle();
  EXPECT_EQ(ui::Turtorial::instance, first);
  seconds(0.6f);
  EXPECT_EQ(world.get(secondObject), nullptr);
  EXPECT_EQ(showing(firstPanel), std::vector<int>{3});
}

TEST_F(Tutorials, UnreadableFlagsAreLoggedAndReadAsTheirDefault) {
  struct Case {
    const char* what;
    const char* key;
    std::string value;
    const char* finishKey;  // stored first when not null
    int current;
  };
  const Case cases[] = {
      {"too short, no open step", "Turtorial", "1,1,1", nullptr, 3},
      {"too short, finished", "Turtorial", "1,1,1", "TutorialFinish", 29},
      {"garbage, no open step", "Turtorial", flags(28, 29).replace(10, 1, "x"), nullptr, 3},
      {"garbage before an open step keeps it", "Turtorial", "1,1,x,1,0," + flags(-1, 30), nullptr,
       4},
      {"upgrades garbage", "TurtorialUpgrades", "zzz", nullptr, 0},
      {"upgrades garbage, finished", "TurtorialUpgrades", "zzz", "TutorialUpgrades", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store->remove("TutorialFinish");
    store->remove("TutorialUpgrades");
    if (c.finishKey) store->setInt(c.finishKey, 1);
    store->setText(c.key, c.value);
    save().ledger()->reload();
    testing::internal::CaptureStderr();
    EXPECT_EQ(game::currentTutorialStep(c.key), c.current);
    EXPECT_EQ(game::currentTutorialStep(c.key), c.current);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("TUTORIAL: error: \"" + std::string(c.key) + "\""), std::string::npos)
        << err;
    EXPECT_EQ(err.find("TUTORIAL", err.find("TUTORIAL") + 1), std::string::npos)
        << "logged once: " << err;
  }
  // The next mark writes the default it was read as, with the step done.
  store->remove("TutorialFinish");
  put("Turtorial", "1,1,1");
  testing::internal::CaptureStderr();
  game::markTutorialSteps(game::kFirstPlayTutorial, 3);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(stored("Turtorial"), flags(3, 62));

  // Marking the last open step of a damaged value: its garbage still reads as done, so the
  // tutorial ends there instead of starting over from the defaults.
  put("TurtorialUpgrades", "x,0,,,");
  testing::internal::CaptureStderr();
  ASSERT_EQ(game::currentTutorialStep(game::kUpgradesTutorial), 1);
  game::markTutorialSteps(game::kUpgradesTutorial, 1);
  EXPECT_EQ(game::currentTutorialStep(game::kUpgradesTutorial), 5);
  testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace uitest
