// The BirdHunt screen: its named objects and references, the templates the hunt copies, the
// self-hiding bursts, a shot bird's fall, feathers and coins, and the pause and result panels
// played through the pointer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "archery/archer_templates.h"
#include "birdhunt/archer_character_bird_hunt.h"
#include "birdhunt/bird.h"
#include "birdhunt/bird_hunt_controller.h"
#include "core/prefaps_list.h"
#include "core/save_game.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "game/screen_flow.h"
#include "screens/birdhunt/hunt_templates.h"
#include "screens/birdhunt/sprite_flipbook.h"
#include "screens/screen_registry.h"
#include "tests/screens/screen_fixture.h"
#include "ui/counters.h"
#include "ui/field_labels.h"
#include "ui/notices.h"
#include "ui/reward_effects.h"
#include "ui/ui_controller.h"
#include "ui/ui_point.h"

namespace {

using engine::GameObject;

// Opens the BirdHunt screen before each test and keeps its controller and template list at hand.
// The static accessors read the current instance on each call, so they follow a change of screen,
// while the two pointers keep what SetUp found.
class BirdHuntScreen : public screentest::ScreenFixture {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests can use both pointers
  // without checking them again.
  void SetUp() override {
    open("BirdHunt");
    runUntil("BirdHunt", 120);
    ui = ui::UIController::instance;
    prefabs = core::PrefapsList::instance;
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(prefabs, nullptr);
  }
  void tap(GameObject* o) { tapObject(o); }
  // Makes a copy with no parent at the origin. A missing template is reported by name but does not
  // stop the test, so a caller that goes on to use the object should assert on it first.
  GameObject* made(const std::string& name) {
    GameObject* o = prefabs->instantiate(name, nullptr, {0, 0, 0});
    EXPECT_NE(o, nullptr) << name;
    return o;
  }

  // The screen's UI parts, as the last screen built made them.
  static game::ScreenFlow* flow() { return game::ScreenFlow::instance; }
  static ui::Counters* counters() { return ui::Counters::instance; }
  static ui::Notices* notices() { return ui::Notices::instance; }
  static ui::RewardEffects* effects() { return ui::RewardEffects::instance; }
  static ui::FieldLabels* labels() { return ui::FieldLabels::instance; }

  // Set in SetUp for the first screen. A test that moves to another screen must read the instance
  // again before using the new screen's panels.
  ui::UIController* ui = nullptr;
  core::PrefapsList* prefabs = nullptr;
};

// The answer to a press on a result card (x2 GOLD: "No video available") or on the pause panel
// shows over it, not beneath.
TEST_F(BirdHuntScreen, NoticesDrawAboveEveryPanel) {
  for (engine::ObjectHandle panel : {ui->winPanel, ui->deadPanel, ui->pausePanel})
    EXPECT_TRUE(drawnAbove(notices()->noticationTextPanel, panel)) << obj(panel)->name();
}

// Checks the screen as built, before the intro is over: names and tags that are looked up, handles
// that must lead to a live object, and the child positions that code reaches by index. Moving or
// inserting a child in the builder can break the last kind while the names still match.
TEST_F(BirdHuntScreen, HasEveryPartTheControllersAreHanded) {
  frame();
  EXPECT_NE(world.find("Box"), nullptr);
  GameObject* pos = world.find("Pos");
  ASSERT_NE(pos, nullptr);
  EXPECT_NE(pos->child(0), nullptr) << "the end coins burst from Pos's child 0";
  GameObject* ground = world.find("Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->tag(), "Ground");
  ASSERT_NE(world.find("Crate"), nullptr);
  EXPECT_EQ(world.find("Crate")->tag(), "Box");
  EXPECT_TRUE(prefabs->templates.has(prefabs->coinEffect));
  // The pools are filled when the screen is built, so their copies are counted here before any
  // coin has been earned.
  EXPECT_GE(obj(prefabs->coinEffectPool)->childCount(), 100u);
  EXPECT_GT(obj(prefabs->coinEnemyPool)->childCount(), 0u);

  for (engine::ObjectHandle h :
       {ui->deadPanel, ui->winPanel, ui->pausePanel, notices()->noticationTextPanel,
        notices()->noticationText, labels()->dameListText, labels()->textEnemyPool,
        counters()->goldText, counters()->diamondText, flow()->cover, ui->pauseButton,
        counters()->poolGold, counters()->poolDiamond, notices()->dontTouchPanel,
        effects()->effectLayer})
    EXPECT_NE(obj(h), nullptr);

  // The shapes the hunt walks by child position.
  for (engine::ObjectHandle panel : {ui->winPanel, ui->deadPanel}) {
    EXPECT_FALSE(obj(panel)->activeSelf());
    // The path goes down by child index: the panel's first child, that one's first child, and its
    // first child again. The button checked below is the second child of the panel's first child.
    GameObject* counter = obj(panel)->childAt({0, 0, 0});
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getComponent<engine::Text>()->text, "+ 0");
    EXPECT_NE(obj(panel)->childAt({0, 1})->getComponent<engine::Button>(), nullptr);
  }
  GameObject* score = world.find("ScoreText");
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->getComponent<engine::Text>()->text, "Gold:  0");
  // The fill is measured by its width, so progress 0 means a sizeDelta.x of 0, not a hidden
  // object.
  GameObject* fill = world.find("ProcessPanel")->childAt({0, 0, 0});
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->getComponent<engine::RectTransform>()->sizeDelta.x, 0) << "empty at the start";
  GameObject* misses = world.find("ArrowMissPanel");
  ASSERT_EQ(misses->childCount(), 5u);
  // The holders stay in place and the mark inside each one is what is hidden, so no miss is shown
  // at the start.
  for (GameObject* holder : misses->children()) EXPECT_FALSE(holder->child(0)->activeSelf());
  GameObject* booms = world.find("BirdBoom");
  ASSERT_NE(booms, nullptr);
  ASSERT_GT(booms->childCount(), 0u);
  for (GameObject* b : booms->children()) EXPECT_FALSE(b->activeSelf()) << "every burst free";
}

// Follows the hunt from wiring to play: the handles are filled in, the intro holds shooting back,
// then the archer stands in the box and birds arrive. The waits add up, so the birds are looked
// for about four and a half seconds in.
TEST_F(BirdHuntScreen, TheHuntIsHandedItsPartsAndTheIntroStartsIt) {
  auto* hunt = birdhunt::BirdHuntController::instance;
  ASSERT_NE(hunt, nullptr);
  for (engine::ObjectHandle h :
       {hunt->box, hunt->pos, hunt->birdList, hunt->birdBoom, hunt->scoreText, hunt->timeText,
        hunt->processPanel, hunt->arrowMissPanel, hunt->winPanel, hunt->deadPanel})
    EXPECT_NE(obj(h), nullptr);
  // The hunt and the UI controller must hold the same two panels, or a result would show on one
  // panel while the other is the one being handled.
  EXPECT_EQ(hunt->winPanel, ui->winPanel);
  EXPECT_EQ(hunt->deadPanel, ui->deadPanel);
  EXPECT_EQ(obj(hunt->box), world.find("Box"));

  // A single frame lets the controllers start but leaves the intro running, so isBattle must still
  // be false.
  frame();
  EXPECT_FALSE(hunt->isBattle) << "no shooting before the intro's \"Go!\"";
  seconds(2);
  EXPECT_TRUE(hunt->isBattle);
  auto* archer = birdhunt::ArcherCharacterBirdHunt::instance;
  ASSERT_NE(archer, nullptr);
  EXPECT_EQ(archer->gameObject().parent(), world.find("Box"));
  // The test picks no hero, so the arrow is the first hero's. The name follows the pattern Arrow_
  // plus the hero id.
  EXPECT_EQ(archer->arrowTemplate, "Arrow_Archer_1");
  // Birds start to cross, under the bird list, once the hunt runs.
  seconds(2.5f);
  GameObject* birds = obj(hunt->birdList);
  ASSERT_GT(birds->childCount(), 0u);
  EXPECT_NE(birds->child(0)->getComponent<birdhunt::Bird>(), nullptr);
}

TEST_F(BirdHuntScreen, BirdTemplatesFlyFreeOfGravityAndMarkWhereCoinsAppear) {
  // Order matters in this list: index 1 is the golden bird, as the end of this test and the
  // falling test rely on.
  ASSERT_EQ(prefabs->bird.size(), 2u);
  for (const std::string& name : prefabs->bird) {
    SCOPED_TRACE(name);
    GameObject* bird = made(name);
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird->tag(), "Bird");
    // A gravity scale of 0 keeps the body from dropping out of its flight, and the trigger
    // collider below reports hits without pushing the arrow or the bird aside.
    auto* body = bird->getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->gravityScale(), 0);
    auto* area = bird->getComponent<engine::CircleCollider>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isTrigger());
    ASSERT_NE(bird->child(0), nullptr);
    EXPECT_NE(bird->child(0)->getComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_NE(bird->child(1), nullptr) << "coins and bursts appear at child 1";
    // The wings flap and the bird stays in the sky.
    const std::string first = bird->child(0)->getComponent<engine::SpriteRenderer>()->sprite;
    // The sprite name was copied before this wait because the component's own field changes as the
    // wings flap.
    seconds(0.15f);
    EXPECT_NE(bird->child(0)->getComponent<engine::SpriteRenderer>()->sprite, first);
    EXPECT_TRUE(bird->activeSelf());
  }
  EXPECT_NE(
      made(prefabs->bird[1])->child(0)->getComponent<engine::SpriteRenderer>()->sprite.find("Gold"),
      std::string::npos)
      << "the golden bird looks golden";
}

// Checks the ten heroes against the fixed naming scheme and child layout. For n = 1 the id is
// Archer_1, the model Archer_1_BirdHunt in slot 0 and the arrow Arrow_Archer_1; for n = 10 the
// model sits in slot 9.
TEST_F(BirdHuntScreen, EveryHeroHasAHuntModelAndAnArrow) {
  ASSERT_EQ(prefabs->CharacterBirdHunt.size(), 10u);
  ASSERT_EQ(prefabs->arrowBirdHunt.size(), 10u);
  for (int n = 1; n <= 10; ++n) {
    const std::string id = "Archer_" + std::to_string(n);
    SCOPED_TRACE(id);
    EXPECT_EQ(prefabs->CharacterBirdHunt[static_cast<size_t>(n - 1)], id + "_BirdHunt");
    GameObject* hero = made(id + "_BirdHunt");
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->activeSelf());
    // The model's first child holds the bow at index 0 and the preview dots at index 1. The bow's
    // own children are also checked by index, so their order is part of the layout.
    GameObject* bow = hero->childAt({0, 0});
    ASSERT_NE(bow, nullptr);
    EXPECT_EQ(bow->name(), "rotateOb");
    EXPECT_EQ(bow->child(0)->name(), "aimTarget");
    EXPECT_EQ(bow->child(1)->name(), "diemsinh_ten");
    GameObject* dots = hero->childAt({0, 1});
    ASSERT_NE(dots, nullptr);
    // One dot is needed for each step of the aim preview, and they start hidden because nothing is
    // being aimed yet.
    EXPECT_EQ(dots->childCount(), static_cast<size_t>(archery::kPathDots));
    for (GameObject* d : dots->children()) EXPECT_FALSE(d->activeSelf());

    GameObject* arrow = made("Arrow_" + id);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->tag(), "Arrow");
    auto* body = arrow->getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // The aim preview counts on impulse / 2 and ten times the world's gravity.
    EXPECT_FLOAT_EQ(body->mass(), 2);
    // Changing the mass or this scale on the template alone would part the real flight from the
    // preview. An impulse of 30 on mass 2 gives a speed of 15; on mass 1 it would give 30.
    EXPECT_FLOAT_EQ(body->gravityScale(), 10);
    EXPECT_TRUE(arrow->getComponent<engine::BoxCollider>()->isTrigger());
    // The arrow carries two boxes: a trigger on the object itself and a solid one on its child
    // BoxArrow. Swapping the flags would change which of them reports contacts and which one
    // collides.
    GameObject* solid = arrow->find("BoxArrow");
    ASSERT_NE(solid, nullptr);
    EXPECT_FALSE(solid->getComponent<engine::BoxCollider>()->isTrigger());
  }
}

// Shows the same burst twice. The second round starts from an object that hid itself, so it proves
// that activating it rewinds the flipbook and that a burst can be used again.
TEST_F(BirdHuntScreen, ABurstPlaysOnceAndHidesItselfForTheNextBird) {
  GameObject* boom = world.find("BirdBoom")->child(0);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    boom->setActive(true);
    auto* play = boom->getComponent<screens::hunt::SpriteFlipbook>();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->frame(), 0) << "each showing starts from the first frame";
    EXPECT_EQ(boom->getComponent<engine::SpriteRenderer>()->sprite, play->frames.front());
    // At 0.2 seconds the burst must be past its first frame and still visible; at 0.7 seconds in
    // total it must have hidden itself. A change to the frame count or speed has to keep the end
    // between these two times.
    seconds(0.2f);
    EXPECT_TRUE(boom->activeSelf());
    EXPECT_GT(play->frame(), 0);
    seconds(0.5f);
    EXPECT_FALSE(boom->activeSelf());
  }
}

// Shoots one golden bird twice and follows what comes of it: a falling copy, feathers and coins,
// then nothing left after three seconds.
TEST_F(BirdHuntScreen, AShotBirdTumblesDownInAPuffOfItsFeathersThatAllGo) {
  GameObject* list = world.find("BirdList");
  ASSERT_NE(list, nullptr);
  // The bird is placed under the list because its falling copy and feathers are looked for among
  // the same list's children.
  GameObject* bird = prefabs->instantiate(prefabs->bird[1], list, {0, 0, 0});
  ASSERT_NE(bird, nullptr);
  bird->getComponent<birdhunt::Bird>()->id = 1;  // as the hunt sets it
  frame();
  // The height is read before the shot, from the picture and not the bird's root, as the copy
  // takes over from the picture.
  const engine::Vec2 at = bird->child(0)->position().xy();
  // The bird is gone by the end of the test, so a handle is kept: looking it up then gives null,
  // where a plain pointer would dangle.
  const engine::ObjectHandle shot = bird->handle();
  bird->getComponent<birdhunt::Bird>()->dame();
  EXPECT_FALSE(bird->child(0)->activeSelf()) << "the tumbling copy takes the picture's place";
  // A second shot of the same bird makes no second fall.
  bird->getComponent<birdhunt::Bird>()->dame();

  GameObject* body = list->find("ShotBird");
  ASSERT_NE(body, nullptr);
  int feathers = 0, falls = 0;
  for (GameObject* o : list->children()) {
    // The comparison adds 1 for a match and 0 otherwise, so two shots that each made a body would
    // give 2.
    falls += o->name() == "ShotBird";
    if (o->name() == "Feather") {
      ++feathers;
      EXPECT_NE(o->getComponent<engine::SpriteRenderer>()->sprite.find("Feather_Gold"),
                std::string::npos);
    }
  }
  EXPECT_GT(feathers, 0);
  EXPECT_EQ(falls, 1);
  // The golden bird's gold flies up to the score as a few coins, which are put away on landing.
  GameObject* coins = world.find("ScoreCoins");
  ASSERT_NE(coins, nullptr);
  // Landed coins are switched off and not destroyed, so the active children are counted, not the
  // children.
  auto flying = [coins] {
    int n = 0;
    for (GameObject* c : coins->children()) n += c->activeSelf();
    return n;
  };
  EXPECT_GT(flying(), 1);
  const engine::ObjectHandle fallen = body->handle();
  seconds(0.5f);
  ASSERT_NE(world.get(fallen), nullptr);
  // The margin of 1 rules out mere jitter: a bird shot at height 0 must be below -1 after half a
  // second.
  EXPECT_LT(world.get(fallen)->position().y, at.y - 1) << "the body falls";
  EXPECT_NE(world.get(fallen)->transform().localRotation, 0.f) << "and turns over";
  seconds(2.5f);
  EXPECT_EQ(world.get(shot), nullptr);
  EXPECT_EQ(flying(), 0);
  // Birds of the hunt itself may be flying by now; nothing of the shot one is left.
  for (GameObject* o : list->children())
    EXPECT_TRUE(o->name() != "ShotBird" && o->name() != "Feather") << o->name() << " stays";
}

// Pausing is done in steps: the panel shows at once, and time stops after it has grown in.
// Resuming sets the time scale back to 1 at the tap, while the panel is given half a second to go
// away.
TEST_F(BirdHuntScreen, PausePanelStopsTheGameAndResumes) {
  seconds(1);
  tap(obj(ui->pauseButton));
  EXPECT_TRUE(obj(ui->pausePanel)->activeSelf());
  seconds(0.6f);
  EXPECT_EQ(world.clock().timeScale(), 0) << "stopped once the panel has grown in";
  tap(obj(ui->pausePanel)->findDeep("Resume"));
  EXPECT_EQ(world.clock().timeScale(), 1);
  seconds(0.5f);
  EXPECT_FALSE(obj(ui->pausePanel)->activeSelf());
}

// Opens each result panel directly, without playing a hunt to its end, and presses a button on it.
// The cases run one after another in the same world, so each starts on the screen the last one
// left.
TEST_F(BirdHuntScreen, ResultPanelButtonsLeadToAnotherHuntOrHome) {
  struct Case {
    const char* name;
    bool won;
    const char* button;
    std::string screen;
  };
  // The case that leads to the menu has to stay last, since the menu has no hunt whose panels a
  // further case could open.
  const Case cases[] = {
      {"ReplayAfterWin", true, "Replay", "BirdHunt"},
      {"ReplayAfterLoss", false, "Replay", "BirdHunt"},
      {"HomeAfterLoss", false, "Menu", "Menu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Besides giving the current panels, this keeps the old controller's address, which the last
    // check compares with the new instance.
    ui = ui::UIController::instance;  // each hunt has its own
    seconds(1);
    const engine::ObjectHandle panel = c.won ? ui->winPanel : ui->deadPanel;
    obj(panel)->setActive(true);
    tap(obj(panel)->findDeep(c.button));
    // The wait leaves time for the change of screen to finish before the current screen is read.
    seconds(1.5f);
    EXPECT_EQ(world.screens().current(), c.screen);
    EXPECT_NE(ui::UIController::instance, ui) << "a new screen was built";
  }
}

}  // namespace
