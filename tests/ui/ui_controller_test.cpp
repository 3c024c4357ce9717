// The shared UI controller: shares, fly-to rewards, spend labels, notices, the input
// blocker, screen changes with their bookkeeping, and the continuation after a battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "core/dont_destroy_onload.h"
#include "core/profile.h"
#include "core/static_var.h"
#include "game/tutorial_steps.h"
#include "tests/ui/stored_setup.h"
#include "tests/ui/ui_fixture.h"

namespace uitest {
namespace {

TEST(CaculatorEffectCoun, SharesAddUpToTheValueInExactlyCountEntries) {
  struct Case {
    int count, value;
    std::vector<int> expected;  // empty: only the sum and size are checked
  };
  std::vector<int> hundred = {0};
  hundred.insert(hundred.end(), 25, 4);
  hundred.insert(hundred.end(), 4, 0);
  std::vector<int> five = {0, 1, 1, 1, 1, 1};
  five.insert(five.end(), 24, 0);
  const Case cases[] = {
      {30, 100, hundred}, {3, 7, {1, 3, 3}}, {30, 5, five},
      {1, 40, {40}},      {12, 5, {}},       {7, 0, {0, 0, 0, 0, 0, 0, 0}},
      {100, 99999, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " over " + std::to_string(c.count));
    const std::vector<int> shares = ui::UIController::caculatorEffectCoun(c.count, c.value);
    EXPECT_EQ(shares.size(), static_cast<size_t>(c.count));
    EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), c.value);
    if (!c.expected.empty()) {
      EXPECT_EQ(shares, c.expected);
    }
  }
}

TEST(ObjectPoolMoveToPos, PiecesCountTheLabelUpAndFreeThemselves) {
  engine::setVerbose(false);
  engine::World world;
  GameObject& label = world.create("Label");
  auto& text = label.addComponent<engine::Text>();
  text.text = "+ 40";
  std::vector<std::string> seen;
  for (int share : {4, 4, 2, 0}) {
    GameObject& piece = world.create("Piece");
    auto& mover = piece.addComponent<ui::ObjectPoolMoveToPos>();
    mover.text = label.handle();
    mover.coin = share;
    mover.setActive();
    seen.push_back(text.text);
    EXPECT_FALSE(piece.activeSelf());
    EXPECT_EQ(mover.coin, 0);
    EXPECT_TRUE(mover.text.isNull());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"+ 44", "+ 48", "+ 50", "+ 50"}));
  EXPECT_EQ(ui::ObjectPoolMoveToPos::labelAmount("+ 250"), 250);
  EXPECT_EQ(ui::ObjectPoolMoveToPos::labelAmount("250"), 0);
  world.clear();
}

TEST_F(UiScreen, CoinEffectCountsTheLabelUpByExactlyTheReward) {
  ui->startRoutine(ui->setCoinEffect(rewardPanel->handle(), {960, 300, 0}, coinLabel->handle(), 100,
                                     0.2f, "setActive", {}, "CoinBurst", prefabs->coinEffectPool));
  seconds(1.5f);
  EXPECT_EQ(text(coinLabel->handle()), "+ 0") << "nothing lands before the burst has played";
  GameObject* pool = world.get(prefabs->coinEffectPool);
  seconds(0.5f);
  int flying = 0;
  for (GameObject* p : pool->children()) flying += p->activeSelf();
  EXPECT_EQ(flying, 30) << "one piece per particle";
  seconds(6);
  EXPECT_EQ(text(coinLabel->handle()), "+ 100");
  for (GameObject* p : pool->children()) EXPECT_FALSE(p->activeSelf());
}

// Stands in for the shop's completion: each landing piece's share shows on its counter.
class Shop : public engine::Component {
 public:
  Shop() {
    addOperation("setActiveDiamond", [this](const engine::Value& v) {
      GameObject* piece = world().get(std::get<engine::ObjectHandle>(v));
      piece->getComponent<ui::ObjectPoolMoveToPos>()->landShare();
      ++landed;
      piece->setActive(false);
    });
  }
  int landed = 0;
};

// Diamonds committed before they fly: the counter holds them back and shows them as the pieces
// land, whoever answers the landing; the store never changes while they fly.
TEST_F(UiScreen, DiamondsFlyingToTheCounterShowWhatWasCommittedAsTheyLand) {
  enum class Answer { Shop, Nobody, NoBurst };
  struct Case {
    const char* what;
    Answer answer;
    int pieces;     // in the pool the pieces fly from
    int uncarried;  // what no piece carries, shown once the pieces leave
  };
  // 7 over the burst's 12 coins is 0, 1 seven times, then 0s: 5 pieces carry 4 of them.
  for (const Case& c : {Case{"the shop lands each piece", Answer::Shop, 100, 0},
                        Case{"the completion target has no such operation", Answer::Nobody, 100, 0},
                        Case{"no burst to fly from", Answer::NoBurst, 100, 0},
                        Case{"fewer pieces than the burst has coins", Answer::Shop, 5, 3}}) {
    SCOPED_TRACE(c.what);
    GameObject& target = world.create("Target");
    engine::ObjectHandle pool = prefabs->diamondEffectPool;
    if (c.pieces < 100) {
      GameObject& few = screens::uiNode(*canvas, "FewPieces", {0, 0}, {10, 10});
      for (int i = 0; i < c.pieces; ++i) {
        GameObject& piece = screens::uiNode(few, "Piece", {0, 0}, {40, 40});
        piece.addComponent<ui::ObjectPoolMoveToPos>();
        piece.setActive(false);
      }
      pool = few.handle();
    }
    Shop* shop = c.answer == Answer::Shop ? &target.addComponent<Shop>() : nullptr;
    const int before = save().profile().diamond;
    ASSERT_TRUE(save().changeDiamond(7));
    ui->startRoutine(ui->setDiamondEffect(
        {}, {960, 540, 0}, ui->diamondText, 7, 0.2f, "setActiveDiamond", target.handle(),
        c.answer == Answer::NoBurst ? "NoSuchBurst" : "DiamondBurst", pool));
    EXPECT_EQ(store->getInt("Diamond"), before + 7) << "committed before anything flies";
    if (c.answer == Answer::NoBurst) {
      EXPECT_EQ(text(ui->diamondText), std::to_string(before + 7)) << "nothing to wait for";
    } else {
      EXPECT_EQ(text(ui->diamondText), std::to_string(before));
      seconds(2);
      EXPECT_EQ(text(ui->diamondText), std::to_string(before + c.uncarried))
          << "no piece has landed yet";
    }
    int shown = before;
    for (int i = 0; i < 6 * 60; ++i) {
      frame();
      const int now = std::stoi(text(ui->diamondText));
      EXPECT_GE(now, shown) << "the counter went down";
      shown = now;
    }
    EXPECT_EQ(shown, before + 7);
    EXPECT_EQ(store->getInt("Diamond"), before + 7) << "landing credits nothing";
    EXPECT_EQ(ui->heldShown(core::Currency::Diamond), 0);
    if (shop) {
      EXPECT_EQ(shop->landed, std::min(c.pieces, 12)) << "one piece per coin of the burst";
    }
    EXPECT_EQ(text(diamondLabel->handle()), "+ 0") << "a counter, not the label";
    for (GameObject* p : world.get(pool)->children()) EXPECT_FALSE(p->activeSelf());
    target.destroy();
    seconds(0.1f);
  }
}

TEST_F(UiScreen, APieceSentOffAgainBeforeItLandedShowsItsOldShareFirst) {
  ASSERT_TRUE(save().changeDiamond(10));
  const int purse = save().profile().diamond;
  ui->holdShown(core::Currency::Diamond, 10);
  GameObject* piece = world.get(prefabs->diamondEffectPool)->child(0);
  piece->setActive(true);
  auto* mover = piece->getComponent<ui::ObjectPoolMoveToPos>();
  mover->fly(ui->diamondText, 6, {}, 0.5f, 100, "setActive", {});
  mover->heldOn = core::Currency::Diamond;
  mover->fly(ui->diamondText, 4, {}, 0.5f, 100, "setActive", {});
  EXPECT_EQ(text(ui->diamondText), std::to_string(purse - 4)) << "the first share shows";
  mover->heldOn = core::Currency::Diamond;
  seconds(4);
  EXPECT_EQ(text(ui->diamondText), std::to_string(purse));
  EXPECT_FALSE(piece->activeSelf());
}

TEST_F(UiScreen, NoRewardOrNoBurstShowsNothing) {
  ui->startRoutine(ui->setCoinEffect(rewardPanel->handle(), {960, 300, 0}, coinLabel->handle(), 0,
                                     0, "setActive", {}, "CoinBurst", prefabs->coinEffectPool));
  ui->startRoutine(ui->setCoinEffect(rewardPanel->handle(), {960, 300, 0}, coinLabel->handle(), 50,
                                     0, "setActive", {}, "NoSuchBurst", prefabs->coinEffectPool));
  seconds(4);
  EXPECT_EQ(text(coinLabel->handle()), "+ 0");
  for (GameObject* p : world.get(prefabs->coinEffectPool)->children())
    EXPECT_FALSE(p->activeSelf());
}

TEST_F(UiScreen, SpendsShowBesideTheirCounterUntilEveryLabelIsOut) {
  testsetup::writeStored(save(), "Coin", 900);
  ASSERT_TRUE(save().changeCoin(-500));
  EXPECT_EQ(text(ui->goldText), "400");
  GameObject* gold = world.get(ui->poolGold);
  EXPECT_TRUE(gold->child(0)->activeSelf());
  EXPECT_EQ(gold->child(0)->getComponent<engine::Text>()->text, "-500");
  EXPECT_FALSE(save().changeCoin(-500)) << "a spend past the balance is refused";
  EXPECT_FALSE(gold->child(1)->activeSelf());

  ui->setpoolDiamondGold(0, -7);
  ui->setpoolDiamondGold(0, -8);  // both out: dropped
  EXPECT_EQ(gold->child(1)->getComponent<engine::Text>()->text, "-7");
  ui->setpoolDiamondGold(2, -9);  // neither pool
  for (GameObject* l : world.get(ui->poolDiamond)->children()) EXPECT_FALSE(l->activeSelf());
  seconds(1.5f);
  EXPECT_FALSE(gold->child(0)->activeSelf()) << "labels drift away and free themselves";
}

TEST_F(UiScreen, NoticesStayOrHideAfterTheirTime) {
  ui->setNoticationText("Not enough gold", 2);
  EXPECT_TRUE(shown(ui->noticationTextPanel));
  EXPECT_EQ(text(ui->noticationText), "Not enough gold");
  seconds(1.9f);
  EXPECT_TRUE(shown(ui->noticationTextPanel));
  seconds(0.2f);
  EXPECT_FALSE(shown(ui->noticationTextPanel));

  ui->setNoticationText("Saved", 1);
  ui->setNoticationText("Stays");  // a newer notice without a time is not hidden by the old one
  seconds(3);
  EXPECT_TRUE(shown(ui->noticationTextPanel));
  EXPECT_EQ(text(ui->noticationText), "Stays");
}

TEST_F(UiScreen, InputBlockerSwallowsPressesForItsTime) {
  ui->startRoutine(ui->setDontTouchPanel(0.7f));
  EXPECT_TRUE(shown(ui->dontTouchPanel));
  seconds(0.6f);
  EXPECT_TRUE(shown(ui->dontTouchPanel));
  seconds(0.2f);
  EXPECT_FALSE(shown(ui->dontTouchPanel));

  ui->dontTouchPanel = {};
  EXPECT_EQ(ui->startRoutine(ui->setDontTouchPanel(5)), 0u) << "ends at once without a panel";
}

TEST_F(UiScreen, DelayedHidingWaitsItsTime) {
  GameObject& g = screens::uiNode(*canvas, "Popup", {0, 0}, {10, 10});
  ui->delaySetActiveFalse(g.handle());
  seconds(0.9f);
  EXPECT_TRUE(g.activeSelf());
  seconds(0.2f);
  EXPECT_FALSE(g.activeSelf());
  ui->startRoutine(ui->ienumeratorDelaySetActive(g.handle(), 0.5f, true));
  seconds(0.6f);
  EXPECT_TRUE(g.activeSelf());
}

class ScreenChange : public UiScreen {
 protected:
  ScreenChange() {
    world.create("State").addComponent<core::DontDestroyOnload>();
    for (const char* name : {"Menu", "Campaign", "BirdHunt"})
      world.screens().add(name, [this, name](engine::ScreenBuild&) { built.push_back(name); });
    // The screens built here are empty: this screen stays on to be looked at.
    for (GameObject* r : world.roots()) r->keepAcrossScreens();
  }
  std::vector<std::string> built;
};

TEST_F(ScreenChange, ResetCoversRestoresTheClockWaitsThenLoads) {
  world.clock().setTimeScale(0);
  ui->reset(1);
  EXPECT_EQ(world.clock().timeScale(), 1);
  EXPECT_TRUE(shown(ui->blackBG));
  seconds(0.45f);
  EXPECT_TRUE(built.empty()) << "the cover shows for half a second first";
  seconds(0.2f);
  EXPECT_EQ(built, std::vector<std::string>{"Campaign"});
  seconds(0.1f);
  EXPECT_EQ(world.screens().current(), "Campaign");
}

// R and P are development keys: a player's keyboard must not throw them into a battle.
TEST_F(ScreenChange, DevelopmentKeysActOnlyWhenAskedFor) {
  const auto press = [this](engine::Key key) {
    world.input().beginFrame();
    world.input().keyDown(key);
    world.step(kFrame);
    world.endFrame();
    world.input().beginFrame();
    world.input().keyUp(key);
    world.step(kFrame);
    world.endFrame();
  };
  for (const bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "--dev" : "a player's game");
    ui::UIController::setDevelopmentKeys(dev);
    built.clear();
    press(engine::Key::P);
    EXPECT_EQ(world.clock().timeScale(), dev ? 0 : 1);
    press(engine::Key::P);
    EXPECT_EQ(world.clock().timeScale(), 1);
    press(engine::Key::R);
    seconds(1);
    EXPECT_EQ(built, dev ? std::vector<std::string>{"Campaign"} : std::vector<std::string>{});
  }
  ui::UIController::setDevelopmentKeys(false);
}

TEST_F(ScreenChange, PausingAgainDuringTheChangeDoesNotHoldIt) {
  // A pause popup that settles after Menu was pressed stops the game clock again.
  ui->reset(0);
  seconds(0.1f);
  ui->pause(true);
  seconds(0.6f);
  EXPECT_EQ(built, std::vector<std::string>{"Menu"});
}

TEST_F(ScreenChange, ResetIndexesOutsideTheScreensChangeNothing) {
  GameObject& soon = screens::uiNode(*canvas, "ComingSoon", {0, 0}, {10, 10});
  soon.setActive(false);
  ui->commingSoonPanel = soon.handle();
  ui->reset(3);
  EXPECT_TRUE(soon.activeSelf());
  ui->reset(4);
  ui->reset(-1);
  seconds(1);
  EXPECT_TRUE(built.empty());
  EXPECT_FALSE(shown(ui->blackBG));
}

std::string flags(int doneUpTo, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += std::string(i ? "," : "") + (i <= doneUpTo ? "1" : "0");
  return s;
}

TEST_F(ScreenChange, TutorialBookkeepingBeforeLeaving) {
  struct Case {
    const char* name;
    int screen;
    int firstPlayStep;  // first flag still "0"
    int level;
    std::string firstPlayAfter;
    bool upgradesMarked;
    bool finish;
  };
  const Case cases[] = {
      {"MenuAtStep9MarksIt", 0, 9, 0, flags(9, 62), false, false},
      {"MenuAtStep8LeavesIt", 0, 8, 0, flags(7, 62), false, false},
      {"MenuFromLevel2StartsTheUpgrades", 0, 20, 2, flags(19, 62), true, false},
      {"MenuFromLevel1DoesNot", 0, 20, 1, flags(19, 62), false, false},
      {"CampaignAtStep4MarksIt", 1, 4, 0, flags(4, 62), false, false},
      {"CampaignAtStep28Finishes", 1, 28, 1, flags(28, 62), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store->remove("TutorialFinish");
    store->setText("Turtorial", flags(c.firstPlayStep - 1, 62));
    store->setText("TurtorialUpgrades", flags(0, 59));  // step 1 is current
    save().ledger()->reload();
    core::DontDestroyOnload::instance->level = c.level;
    ui->reset(c.screen);
    // In the store at once: a quit during the screen change keeps the bookkeeping.
    EXPECT_EQ(store->getText("Turtorial"), c.firstPlayAfter);
    EXPECT_EQ(game::currentTutorialStep(core::readProfile(*store), game::kUpgradesTutorial),
              c.upgradesMarked ? 2 : 1);
    EXPECT_EQ(store->has("TutorialFinish"), c.finish);
    seconds(1);
  }
}

TEST_F(ScreenChange, ContinuationsAfterAResultWithAndWithoutTheInterstitial) {
  for (bool upgradesDone : {false, true}) {
    SCOPED_TRACE(upgradesDone ? "after the upgrades tutorial" : "before it");
    if (upgradesDone) testsetup::writeStored(save(), "TutorialUpgrades", 1);
    built.clear();
    ui->showAds(false);
    seconds(1);
    EXPECT_EQ(built, std::vector<std::string>{"Campaign"}) << "replay";
  }
}

TEST_F(UiScreen, FreeDiamondsWithoutAVideoSayItAndPayNothing) {
  const int before = save().getKey("Diamond", 0);
  ui->earnFreeRuby();
  EXPECT_TRUE(shown(ui->noticationTextPanel));
  EXPECT_EQ(text(ui->noticationText), "No video available");
  seconds(3);
  EXPECT_FALSE(shown(ui->noticationTextPanel));
  EXPECT_EQ(save().getKey("Diamond", 0), before);
}

TEST_F(UiScreen, EffectsAreSilentWhilePaused) {
  engine::SilentAudioBackend* silent = engine::audio().silent();
  ASSERT_NE(silent, nullptr);
  const size_t before = silent->started().size();
  ui->pause(true);
  ui->onMusic(3);
  EXPECT_EQ(silent->started().size(), before);
  ui->pause(false);
  ui->onMusic(3);
  ASSERT_EQ(silent->started().size(), before + 1);
  EXPECT_EQ(silent->started().back(), core::StaticVar::keyMusic[3]);
  save().setKey(1, "Sound");  // effects switched off
  ui->onMusic(3);
  EXPECT_EQ(silent->started().size(), before + 1);
}

TEST_F(UiScreen, PopupsGrowInAndShrinkAwayToHidden) {
  GameObject& g = screens::uiNode(*canvas, "Popup", {0, 0}, {300, 200});
  g.addComponent<ui::PopupPanel>();
  ui->popupScale(g.handle());
  EXPECT_EQ(g.transform().localScale.x, 0);
  seconds(0.55f);
  EXPECT_FLOAT_EQ(g.transform().localScale.x, 1);
  ui->popupScaleHorizontalOff(g.handle());
  seconds(0.45f);
  EXPECT_FALSE(g.activeSelf()) << "the closing popup hides the panel";
  EXPECT_FLOAT_EQ(g.transform().localScale.x, 1);
  EXPECT_FLOAT_EQ(g.transform().localScale.y, 0);
}

TEST_F(ScreenChange, UpgradesTutorialCountsOnlyItsCurrentStepOrTheLast) {
  struct Case {
    const char* name;
    int step;
    int currentAfter;
    bool finished;
  };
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
