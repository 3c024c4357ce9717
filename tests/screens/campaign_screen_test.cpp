// The Campaign screen: its named objects and references, the intro that starts the battle,
// and the pause panel played through the pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "campaign/archer_character.h"
#include "campaign/battle_hud.h"
#include "campaign/campaign_controller.h"
#include "core/dont_destroy_onload.h"
#include "core/prefaps_list.h"
#include "core/save_game.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/render/image_cache.h"
#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "game/screen_flow.h"
#include "heroes/bag_controller.h"
#include "heroes/hero_controller.h"
#include "screens/screen_registry.h"
#include "tests/screens/screen_fixture.h"
#include "ui/counters.h"
#include "ui/field_labels.h"
#include "ui/notices.h"
#include "ui/reward_effects.h"
#include "ui/turtorial.h"
#include "ui/ui_controller.h"
#include "ui/ui_point.h"

namespace {

using engine::GameObject;

// Opens the Campaign screen with the tutorials out of the way and keeps its UI and battle
// controllers. The static accessors read the current instance on each call; the two pointers must
// be fetched again once a button or reset has built a new screen.
class CampaignScreen : public screentest::ScreenFixture {
 protected:
  // The tutorials are dealt with before the screen opens, so that it is built in that state. A
  // failed ASSERT here keeps the test body from running.
  void SetUp() override {
    pastTutorials();
    open("Campaign");
    runUntil("Campaign", 120);
    ui = ui::UIController::instance;
    battle = campaign::CampaignController::instance;
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(battle, nullptr);
  }
  /// A tap on a UI object, as a finger would give it.
  void tap(engine::ObjectHandle h) { tapObject(world.get(h)); }

  // The screen's UI parts, as the last screen built made them.
  static game::ScreenFlow* flow() { return game::ScreenFlow::instance; }
  static ui::Counters* counters() { return ui::Counters::instance; }
  static ui::Notices* notices() { return ui::Notices::instance; }
  static ui::RewardEffects* effects() { return ui::RewardEffects::instance; }
  static ui::FieldLabels* labels() { return ui::FieldLabels::instance; }
  static campaign::BattleHud* hud() { return campaign::BattleHud::instance; }

  // These belong to the screen that SetUp opened and do not follow a later change of screen.
  ui::UIController* ui = nullptr;
  campaign::CampaignController* battle = nullptr;
};

// The answer to a press on a result card (x2 GOLD: "No video available") or on the pause panel
// shows over it, not beneath.
TEST_F(CampaignScreen, NoticesDrawAboveEveryPanel) {
  for (engine::ObjectHandle panel : {ui->winPanel, ui->deadPanel, ui->pausePanel})
    EXPECT_TRUE(drawnAbove(notices()->noticationTextPanel, panel)) << obj(panel)->name();
}

// Checks the screen before the battle starts: named objects, filled pools, live handles, the child
// positions reached by index, and the links between the controllers.
TEST_F(CampaignScreen, HasEveryPartTheControllersAreHanded) {
  frame();  // the controllers start
  EXPECT_NE(world.find("Box"), nullptr);
  GameObject* pos = world.find("Pos");
  ASSERT_NE(pos, nullptr);
  EXPECT_NE(pos->child(0), nullptr) << "the end coins burst from Pos's child 0";
  EXPECT_NE(core::PrefapsList::instance, nullptr);
  EXPECT_FALSE(core::PrefapsList::instance->CharacterCampaign.empty());
  EXPECT_TRUE(core::PrefapsList::instance->templates.has(core::PrefapsList::instance->coinEffect));
  EXPECT_GE(obj(core::PrefapsList::instance->coinEffectPool)->childCount(), 100u);
  EXPECT_GT(obj(core::PrefapsList::instance->coinEnemyPool)->childCount(), 0u);

  for (engine::ObjectHandle h :
       {ui->deadPanel, ui->winPanel, notices()->noticationTextPanel, notices()->noticationText,
        labels()->dameListText, labels()->headShotListText, counters()->goldText,
        counters()->diamondText, flow()->cover, ui->pauseButton, labels()->textEnemyPool,
        ui->pausePanel, ui->noticationGemEarn, counters()->poolGold, counters()->poolDiamond,
        notices()->dontTouchPanel, hud()->healingButton, hud()->shieldButton})
    EXPECT_NE(obj(h), nullptr);
  for (engine::ObjectHandle h :
       {battle->bloodCharacter, battle->enemyList, battle->box, battle->pos, battle->topLeft,
        battle->skillItemIcon, battle->enemyPoolObject, battle->finishTutorialPanel,
        battle->processPanel, battle->noticationShieldPanel})
    EXPECT_NE(obj(h), nullptr);

  // The shapes the battle and the UI parts walk by child position.
  for (engine::ObjectHandle panel : {ui->winPanel, ui->deadPanel}) {
    // The amount is the first child three levels down, and the button below is the second child of
    // the panel's first child, the same layout on both result panels.
    GameObject* label = obj(panel)->childAt({0, 0, 0});
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getComponent<engine::Text>()->text, "+ 0");
    EXPECT_NE(obj(panel)->childAt({0, 1})->getComponent<engine::Button>(), nullptr);
  }
  EXPECT_NE(obj(battle->processPanel)->childAt({0, 0}), nullptr);
  EXPECT_EQ(obj(battle->processPanel)->child(1)->getComponent<engine::Text>()->text, "1");
  EXPECT_EQ(obj(battle->processPanel)->child(2)->getComponent<engine::Text>()->text, "2");
  EXPECT_EQ(obj(battle->noticationShieldPanel)->childCount(), 2u);
  // The tenth hero's entry is looked up by name inside the first child, which holds the portraits.
  EXPECT_EQ(obj(battle->topLeft)->child(0)->find("Archer_10") != nullptr, true);
  for (GameObject* f : obj(labels()->dameListText)->children())
    EXPECT_FALSE(f->child(0)->activeSelf()) << "every figure starts free";

  // The builder hands the battle its pieces; the battle has no bag, and says so.
  heroes::HeroController* heroes = heroes::HeroController::instance;
  EXPECT_EQ(battle->wiring.heroes.find(), heroes);
  EXPECT_EQ(battle->wiring.prefabs.find(), core::PrefapsList::instance);
  // The bag is wired on purpose to nothing: wired() is true while find() gives null. That sets it
  // apart from a link the builder forgot, for which wired() would be false.
  EXPECT_TRUE(heroes->wiring.bag.wired());
  EXPECT_EQ(heroes->wiring.bag.find(), nullptr);
  EXPECT_EQ(ui::Turtorial::instance->wiring.flow.find(), game::ScreenFlow::instance);
}

// Pictures are held per owner, so the test asks for this screen's owner and expects the first
// hero's portrait under it. The other nine must not be loaded at all, whoever the owner.
TEST_F(CampaignScreen, LoadsOnlyTheChosenHerosPortraitAndShowsIt) {
  const engine::ImageOwner screen = engine::images().currentOwner();
  EXPECT_TRUE(engine::images().held("Sprites\\Characters\\Archer_1\\Portrait", screen));
  for (int i = 2; i <= 10; ++i) {
    const std::string other = "Sprites\\Characters\\Archer_" + std::to_string(i) + "\\Portrait";
    EXPECT_EQ(engine::images().state(other), engine::ImageState::Absent) << other;
  }
  // A hero the HUD did not expect brings its own picture: here the HUD's is taken away.
  GameObject* portraits = obj(battle->topLeft)->child(0);
  ASSERT_NE(portraits, nullptr);
  // With the sprite emptied, the right picture can appear below only if the hero sets it when it
  // arrives.
  portraits->find("Archer_1")->getComponent<engine::Image>()->sprite.clear();
  seconds(3);  // the intro, then the hero shows its portrait
  int shown = 0;
  for (GameObject* p : portraits->children())
    if (p->activeSelf()) {
      ++shown;
      // The path is built from the object's own name, so Archer_1 must show the portrait in the
      // Archer_1 folder and not another hero's.
      EXPECT_EQ(p->getComponent<engine::Image>()->sprite,
                "Sprites\\Characters\\" + p->name() + "\\Portrait");
    }
  EXPECT_EQ(shown, 1);
}

// No time passes between SetUp and the first check, so the battle is seen waiting before the intro
// has run for three seconds.
TEST_F(CampaignScreen, TheIntroStartsTheBattleAndTheHeroStandsInTheBox) {
  EXPECT_FALSE(battle->isBattle);
  seconds(3);
  EXPECT_TRUE(battle->isBattle);
  ASSERT_NE(campaign::ArcherCharacter::instance, nullptr);
  EXPECT_EQ(campaign::ArcherCharacter::instance->gameObject().parent(), world.find("Box"));
  const std::string portrait = "Archer_1";
  EXPECT_TRUE(obj(battle->topLeft)->child(0)->find(portrait)->activeSelf());
}

TEST_F(CampaignScreen, PausePanelStopsTheGameTogglesMusicAndResumes) {
  seconds(3);
  // The first level hides the pause button; a later visit shows it.
  obj(ui->pauseButton)->setActive(true);
  tap(ui->pauseButton);
  EXPECT_TRUE(obj(ui->pausePanel)->activeSelf());
  seconds(0.6f);
  EXPECT_EQ(world.clock().timeScale(), 0) << "stopped once the panel has grown in";

  // The path leads to the first child of the panel's second child. That button's own first child
  // is the mark shown while music is off.
  GameObject* music = obj(ui->pausePanel)->childAt({1, 0});
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(music->child(0)->activeSelf());
  tap(music->handle());
  // The stored value is 1 for off and 0 for on, so a key that was never written reads as music on.
  // The second tap must bring it back to 0.
  EXPECT_EQ(core::SaveGame::instance->getKey("Music", 0), 1);
  EXPECT_TRUE(music->child(0)->activeSelf()) << "the off mark shows";
  tap(music->handle());
  EXPECT_EQ(core::SaveGame::instance->getKey("Music", 0), 0);

  tap(obj(ui->pausePanel)->findDeep("Resume")->handle());
  // Time runs again right after the tap, before the panel has gone; the panel is checked half a
  // second later.
  EXPECT_EQ(world.clock().timeScale(), 1);
  seconds(0.5f);
  EXPECT_FALSE(obj(ui->pausePanel)->activeSelf());
}

// A press on the HUD must be used up by its button and not also start a shot in the world behind
// it.
TEST_F(CampaignScreen, PressesOnTheHudNeverAimTheBow) {
  seconds(3);
  campaign::ArcherCharacter* archer = campaign::ArcherCharacter::instance;
  ASSERT_NE(archer, nullptr);
  tap(hud()->shieldButton);
  // This shows that the tap reached the button. Without it, an isClicked of false would also hold
  // for a tap that hit nothing.
  EXPECT_TRUE(archer->isShield);
  EXPECT_FALSE(archer->isClicked);
  EXPECT_EQ(archer->shield, 0);
}

// Plays each ending from a fresh battle on level 3 and follows one button. Next goes on to level
// 4, Replay stays on 3, and Menu leaves the level at 3 even after a win.
TEST_F(CampaignScreen, ResultPanelButtonsLeadOnReplayOrHome) {
  struct Case {
    const char* name;
    bool victory;
    const char* button;
    std::string screen;
    int level;
  };
  const Case cases[] = {
      {"Next", true, "Next", "Campaign", 4},
      {"Replay", false, "Replay", "Campaign", 3},
      {"Home", true, "Menu", "Menu", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The level is set before the reset, so that the new battle is built for level 3 whatever the
    // last case left behind.
    core::DontDestroyOnload::instance->level = 3;
    ui = ui::UIController::instance;  // the last case's button made a new screen
    ui->reset(1);
    seconds(1);
    ASSERT_EQ(world.screens().current(), "Campaign");
    // The reset built a new screen, so both controllers are fetched again; the old pointers belong
    // to the screen before it.
    ui = ui::UIController::instance;
    battle = campaign::CampaignController::instance;
    // The intro has to finish first, so that the battle is running when it is ended.
    seconds(3);
    if (c.victory)
      battle->endGame();
    else
      battle->lost();
    const engine::ObjectHandle panel = c.victory ? ui->winPanel : ui->deadPanel;
    ASSERT_TRUE(obj(panel)->activeSelf());
    tap(obj(panel)->findDeep(c.button)->handle());
    seconds(1);
    EXPECT_EQ(world.screens().current(), c.screen);
    EXPECT_EQ(core::DontDestroyOnload::instance->level, c.level);
    // The menu has no battle to reset, so the loop stops here; a case listed after this one would
    // not run.
    if (c.screen == "Menu") break;
  }
}

// Levels count from 0 and the map's objects from 1: a stored 12 unlocks Level_13, and tapping that
// opens the battle with level 12.
TEST_F(CampaignScreen, MenuPlayOpensTheFurthestUnlockedLevel) {
  core::SaveGame::instance->store().setInt("LevelCampaign", 12);
  // The value was written straight to the store, so the ledger has to read it again before the
  // menu uses it.
  core::SaveGame::instance->ledger()->reload();
  // An argument of 0 leads to the menu, where 1 in the test above built the battle again.
  ui->reset(0);
  seconds(1);
  ASSERT_EQ(world.screens().current(), "Menu");
  // Back from the battle the level map opens, on the first page.
  seconds(0.7f);
  GameObject* furthest = world.find("Level_13");
  ASSERT_NE(furthest, nullptr);
  tap(furthest->handle());
  seconds(1);
  EXPECT_EQ(world.screens().current(), "Campaign");
  EXPECT_EQ(core::DontDestroyOnload::instance->level, 12);
}

}  // namespace
