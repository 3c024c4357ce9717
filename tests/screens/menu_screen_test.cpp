// The Menu screen: its controllers and references, its panels opened and closed through the
// pointer, and the level map reopening where a battle left off.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "components/scroll_snap_rect.h"
#include "core/dont_destroy_onload.h"
#include "core/prefaps_list.h"
#include "core/profile.h"
#include "core/save_game.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "game/screen_flow.h"
#include "heroes/bag_controller.h"
#include "heroes/hero_controller.h"
#include "screens/screen_registry.h"
#include "tests/screens/screen_fixture.h"
#include "tests/ui/stored_setup.h"
#include "ui/counters.h"
#include "ui/menu_controller.h"
#include "ui/mission_controller.h"
#include "ui/notices.h"
#include "ui/reward_effects.h"
#include "ui/shop_controller.h"
#include "ui/turtorial.h"
#include "ui/turtorial_upgrades.h"
#include "ui/ui_controller.h"
#include "ui/ui_point.h"

namespace {

using engine::GameObject;

// Drives the menu through input and direct controller calls, then checks panels, level choice and
// the saved profile. SetUp goes through the loading screen to the menu, and waitFor copies the
// controllers' static instances into the fixture's pointers, which the tests and helpers then use.
// A test that changes screens has to call waitFor again before it uses those pointers. Saved
// values are either put in the store before the game opens, as QuitAfterThePress does, or written
// into the running save, after which the menu or its level map is loaded again.
class MenuScreen : public screentest::ScreenFixture {
 protected:
  void SetUp() override {
    pastTutorials();
    open("Menu");
    waitFor("Menu");
    seconds(1.2f);  // the level map and the daily panel have had their start
  }

  // Also serves for the battle screen, where a UIController must exist but a MenuController must
  // not, so `menu` is null there. A failed ASSERT in here leaves only this helper; the calling
  // test runs on.
  void waitFor(const std::string& screen) {
    runUntil(screen);
    menu = ui::MenuController::instance;
    ui = ui::UIController::instance;
    flow = game::ScreenFlow::instance;
    counters = ui::Counters::instance;
    notices = ui::Notices::instance;
    effects = ui::RewardEffects::instance;
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(menu != nullptr, screen == "Menu");
  }
  /// A tap on the shown object `name` under `within` (the whole screen when null).
  void tap(const std::string& name, GameObject* within = nullptr) {
    // Where several objects share a name the first one found is tapped, so a name such as
    // "CloseButton" needs `within` to pick its panel.
    GameObject* o = within ? within->findDeep(name) : world.find(name);
    if (!o)
      for (GameObject* top : world.roots())
        if ((o = top->findDeep(name))) break;
    ASSERT_NE(o, nullptr) << name;
    tapObject(o);
    // At 60 frames a second this is 18 frames, time for the press to take effect before the caller
    // checks it.
    seconds(0.3f);
  }
  // False also for a handle that no longer resolves to an object.
  bool shown(engine::ObjectHandle h) { return obj(h) && obj(h)->activeInHierarchy(); }
  components::ScrollSnapRect& pages() {
    return *obj(menu->campaignPanel)->childAt({0, 0})->getComponent<components::ScrollSnapRect>();
  }
  /// A tap at canvas point `p`, whatever lies there.
  void tapAt(engine::Vec2 p) {
    // Press and release go into separate frames because input is dispatched once a frame: the UI
    // has to see the finger down before it sees it lift.
    const engine::Vec2 at = pixels(p);
    frame([at](engine::Input& in) { in.mouseDown(at); });
    frame([at](engine::Input& in) { in.mouseUp(at); });
    seconds(0.3f);
  }
  /// A finger put down on `o`, moved `dx` canvas units in ten frames and lifted; then the
  /// list is given a second to come to rest.
  void swipe(const GameObject& o, float dx) {
    // Read once, before the first touch, so the finger's path does not follow `o` as the list
    // moves under it.
    const engine::Vec2 from = ui::canvasCentre(o);
    frame([&](engine::Input& in) { in.mouseDown(pixels(from)); });
    // With dx = -500 each step adds -50: the first move ends at from.x - 50, the tenth at from.x -
    // 500, which is also where the finger lifts.
    for (int i = 1; i <= 10; ++i) {
      const engine::Vec2 p{from.x + dx * static_cast<float>(i) / 10, from.y};
      frame([&](engine::Input& in) { in.mouseMove(pixels(p)); });
    }
    frame([&](engine::Input& in) { in.mouseUp(pixels({from.x + dx, from.y})); });
    seconds(1);
  }
  std::string pageIndicator() {
    return obj(menu->campaignPanel)
        ->findDeep("PageIndicator")
        ->child(0)
        ->getComponent<engine::Text>()
        ->text;
  }

  GameObject* carousel() {
    for (GameObject* top : world.roots())
      if (GameObject* c = top->findDeep("ModeCarousel")) return c;
    return nullptr;
  }

  // Not owned, and refreshed only by waitFor: after a screen change they still hold what the
  // earlier screen gave.
  ui::MenuController* menu = nullptr;
  ui::UIController* ui = nullptr;
  game::ScreenFlow* flow = nullptr;
  ui::Counters* counters = nullptr;
  ui::Notices* notices = nullptr;
  ui::RewardEffects* effects = nullptr;
};

// Two kinds of link are checked: handles must resolve to objects with the expected children, and
// each controller's wiring must lead to the very instance that is live now.
TEST_F(MenuScreen, HandsEveryReferenceToItsControllers) {
  for (engine::ObjectHandle h :
       {counters->goldText, counters->diamondText, counters->poolGold, counters->poolDiamond,
        notices->noticationTextPanel, notices->noticationText, notices->dontTouchPanel, flow->cover,
        flow->comingSoonPanel, menu->freeRuby, ui->settingPanel, effects->effectLayer,
        menu->campaignPanel, menu->dailyPanel})
    EXPECT_NE(obj(h), nullptr);
  core::PrefapsList* prefabs = core::PrefapsList::instance;
  ASSERT_NE(prefabs, nullptr);
  EXPECT_TRUE(prefabs->templates.has(prefabs->coinEffect));
  EXPECT_TRUE(prefabs->templates.has(prefabs->diamondEffect));
  EXPECT_GE(obj(prefabs->coinEffectPool)->childCount(), 100u);
  ASSERT_NE(carousel(), nullptr);
  EXPECT_EQ(carousel()->childAt({0, 0})->childCount(), 3u);
  EXPECT_EQ(obj(menu->campaignPanel)->childAt({0, 0, 0})->childCount(), 20u);
  EXPECT_EQ(obj(menu->dailyPanel)->child(0)->childCount(), 12u);
  EXPECT_EQ(obj(menu->freeRuby)->childAt({0, 0, 0, 1})->getComponent<engine::Text>()->text, "+5");
  EXPECT_EQ(obj(counters->goldText)->getComponent<engine::Text>()->text,
            std::to_string(core::SaveGame::instance->getKey("Coin", 0)));
  EXPECT_FALSE(shown(flow->cover)) << "the cover has lifted";

  // And each other: every piece a controller works with is handed by the builder.
  auto* heroes = heroes::HeroController::instance;
  auto* bag = heroes::BagController::instance;
  auto* shop = ui::ShopController::instance;
  auto* missions = ui::MissionController::instance;
  // From here on these locals hide the fixture's pointers of the same names; `menu`, `flow` and
  // `prefabs` below are still the ones set earlier.
  auto* counters = ui::Counters::instance;
  auto* effects = ui::RewardEffects::instance;
  auto* notices = ui::Notices::instance;
  // Must stop the test here, since the calls below dereference these controllers to reach their
  // wiring.
  ASSERT_TRUE(heroes && bag && shop && missions && counters && effects && notices);
  // Generic in both arguments, so one check serves links of different types; `what` names the
  // broken link in the failure message.
  const auto handed = [](const auto& wired, const auto* piece, const char* what) {
    EXPECT_TRUE(wired.wired()) << what;
    EXPECT_EQ(wired.find(), piece) << what;
  };
  handed(heroes->wiring.bag, bag, "heroes: bag");
  handed(bag->wiring.heroes, heroes, "bag: heroes");
  handed(shop->wiring.notices, notices, "shop: notices");
  handed(shop->wiring.counters, counters, "shop: counters");
  handed(shop->wiring.effects, effects, "shop: effects");
  handed(shop->wiring.heroes, heroes, "shop: heroes");
  handed(shop->wiring.bag, bag, "shop: bag");
  handed(shop->wiring.prefabs, prefabs, "shop: prefabs");
  handed(menu->wiring.flow, flow, "menu: flow");
  handed(menu->wiring.counters, counters, "menu: counters");
  handed(menu->wiring.effects, effects, "menu: effects");
  handed(menu->wiring.prefabs, prefabs, "menu: prefabs");
  handed(menu->wiring.bag, bag, "menu: bag");
  handed(menu->wiring.heroes, heroes, "menu: heroes");
  handed(missions->wiring.counters, counters, "missions: counters");
  handed(missions->wiring.effects, effects, "missions: effects");
  handed(missions->wiring.prefabs, prefabs, "missions: prefabs");
  handed(ui::Turtorial::instance->wiring.flow, flow, "tutorial: flow");
  handed(ui::TurtorialUpgrades::instance->wiring.menu, menu, "upgrades tutorial: menu");
  // The missions panel is not on the menu yet: its button stays hidden, as the daily one does
  // until the first-play tutorial is over; the others show.
  for (auto [name, shownNow] :
       {std::pair{"HeroButton", true}, std::pair{"BagButton", true}, std::pair{"ShopButton", true},
        std::pair{"MissionButton", false}, std::pair{"DailyButton", false}}) {
    GameObject* b = nullptr;
    // The first match is kept and later roots are skipped. An inactive button has to be found as
    // well, because two of the cases expect a hidden one.
    for (GameObject* top : world.roots())
      if (!b) b = top->findDeep(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->activeInHierarchy(), shownNow) << name;
  }
}

TEST_F(MenuScreen, PanelsOpenAndCloseThroughTaps) {
  // A player past the first-play tutorial who has had today's reward: the daily button shows
  // and the panel waits to be opened.
  testsetup::writeStored(*core::SaveGame::instance, "TutorialFinish", 1);
  // The same shape a claim leaves behind: taking the first reward on LocalDate{5, 3, 2019} stores
  // "05:03:2019_0_1".
  testsetup::writeStored(*core::SaveGame::instance, "DailySave", menu->getTime() + "_0_1");
  // Both keys were written while the menu was already up, so it is loaded again to start from
  // them, and waitFor then replaces the pointers taken from the earlier menu.
  ASSERT_TRUE(world.screens().loadNow("Menu"));
  waitFor("Menu");
  seconds(1.2f);
  struct Case {
    const char* button;
    // The panels belong to two different controllers, so each case gets both and picks its handle
    // from the right one.
    engine::ObjectHandle (*panel)(ui::UIController&, ui::MenuController&);
  };
  const Case cases[] = {
      {"SettingButton", [](ui::UIController& u, ui::MenuController&) { return u.settingPanel; }},
      {"PlayButton", [](ui::UIController&, ui::MenuController& m) { return m.campaignPanel; }},
      {"DailyButton", [](ui::UIController&, ui::MenuController& m) { return m.dailyPanel; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const engine::ObjectHandle panel = c.panel(*ui, *menu);
    EXPECT_FALSE(shown(panel));
    tap(c.button);
    EXPECT_TRUE(shown(panel));
    // All three panels close by a button of this name, so the search starts inside the panel just
    // opened.
    tap("CloseButton", obj(panel));
    EXPECT_FALSE(shown(panel));
  }
}

TEST_F(MenuScreen, LevelMapPagesTurnAndLevelsStartByTap) {
  // The stored number counts from 0: with 16, Level_17 can be played and Level_18 is locked. The
  // save changed after the menu was built, so loadLevelCampaign has to fill the map again.
  testsetup::writeStored(*core::SaveGame::instance, "LevelCampaign", 16);
  menu->loadLevelCampaign();
  tap("PlayButton");
  GameObject* map = obj(menu->campaignPanel);
  // currentPage counts from 0 and the indicator from 1, so page 1 reads "2 / 20". The map opens on
  // the page of the furthest open level.
  EXPECT_EQ(pages().currentPage(), 1);
  EXPECT_EQ(pageIndicator(), "2 / 20");
  tap("NextPage", map);
  EXPECT_EQ(pages().currentPage(), 2);
  tap("PreviousPage", map);
  tap("PreviousPage", map);
  EXPECT_EQ(pages().currentPage(), 0);
  EXPECT_FALSE(map->findDeep("PreviousPage")->activeSelf()) << "no page before the first";
  tap("NextPage", map);
  tap("Level_18", map);
  EXPECT_EQ(core::DontDestroyOnload::instance->level, 0) << "locked";
  tap("Level_17", map);
  // A button's name is one above the level it starts: Level_17 gives 16.
  EXPECT_EQ(core::DontDestroyOnload::instance->level, 16);
  waitFor("Campaign");
}

TEST_F(MenuScreen, LevelMapSwipesOnePageAndOnlyTheShownPageTakesTaps) {
  testsetup::writeStored(*core::SaveGame::instance, "LevelCampaign", 20);
  menu->loadLevelCampaign();
  tap("PlayButton");
  GameObject* map = obj(menu->campaignPanel);
  ASSERT_EQ(pages().currentPage(), 1) << "level 21 is on the second page";
  struct Step {
    const char* from;  // the level button the finger goes down on
    // In canvas units; a negative value moves the finger left and brings in the next page.
    float dx;
    int page;
    const char* indicator;
  };
  // The steps share one map and depend on their order, starting from page 1: -500 leads to page 2,
  // 500 back to 1, 900 to 0 and no further, and the last 500 finds no page before the first. Each
  // start button has to lie on the page shown at that moment.
  for (const Step& s : {Step{"Level_20", -500, 2, "3 / 20"}, Step{"Level_31", 500, 1, "2 / 20"},
                        Step{"Level_16", 900, 0, "1 / 20"}, Step{"Level_1", 500, 0, "1 / 20"}}) {
    SCOPED_TRACE(std::string(s.from) + " by " + std::to_string(s.dx));
    swipe(*map->findDeep(s.from), s.dx);
    EXPECT_EQ(pages().currentPage(), s.page) << "one page a swipe, none past the first";
    EXPECT_EQ(pageIndicator(), s.indicator);
    EXPECT_EQ(core::DontDestroyOnload::instance->level, 0) << "a swipe starts no level";
  }
  EXPECT_FALSE(map->findDeep("PreviousPage")->activeSelf());
  EXPECT_TRUE(map->findDeep("NextPage")->activeSelf());
  // Level 16 is playable but its page lies beside the window, still inside the screen.
  const engine::Vec2 hidden = ui::canvasCentre(*map->findDeep("Level_16"));
  // The window is centred on 960 and reaches 625 to each side, so its right edge is at 1585. The
  // button's centre must fall between that and the screen's edge at 1920; otherwise the tap below
  // would prove nothing about clipped pages.
  ASSERT_GT(hidden.x, 960 + 625) << "right of the window";
  ASSERT_LT(hidden.x, 1920);
  tapAt(hidden);
  // Had the hidden button taken the tap, the level would now be 15 and the cover would be down for
  // the change of screen.
  EXPECT_EQ(core::DontDestroyOnload::instance->level, 0);
  EXPECT_FALSE(shown(flow->cover));
  // The same map still answers on its shown page, so the tap before was refused for its place and
  // not because the map had stopped listening.
  tap("Level_5", map);
  EXPECT_EQ(core::DontDestroyOnload::instance->level, 4);
  waitFor("Campaign");
}

TEST_F(MenuScreen, SwipingTheCarouselToBirdHuntAndPlayingLeavesForIt) {
  // The hunt gets a build function that creates nothing, as only the departure from the menu
  // matters here.
  world.screens().add("BirdHunt", [](engine::ScreenBuild&) {});
  GameObject* entries = carousel()->childAt({0, 0});
  // A drag to the right from the second entry brings the first one, the bird hunt, to the
  // carousel's centre.
  swipe(*entries->child(1), 450);
  EXPECT_NEAR(ui::canvasCentre(*entries->child(0)).x, ui::canvasCentre(*carousel()).x, 0.5f);
  tap("PlayButton");
  // The same button opens the level map when the carousel has not been moved, so the entry in the
  // centre decides what it does.
  EXPECT_FALSE(shown(menu->campaignPanel));
  EXPECT_FALSE(shown(flow->comingSoonPanel));
  EXPECT_TRUE(shown(flow->cover)) << "the screen change has begun";
  // Gives up after 240 frames, four seconds of game time; the check that follows tells an arrival
  // from a timeout.
  for (int i = 0; i < 240 && world.screens().current() != "BirdHunt"; ++i) frame();
  EXPECT_EQ(world.screens().current(), "BirdHunt");
}

TEST_F(MenuScreen, BackFromBattleOpensTheMapOnThatBattlesPage) {
  testsetup::writeStored(*core::SaveGame::instance, "LevelCampaign", 60);
  // Level 47 is the button Level_48, on the fourth page, hence page 3 below. The 60 stored above
  // puts the furthest open level beyond it, so the page can't be taken from the player's progress.
  core::DontDestroyOnload::instance->level = 47;
  ASSERT_TRUE(world.screens().load("Campaign"));
  waitFor("Campaign");
  seconds(0.5f);
  // `ui` is the battle screen's controller by now, because waitFor refreshed it; this call takes
  // the game back to the menu.
  ui->reset(0);
  waitFor("Menu");
  EXPECT_FALSE(shown(menu->campaignPanel)) << "it opens once the map is filled";
  seconds(0.6f);
  EXPECT_TRUE(shown(menu->campaignPanel));
  EXPECT_EQ(pages().currentPage(), 3);
  EXPECT_FALSE(core::DontDestroyOnload::instance->openLevelMap) << "only once";
}

// Counts the fly-to pieces that report landing on the menu's controllers object.
class Landings : public engine::Component {
 public:
  Landings() {
    // The argument is ignored: each call counts as one landed piece.
    addOperation("setActiveDiamond", [this](const engine::Value&) { ++diamonds; });
  }
  int diamonds = 0;
};

TEST_F(MenuScreen, FreeDiamondsAreSavedAtTheRewardAndLandWhereTheShopShowsThem) {
  // Has to be in place before the reward is given, or pieces landing early would go uncounted.
  auto& landings = menu->gameObject().addComponent<Landings>();
  const int before = core::SaveGame::instance->profile().diamond;
  menu->onFreeRubyRewarded();
  EXPECT_TRUE(shown(menu->freeRuby));
  EXPECT_EQ(store->getInt("Diamond"), before + 5);
  // The store already holds the five new diamonds while the counter still shows the old number;
  // the text catches up as the pieces land.
  EXPECT_EQ(obj(counters->diamondText)->getComponent<engine::Text>()->text, std::to_string(before));
  seconds(5);
  EXPECT_GT(landings.diamonds, 0);
  EXPECT_EQ(obj(counters->diamondText)->getComponent<engine::Text>()->text,
            std::to_string(before + 5));
  // Landing changes only what is shown. If the pieces added to the save as well, the total would
  // now exceed before + 5.
  EXPECT_EQ(store->getInt("Diamond"), before + 5);
}

// A player who quits a second after the press, with the reward still in the air: the save
// already holds all of it, or, for a press that is refused, nothing of it.
struct QuitCase {
  const char* name;
  std::vector<std::pair<const char*, int64_t>> stored;  // written before the game starts
  // Gets only the MenuController, which exists once SetUp is done; the shop cases reach their
  // controller through its static instance.
  std::function<void(ui::MenuController&)> press;
  int gold, diamonds, stars;  // the change the save must hold
  const char* daily;          // the daily record after, or null when unchanged
  bool chestPrize;            // a prize of chest 1 on top: 9000 gold, or one or two gems
};

class QuitAfterThePress : public MenuScreen, public testing::WithParamInterface<QuitCase> {
 protected:
  void SetUp() override {
    // Fixed before the menu is built, so that the daily record a claim writes is known text
    // whatever day the test runs.
    ui::MenuController::setDateReader([] { return ui::MenuController::LocalDate{5, 3, 2019}; });
    // Goes straight into the store before the base SetUp opens the game, which then finds the
    // values as an earlier session's save.
    for (const auto& [key, value] : GetParam().stored) store->setInt(key, value);
    MenuScreen::SetUp();
  }
  void TearDown() override {
    // The reader is static and would otherwise carry the fixed date into later tests.
    ui::MenuController::setDateReader(nullptr);
    MenuScreen::TearDown();
  }
};

// A free function because the press lambdas below are not fixture members and cannot use its
// helpers. Returns the first match, or null.
GameObject* named(engine::World& w, const std::string& name) {
  for (GameObject* top : w.roots())
    if (GameObject* o = top->findDeep(name)) return o;
  return nullptr;
}

// Calls the shop's operation with the button's handle in place of a tap, so the shop panel need
// not be open. `op` is a member pointer, which lets saleOffBuy and chestBuy share the lookup and
// its checks.
void pressShop(ui::MenuController& m, void (ui::ShopController::*op)(engine::ObjectHandle),
               const char* button) {
  ASSERT_NE(ui::ShopController::instance, nullptr);
  GameObject* b = named(m.world(), button);
  ASSERT_NE(b, nullptr) << button;
  (ui::ShopController::instance->*op)(b->handle());
}

// Sums amounts, not entries, so a prize of two gems of one kind counts as 2.
int64_t bagTotal(const core::Profile& p) {
  int64_t total = 0;
  for (const core::GemData& g : p.gemBag) total += g.amount;
  return total;
}

TEST_P(QuitAfterThePress, TheSaveHoldsTheWholeRewardOrNothing) {
  const QuitCase& c = GetParam();
  // Read after SetUp, so it includes the case's stored values and the differences below come from
  // the press alone.
  const core::Profile before = core::readProfile(*store);
  c.press(*menu);
  seconds(1);
  world.clear();  // the game is gone before a single piece has landed
  const core::Profile after = core::readProfile(*store);
  int gold = after.coin - before.coin;
  const int64_t gems = bagTotal(after) - bagTotal(before);
  if (c.chestPrize) {
    // Chest 1 costs 10000 gold, so the change is -1000 with the gold prize, or -10000 with one or
    // two gems. Both prizes together, or neither, fail.
    EXPECT_TRUE((gold == c.gold + 9000 && gems == 0) ||
                (gold == c.gold && (gems == 1 || gems == 2)))
        << "gold " << gold << ", gems " << gems;
  } else {
    EXPECT_EQ(gold, c.gold);
    EXPECT_EQ(gems, 0);
  }
  EXPECT_EQ(after.diamond - before.diamond, c.diamonds);
  EXPECT_EQ(after.starEarn - before.starEarn, c.stars);
  // A null `daily` asks for the record to be just as it was before the press.
  EXPECT_EQ(after.daily.text(), c.daily ? c.daily : before.daily.text());
}

// Accepted and refused cases are paired around the price: 20 and 19 diamonds, 10000 and 9999
// coins, 13 and 11 stars. An exchange takes 12 stars for 10 diamonds, so 13 leave one over.
INSTANTIATE_TEST_SUITE_P(
    Rewards, QuitAfterThePress,
    testing::Values(
        QuitCase{"offer",
                 {{"Diamond", 20}},
                 [](ui::MenuController& m) {
                   // The stored 20 diamonds are exactly the price, so the purchase goes through
                   // and leaves none.
                   pressShop(m, &ui::ShopController::saleOffBuy, "BuyRubySale_1");
                 },
                 20000,
                 -20,
                 0,
                 nullptr,
                 false},
        QuitCase{"offerRefused",
                 {{"Diamond", 19}},
                 [](ui::MenuController& m) {
                   pressShop(m, &ui::ShopController::saleOffBuy, "BuyRubySale_1");
                 },
                 0,
                 0,
                 0,
                 nullptr,
                 false},
        QuitCase{
            "chest",
            {{"Coin", 10000}},
            [](ui::MenuController& m) { pressShop(m, &ui::ShopController::chestBuy, "Chest_1"); },
            -10000,
            0,
            0,
            nullptr,
            true},
        QuitCase{
            "chestRefused",
            {{"Coin", 9999}},
            [](ui::MenuController& m) { pressShop(m, &ui::ShopController::chestBuy, "Chest_1"); },
            0,
            0,
            0,
            nullptr,
            false},
        QuitCase{"dailyReward",
                 {},
                 [](ui::MenuController& m) {
                   // The panel's first cell, the one a player with no daily record may claim.
                   m.getDaily(m.world().get(m.dailyPanel)->child(0)->child(0)->handle());
                 },
                 1000,
                 0,
                 0,
                 "05:03:2019_0_1",
                 false},
        QuitCase{"dailyRewardOfAnotherDay",
                 {},
                 [](ui::MenuController& m) {
                   // The second cell is not due yet, so neither gold nor the daily record may
                   // change.
                   m.getDaily(m.world().get(m.dailyPanel)->child(0)->child(1)->handle());
                 },
                 0,
                 0,
                 0,
                 nullptr,
                 false},
        QuitCase{"starExchange",
                 {{"StarEarn", 13}},
                 [](ui::MenuController& m) { m.earnStarCampaign(); },
                 0,
                 10,
                 -12,
                 nullptr,
                 false},
        QuitCase{"starExchangeShort",
                 {{"StarEarn", 11}},
                 [](ui::MenuController& m) { m.earnStarCampaign(); },
                 0,
                 0,
                 0,
                 nullptr,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
