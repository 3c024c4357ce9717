// Screen changes: the covered wait and the load, the tutorial bookkeeping before leaving, and
// the way on after a result panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dont_destroy_onload.h"
#include "core/profile.h"
#include "game/screen_flow.h"
#include "game/tutorial_steps.h"
#include "tests/ui/stored_setup.h"
#include "tests/ui/ui_fixture.h"

namespace uitest {
namespace {

// Leaves screens through flow and watches the effects as the tests advance time. go() puts the
// tutorial bookkeeping in the store at once, shows the cover and builds the next screen only after
// a wait; the names of built screens gather in built. showAds() takes the way on after a result:
// the battle screen's own nextLevel if it is set and accepts, else the load of a screen. Tests
// that write flags straight into the store reload the ledger before acting, so that the game works
// from the new values.
TEST_F(ScreenChange, LeavingCoversRestoresTheClockWaitsThenLoads) {
  world.clock().setTimeScale(0);
  flow->go(game::Destination::Campaign);
  EXPECT_EQ(world.clock().timeScale(), 1);
  EXPECT_TRUE(shown(flow->cover));
  seconds(0.45f);
  EXPECT_TRUE(built.empty()) << "the cover shows for half a second first";
  // The two checks bracket the half second: 0.45 s is short of it, and 0.45 + 0.2 = 0.65 s is past
  // it.
  seconds(0.2f);
  EXPECT_EQ(built, std::vector<std::string>{"Campaign"});
  seconds(0.1f);
  EXPECT_EQ(world.screens().current(), "Campaign");
}

TEST_F(ScreenChange, PausingAgainDuringTheChangeDoesNotHoldIt) {
  // A pause popup that settles after Menu was pressed stops the game clock again.
  flow->go(game::Destination::Menu);
  seconds(0.1f);
  // The pause lands 0.1 s into the wait. By 0.1 + 0.6 = 0.7 s the load is due, so a wait held up
  // by the pause would leave the list empty.
  flow->pause(true);
  seconds(0.6f);
  EXPECT_EQ(built, std::vector<std::string>{"Menu"});
}

TEST_F(ScreenChange, ResetIndexesOutsideTheScreensChangeNothing) {
  GameObject& soon = screens::uiNode(*canvas, "ComingSoon", {0, 0}, {10, 10});
  soon.setActive(false);
  flow->comingSoonPanel = soon.handle();
  // Index 3 shows the coming-soon panel and starts no screen change, while 4 and -1 are outside
  // the range.
  ui->reset(3);
  EXPECT_TRUE(soon.activeSelf());
  ui->reset(4);
  ui->reset(-1);
  seconds(1);
  EXPECT_TRUE(built.empty());
  EXPECT_FALSE(shown(flow->cover));
}

// Steps 0 to doneUpTo are done and the rest are not, so flags(1, 4) gives "1,1,0,0" and step 2 is
// current.
std::string flags(int doneUpTo, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += std::string(i ? "," : "") + (i <= doneUpTo ? "1" : "0");
  return s;
}

TEST_F(ScreenChange, TutorialBookkeepingBeforeLeaving) {
  using enum game::Destination;
  struct Case {
    const char* name;
    game::Destination to;
    int firstPlayStep;  // first flag still "0"
    int level;
    std::string firstPlayAfter;
    bool upgradesMarked;
    bool finish;
  };
  const Case cases[] = {
      {"MenuAtStep9MarksIt", Menu, 9, 0, flags(9, 62), false, false},
      {"MenuAtStep8LeavesIt", Menu, 8, 0, flags(7, 62), false, false},
      {"MenuFromLevel2StartsTheUpgrades", Menu, 20, 2, flags(19, 62), true, false},
      {"MenuFromLevel1DoesNot", Menu, 20, 1, flags(19, 62), false, false},
      {"CampaignAtStep4MarksIt", Campaign, 4, 0, flags(4, 62), false, false},
      {"CampaignAtStep28Finishes", Campaign, 28, 1, flags(28, 62), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store->remove("TutorialFinish");
    store->setText("Turtorial", flags(c.firstPlayStep - 1, 62));
    store->setText("TurtorialUpgrades", flags(0, 59));  // step 1 is current
    save().ledger()->reload();
    core::DontDestroyOnload::instance->level = c.level;
    flow->go(c.to);
    // In the store at once: a quit during the screen change keeps the bookkeeping.
    EXPECT_EQ(store->getText("Turtorial"), c.firstPlayAfter);
    // Read from the store again, not from the profile in memory. Marking step 1 makes step 2
    // current.
    EXPECT_EQ(game::currentTutorialStep(core::readProfile(*store), game::kUpgradesTutorial),
              c.upgradesMarked ? 2 : 1);
    EXPECT_EQ(store->has("TutorialFinish"), c.finish);
    seconds(1);
  }
}

TEST_F(ScreenChange, TheWayOnAfterAResultWithAndWithoutTheInterstitial) {
  enum class Way { None, GoesOn, CannotGoOn };  // the screen's own way on to its next level
  struct Case {
    const char* what;
    bool next;
    Way way;
    std::vector<std::string> built;
    int asked;  // times the screen's way on was taken
  };
  const Case cases[] = {
      {"replay", false, Way::GoesOn, {"Campaign"}, 0},
      {"next, on in place", true, Way::GoesOn, {}, 1},
      {"next on a screen that cannot go on", true, Way::CannotGoOn, {"Campaign"}, 1},
      {"next on a screen without a way on", true, Way::None, {"Campaign"}, 0},
  };
  // The unfinished round has to come first, since the flag written for the second round stays in
  // the save.
  for (bool upgradesDone : {false, true}) {
    if (upgradesDone) testsetup::writeStored(save(), "TutorialUpgrades", 1);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (upgradesDone ? ", after the upgrades tutorial" : ""));
      int asked = 0;
      flow->nextLevel = nullptr;
      if (c.way != Way::None)
        flow->nextLevel = [&asked, goesOn = c.way == Way::GoesOn] {
          // Counted before answering, so a refusal still shows as asked once, followed by the load
          // of Campaign.
          ++asked;
          return goesOn;
        };
      built.clear();
      flow->showAds(c.next);
      seconds(1);
      EXPECT_EQ(built, c.built);
      EXPECT_EQ(asked, c.asked);
    }
  }
  // A hunt's panels go on to another hunt either way.
  int asked = 0;
  flow->nextLevel = [&asked] { return ++asked > 0; };
  // This nextLevel would accept, so a count still at 0 after both panels shows that a hunt never
  // consults it.
  flow->go(game::Destination::BirdHunt);
  seconds(1);
  for (bool next : {true, false}) {
    built.clear();
    flow->showAds(next);
    seconds(1);
    EXPECT_EQ(built, std::vector<std::string>{"BirdHunt"});
  }
  EXPECT_EQ(asked, 0);
  // The lambda refers to the local counter and must not outlive the test body.
  flow->nextLevel = nullptr;
}

TEST_F(ScreenChange, UpgradesTutorialCountsOnlyItsCurrentStepOrTheLast) {
  struct Case {
    const char* name;
    int step;
    int currentAfter;
    bool finished;
  };
  // Step 1 is current at the start of each case. Marking 1 moves on to 2, marking 3 changes
  // nothing, and 4 ends the tutorial whatever is current, which leaves 5.
  const Case cases[] = {
      {"CurrentStepCounts", 1, 2, false},
      {"LaterStepIsIgnored", 3, 1, false},
      {"LastStepAlwaysEnds", 4, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store->remove("TutorialUpgrades");
    store->setText("TurtorialUpgrades", flags(0, 59));  // step 1 is current
    save().ledger()->reload();
    game::setUpgradesTutorial(c.step);
    EXPECT_EQ(game::currentTutorialStep(game::kUpgradesTutorial), c.currentAfter);
    EXPECT_EQ(store->has("TutorialUpgrades"), c.finished);
  }
}

}  // namespace
}  // namespace uitest
