// The menu controller on the menu's own panel trees: the daily cycle over simulated days,
// daily chests, the level map and its locks, the star exchange, the mode carousel, and
// damaged stored values.
#include "ui/menu_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "components/scroll_snap_rect.h"
#include "components/scrolling_horizontal_ui.h"
#include "core/daily_record.h"
#include "core/dont_destroy_onload.h"
#include "core/mode.h"
#include "core/static_var.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "heroes/hero_controller.h"
#include "screens/menu/menu_parts.h"
#include "tests/ui/stored_setup.h"
#include "tests/ui/ui_fixture.h"
#include "ui/ui_point.h"

namespace uitest {
namespace {

using Date = ui::MenuController::LocalDate;

// Stands in for the shop's completions: each landing piece's share, committed at the press,
// shows on its counter.
class Landing : public engine::Component {
 public:
  // Both operations share one handler, whose argument is the handle of the piece that has arrived.
  // The share is landed before the piece is switched off, so the counter is updated while the
  // piece is still active.
  Landing() {
    for (const char* op : {"setActiveCoin", "setActiveDiamond"}) {
      addOperation(op, [this](const engine::Value& v) {
        GameObject* piece = world().get(std::get<engine::ObjectHandle>(v));
        piece->getComponent<ui::ObjectPoolMoveToPos>()->landShare();
        piece->setActive(false);
      });
    }
  }
};

// Builds the menu's panels on the shared canvas, wires their handles into the controller and runs
// the start-up calls, so a test begins with a finished tutorial, an unlifted daily panel and 5
// March 2019 as today. Tests then call the controller directly or go through the pointer helpers.
class MenuFixture : public UiScreen {
 protected:
  MenuFixture() {
    world.create("State").addComponent<core::DontDestroyOnload>();
    world.create("Mode").addComponent<core::Mode>();
    world.create("Heroes").addComponent<heroes::HeroController>();
    prefabs->coinEffect = "CoinBurst";
    prefabs->diamondEffect = "DiamondBurst";
    // The pointer helpers feed canvas centres straight in as pointer positions, which relies on
    // the screen size set here.
    world.input().setScreenSize({1920, 1080});
    GameObject& controllers = world.create("MenuController");
    menu = &controllers.addComponent<ui::MenuController>();
    controllers.addComponent<Landing>();
    engine::ScreenBuild build(world, *canvas);
    screens::MenuBuild m{build, world, *canvas, *ui, controllers, {}, {}, {}, {}};
    // The builders fill `parts`, so the handles copied into the flow, the notices and the
    // controller further down can be taken only once they have run.
    screens::menu::buildModeCarousel(m, parts);
    screens::menu::buildLevelMap(m, parts);
    screens::menu::buildDailyPanel(m, parts);
    screens::menu::buildMenuOverlays(m, parts);
    flow->comingSoonPanel = parts.commingSoonPanel;
    // The menu's own covers, lifted as a started screen would have lifted them.
    flow->cover = parts.blackBG;
    notices->dontTouchPanel = parts.dontTouchPanel;
    hide(parts.blackBG);
    hide(parts.dontTouchPanel);
    menu->campaignPanel = parts.campaignPanel;
    menu->dailyPanel = parts.dailyPanel;
    menu->freeRuby = parts.freeRuby;
    // The reader looks at `today` on each call, so a test changes the day by assigning that
    // member. It is static and holds `this`, which is why the destructor has to take it out again.
    ui::MenuController::setDateReader([this] { return today; });
    // Stored before the first frame, so that what runs at start already finds the tutorial
    // finished.
    testsetup::writeStored(save(), "TutorialFinish", 1);
    frame();
    // The screen-start calls have run; each test drives the controller itself.
    seconds(1.1f);
    // Starts hidden so that a test which finds the panel open knows its own call opened it.
    hide(parts.dailyPanel);
  }
  // Without this the static reader would outlive the fixture and read `today` from a destroyed
  // object.
  ~MenuFixture() override { ui::MenuController::setDateReader(nullptr); }

  // A handle that resolves to no object is passed over, so a panel that was not built is no error
  // here.
  void hide(engine::ObjectHandle h) {
    if (GameObject* o = world.get(h)) o->setActive(false);
  }
  // The placeholder matches no record a test expects, so a missing key shows up as a readable
  // mismatch.
  std::string daily() { return save().getKey("DailySave").value_or("<absent>"); }
  GameObject* card() { return world.get(parts.dailyPanel)->child(0); }
  // Index 0 is day 1. The card's children 0 to 6 are the day tiles; further on come the notices
  // the tests read: 8 for gold, 9 for diamonds, 10 the chest display and 11 for gems.
  GameObject* day(int i) { return card()->child(static_cast<size_t>(i)); }
  // Takes the number on the button, counted from 1, while the saved progress and the started level
  // count from 0. There are buttons up to 300, and a number beyond that must not be dereferenced.
  GameObject* level(int number) {
    return world.get(parts.campaignPanel)->findDeep("Level_" + std::to_string(number));
  }
  // Three objects have to agree, two shown and one hidden, so a button left half switched does not
  // pass as unlocked.
  bool unlocked(int number) {
    GameObject* b = level(number);
    return b->childAt({0, 0})->activeSelf() && b->child(1)->activeSelf() &&
           !b->childAt({0, 2})->activeSelf();
  }
  // The stars are children 3 to 5 of the button's second child; each active one adds 1, giving 0
  // to 3.
  int starsShown(int number) {
    int n = 0;
    for (size_t k = 3; k < 6; ++k) n += level(number)->child(1)->child(k)->activeSelf();
    return n;
  }
  components::ScrollSnapRect& pages() {
    return *world.get(parts.campaignPanel)
                ->childAt({0, 0})
                ->getComponent<components::ScrollSnapRect>();
  }
  std::string starCounter() {
    return world.get(parts.campaignPanel)->childAt({0, 2, 0})->getComponent<engine::Text>()->text;
  }
  int coins() { return save().getKey("Coin", 0); }
  int diamonds() { return save().getKey("Diamond", 0); }
  // Sums the amounts in the stored bag, or in `bag` when a copy taken earlier is passed, so that a
  // gain can be measured as the difference of two calls. An empty `only` counts every type. With
  // no copy given, the key has to exist, since the stored value is dereferenced.
  int gemsInBag(const std::string& only = {}, const std::string& bag = {}) {
    int total = 0;
    for (const auto& g : nlohmann::json::parse(bag.empty() ? *save().getKey("GemBag") : bag))
      if (only.empty() || g.value("type", "") == only) total += g.value("amount", 0);
    return total;
  }
  GameObject* carousel() { return world.get(parts.center); }
  GameObject* entry(size_t i) { return carousel()->childAt({0, 0, i}); }
  /// Entry `i`'s distance from the carousel's centre along x, canvas units.
  float entryX(size_t i) { return ui::canvasCentre(*entry(i)).x - ui::canvasCentre(*carousel()).x; }
  /// Puts the entries' holder (what the list slides) `x` from where the campaign is centred.
  void slideEntries(float x) {
    carousel()->childAt({0, 0})->getComponent<engine::RectTransform>()->anchoredPosition.x = x;
  }

  // Frames as the game runs them: the pointer reaches the UI before the world steps.
  void pointerFrame(const std::function<void(engine::Input&)>& feed) {
    world.input().beginFrame();
    feed(world.input());
    engine::dispatchUiInput(world);
    world.step(kFrame);
    world.endFrame();
  }
  engine::Vec2 at(const GameObject& o) { return ui::canvasCentre(o); }
  // Press and release fall in two separate frames at the same point, so a tap costs two frames,
  // during which a gliding list moves on. A failed lookup leaves this helper but not the test that
  // called it.
  void tap(const std::string& name) {
    GameObject* o = world.find(name);
    if (!o) o = canvas->findDeep(name);
    ASSERT_NE(o, nullptr) << name;
    const engine::Vec2 p = at(*o);
    pointerFrame([p](engine::Input& in) { in.mouseDown(p); });
    pointerFrame([p](engine::Input& in) { in.mouseUp(p); });
  }
  /// Presses at `from`, moves `dx` in `frames` even steps and lets go; the list is left to
  /// glide and snap on its own.
  void swipe(engine::Vec2 from, float dx, int frames) {
    // The whole gesture takes `frames` + 2 frames: press, moves, release. With 420 units in 20
    // frames the finger goes 21 units a frame, and the last move already reaches the end point, so
    // the release adds no travel.
    pointerFrame([from](engine::Input& in) { in.mouseDown(from); });
    for (int i = 1; i <= frames; ++i) {
      const engine::Vec2 p{from.x + dx * static_cast<float>(i) / static_cast<float>(frames),
                           from.y};
      pointerFrame([p](engine::Input& in) { in.mouseMove(p); });
    }
    const engine::Vec2 end{from.x + dx, from.y};
    pointerFrame([end](engine::Input& in) { in.mouseUp(end); });
  }

  // Day, month, year. An empty value plays a clock that cannot be read.
  std::optional<Date> today = Date{5, 3, 2019};
  screens::menu::MenuParts parts;
  // Not owned: the component lives on the MenuController object in the world.
  ui::MenuController* menu = nullptr;
};

// The steps form one story, each starting from the record the previous one left, so their order
// matters. A record reads date_index_claimed: "06:03:2019_1_0" is day 2, dated 6 March and not yet
// claimed, and a 0 in the date's place means no date so far.
TEST_F(MenuFixture, DailyCycleOverSeveralDays) {
  struct Step {
    const char* what;
    std::optional<Date> date;
    bool claim;  // tap today's tile, else just open the menu
    const char* record;
    bool panelOpens;  // shown after the step (a claim is made on the open panel)
    int goldGained, diamondsGained;
  };
  // The index moves on only from a claimed day to a later date: "05:03:2019_0_1" seen on 6 March
  // becomes "06:03:2019_1_0". Left unclaimed until 9 March, that record stays as it is, and the
  // claim then stamps it with the 9th, so days away cost no place in the cycle.
  const Step steps[] = {
      {"first visit: day 1 waits", Date{5, 3, 2019}, false, "0_0_0", true, 0, 0},
      {"claim day 1", Date{5, 3, 2019}, true, "05:03:2019_0_1", true, 1000, 0},
      {"same day again", Date{5, 3, 2019}, false, "05:03:2019_0_1", false, 0, 0},
      {"next day: day 2", Date{6, 3, 2019}, false, "06:03:2019_1_0", true, 0, 0},
      {"unclaimed days later", Date{9, 3, 2019}, false, "06:03:2019_1_0", true, 0, 0},
      {"claim day 2", Date{9, 3, 2019}, true, "09:03:2019_1_1", true, 0, 20},
      {"clock cannot be read", std::nullopt, false, "09:03:2019_1_1", false, 0, 0},
      // The clock moved back before the claimed day: no new day until the real one passes it.
      {"an earlier date is no new day", Date{1, 1, 2019}, false, "09:03:2019_1_1", false, 0, 0},
      {"nor is a tap then", Date{1, 1, 2019}, true, "09:03:2019_1_1", false, 0, 0},
      {"the day after the claim", Date{10, 3, 2019}, false, "10:03:2019_2_0", true, 0, 0},
      {"claim day 3", Date{10, 3, 2019}, true, "10:03:2019_2_1", true, 5000, 0},
      // Forward to a new day, then back to the claimed one: the waiting reward is not due.
      {"a later day waits", Date{11, 3, 2019}, false, "11:03:2019_3_0", true, 0, 0},
      {"back a day, nothing to claim", Date{10, 3, 2019}, true, "11:03:2019_3_0", false, 0, 0},
      {"on the day itself it pays", Date{11, 3, 2019}, true, "11:03:2019_3_1", true, 0, 20},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    today = s.date;
    // The panel may still be open from the step before; hidden first, its state afterwards tells
    // what this step did.
    hide(parts.dailyPanel);
    const int gold = coins(), gems = diamonds();
    menu->loadDaily();
    if (s.claim) {
      // The tile is picked from the record and not from the table, so a tap made on an earlier
      // date hits the current tile and is still refused.
      const int current = core::readDailyRecord(daily())->index;
      menu->getDaily(day(current)->handle());
      // Long enough for a payment made late, or made twice, to show up in the sums below.
      seconds(5);
    }
    EXPECT_EQ(daily(), s.record);
    EXPECT_EQ(world.get(parts.dailyPanel)->activeSelf(), s.panelOpens);
    EXPECT_EQ(coins() - gold, s.goldGained);
    EXPECT_EQ(diamonds() - gems, s.diamondsGained);
    const auto record = core::readDailyRecord(daily());
    for (int d = 0; d < 7; ++d) {
      const bool isToday = d == record->index;
      // Marked to claim only when it is due, as the panel opens by itself only then.
      EXPECT_EQ(day(d)->child(0)->activeSelf(), isToday && !record->claimed && s.panelOpens)
          << "day " << d;
      // Child 2 is the mark of a claimed day. With "10:03:2019_2_1" it is on for tiles 0, 1 and 2;
      // with "10:03:2019_2_0" only for 0 and 1.
      EXPECT_EQ(day(d)->child(2)->activeSelf(), d < record->index || (isToday && record->claimed))
          << "day " << d;
    }
  }
}

// Index 6 is the seventh and last tile, so the next day wraps to 0 instead of going to 7, and the
// marks of the finished week are cleared.
TEST_F(MenuFixture, AfterDaySevenTheCycleStartsAgain) {
  testsetup::writeStored(save(), "DailySave", "05:03:2019_6_1");
  today = Date{6, 3, 2019};
  menu->loadDaily();
  EXPECT_EQ(daily(), "06:03:2019_0_0");
  EXPECT_TRUE(day(0)->child(0)->activeSelf());
  EXPECT_FALSE(day(6)->child(2)->activeSelf());
}

// Today equals the record's date, so the index alone decides: tile 1 is due, while tiles 0 and 3
// must leave the record untouched.
TEST_F(MenuFixture, OnlyTodaysUnclaimedTilePaysAndOnlyOnce) {
  testsetup::writeStored(save(), "DailySave", "05:03:2019_1_0");
  menu->loadDaily();
  const int gems = diamonds();
  menu->getDaily(day(0)->handle());  // an earlier day
  menu->getDaily(day(3)->handle());  // a later day
  EXPECT_EQ(daily(), "05:03:2019_1_0");
  menu->getDaily(day(1)->handle());
  menu->getDaily(day(1)->handle());  // again while the first claim's diamonds fly
  EXPECT_EQ(daily(), "05:03:2019_1_1");
  EXPECT_EQ(diamonds() - gems, 20) << "claim and reward are one commit";
  // No frame has run since the claim, so the counter still shows the old total although the save
  // holds the new one. It catches up as the pieces land, and the landing must not add to the save
  // again.
  EXPECT_EQ(text(counters->diamondText), std::to_string(gems));
  seconds(5);
  EXPECT_EQ(text(counters->diamondText), std::to_string(gems + 20));
  EXPECT_EQ(diamonds() - gems, 20);
  EXPECT_EQ(card()->childAt({9, 0, 0, 1})->getComponent<engine::Text>()->text, "+20");
}

// A claim with no readable date stores 0 in the date's place. Any real date then counts as later,
// so even 5 March, the date the record had before, brings day 2.
TEST_F(MenuFixture, ClaimWithoutADateCountsAsADayGoneBy) {
  testsetup::writeStored(save(), "DailySave", "05:03:2019_0_0");
  today = std::nullopt;
  menu->loadDaily();
  EXPECT_EQ(menu->dateString, "");
  menu->getDaily(day(0)->handle());
  EXPECT_EQ(daily(), "0_0_1");
  today = Date{5, 3, 2019};
  menu->loadDaily();
  EXPECT_EQ(daily(), "05:03:2019_1_0");
}

// Indices 4 and 6 are days 5 and 7. A chest may pay gold or gems, so the test accepts either and
// checks the matching notice; six rounds give both branches a chance to run without demanding it.
TEST_F(MenuFixture, ChestDaysPayOnePrizeOfTheirChest) {
  struct Case {
    int dayIndex;
    int look;  // chest display child shown
  };
  for (const Case& c : {Case{4, 1}, Case{6, 2}}) {
    for (int round = 0; round < 6; ++round) {
      SCOPED_TRACE("day " + std::to_string(c.dayIndex + 1) + " round " + std::to_string(round));
      testsetup::writeStored(save(), "DailySave",
                             "05:03:2019_" + std::to_string(c.dayIndex) + "_0");
      menu->loadDaily();
      const int gold = coins(), gems = gemsInBag();
      // A copy of the bag, because the gem type is known only after the claim, when the notice
      // names it.
      const std::string bagBefore = *save().getKey("GemBag");
      menu->getDaily(day(c.dayIndex)->handle());
      GameObject* display = card()->child(10);
      EXPECT_TRUE(display->activeSelf());
      for (size_t look = 1; look <= 4; ++look)
        EXPECT_EQ(display->child(look)->activeSelf(), static_cast<int>(look) == c.look);
      seconds(5);
      const bool paidGold = coins() > gold, paidGems = gemsInBag() > gems;
      // Two flags that differ mean exactly one is set, so paying both kinds fails just as paying
      // none does.
      EXPECT_NE(paidGold, paidGems) << "exactly one prize";
      if (paidGems) {
        const std::string count =
            card()->childAt({11, 0, 1, 0, 0})->getComponent<engine::Text>()->text;
        EXPECT_EQ(count, "x" + std::to_string(gemsInBag() - gems));
        const std::string sprite =
            card()->childAt({11, 0, 1, 0})->getComponent<engine::Image>()->sprite;
        const std::string prefix = "Sprites\\Gem\\";
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix. It has to stop the test, since cutting the prefix off a shorter string would
        // throw.
        ASSERT_EQ(sprite.rfind(prefix, 0), 0u) << sprite;
        const std::string shownGem = sprite.substr(prefix.size());
        // The rest of the sprite path is the gem's type in the bag. If that type grew by as much
        // as the whole bag did, the picture shown is the gem that was paid.
        EXPECT_EQ(gemsInBag(shownGem) - gemsInBag(shownGem, bagBefore), gemsInBag() - gems)
            << sprite << ": the notice shows the gem given";
      } else {
        EXPECT_EQ(card()->childAt({8, 0, 0, 1})->getComponent<engine::Text>()->text,
                  "+" + std::to_string(coins() - gold));
      }
    }
  }
}

// The bag lists three levels for one element after another, so entry 7 is element 7 / 3 = 2 at
// level 7 % 3 + 1 = 2. Prizes 3 and 4 both give level 3, and the second argument of setChest is
// the amount.
TEST_F(MenuFixture, GemPrizesGoToTheBagByLevel) {
  struct Case {
    int k, level;
  };
  for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 3}}) {
    SCOPED_TRACE("prize " + std::to_string(c.k));
    const auto before = nlohmann::json::parse(*save().getKey("GemBag"));
    menu->setChest(c.k, 2);
    const auto after = nlohmann::json::parse(*save().getKey("GemBag"));
    int changed = -1;
    // Compares by position, which relies on the prize leaving the order of the entries alone. -1
    // remains when nothing changed, and the check after the loop stops before it is used as an
    // index.
    for (size_t i = 0; i < after.size(); ++i)
      if (after[i].value("amount", 0) != before[i].value("amount", 0))
        changed = static_cast<int>(i);
    ASSERT_GE(changed, 0);
    EXPECT_EQ(after[static_cast<size_t>(changed)].value("amount", 0) -
                  before[static_cast<size_t>(changed)].value("amount", 0),
              2);
    EXPECT_EQ(changed % 3 + 1, c.level);
    EXPECT_GT(core::StaticVar::skillPercent[static_cast<size_t>(changed / 3)], 0)
        << "only elements with a weight";
    EXPECT_FALSE(card()->child(11)->activeSelf());
    seconds(1.1f);
    EXPECT_TRUE(card()->child(11)->activeSelf()) << "the gem notice shows a second later";
    // The next prize expects the notice to be hidden at first, so it is put away again.
    hide(card()->child(11)->handle());
  }
}

// The samples break different parts of the record: no fields at all, an index past 6, a claimed
// flag other than 0 or 1, letters for numbers, a date without leading zeros, and a field too many.
TEST_F(MenuFixture, DamagedDailyRecordStartsAgainAtDayOneAndPaysItOnce) {
  for (const char* bad : {"garbage", "05:03:2019_9_0", "05:03:2019_1_2", "a_b_c", "5:3:2019_1_0",
                          "05:03:2019_1_0_1"}) {
    SCOPED_TRACE(bad);
    today = Date{5, 3, 2019};
    testing::internal::CaptureStderr();
    // The log is captured around the write because the record is read and rejected there; the
    // menu's own call below must then add nothing.
    testsetup::writeStored(save(), "DailySave", bad);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "read once, logged once: " << err;
    hide(parts.dailyPanel);
    const int gold = coins(), gems = diamonds();
    testing::internal::CaptureStderr();
    menu->loadDaily();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the menu reads the profile";
    EXPECT_TRUE(world.get(parts.dailyPanel)->activeSelf()) << "day 1 waits";
    // The sixth day after the one due: a damaged record must not open the later tiles.
    menu->getDaily(day(6)->handle());
    EXPECT_EQ(coins(), gold) << "only day 1 pays";
    menu->getDaily(day(0)->handle());
    menu->getDaily(day(0)->handle());
    EXPECT_EQ(daily(), "05:03:2019_0_1");
    EXPECT_EQ(coins() - gold, 1000) << "paid once";
    EXPECT_EQ(diamonds(), gems);
    // Asks the store itself and not the save on top of it, so the repaired record is known to have
    // been written through.
    EXPECT_EQ(store->getText("DailySave"), "05:03:2019_0_1") << "the claim replaced the damage";
    today = Date{6, 3, 2019};
    menu->loadDaily();
    EXPECT_EQ(daily(), "06:03:2019_1_0");
  }
}

// The result is two digits, two digits and four digits, ten characters with the colons, so year 1
// is padded to 0001. A clock that gives no reading is passed over silently, while an impossible
// date gives the same empty text but is logged.
TEST_F(MenuFixture, GetTimeFormatsTheClockOrGivesNothing) {
  struct Case {
    std::optional<Date> reading;
    const char* expected;
    bool logged;
  };
  const Case cases[] = {
      {Date{5, 3, 2019}, "05:03:2019", false},
      {Date{31, 12, 9999}, "31:12:9999", false},
      {Date{1, 1, 1}, "01:01:0001", false},
      {std::nullopt, "", false},
      {Date{0, 3, 2019}, "", true},
      {Date{5, 13, 2019}, "", true},
      {Date{32, 1, 2019}, "", true},
      {Date{5, 3, -4}, "", true},
  };
  for (const Case& c : cases) {
    today = c.reading;
    testing::internal::CaptureStderr();
    EXPECT_EQ(menu->getTime(), c.expected);
    EXPECT_EQ(!testing::internal::GetCapturedStderr().empty(), c.logged) << c.expected;
  }
  // With the reader removed the real date comes back, which differs from run to run, so just its
  // length can be checked.
  ui::MenuController::setDateReader(nullptr);
  EXPECT_EQ(menu->getTime().size(), 10u) << "the device clock reads";
}

TEST_F(MenuFixture, LevelMapOpensOnTheHighestUnlockedLevelsPage) {
  struct Case {
    int stored;  // "LevelCampaign"
    int page, lastPlayable;
  };
  // The stored value counts from 0, so the highest playable level is one more, held between 1 and
  // 300. With 15 levels a page, 14 gives level 15 on page 0 and 15 gives level 16 on page 1; -5
  // falls back to level 1 and 100000 to level 300 on page 19.
  const Case cases[] = {{16, 1, 17}, {0, 0, 1},      {14, 0, 15},      {15, 1, 16},
                        {-5, 0, 1},  {299, 19, 300}, {100000, 19, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE("LevelCampaign " + std::to_string(c.stored));
    testsetup::writeStored(save(), "LevelCampaign", c.stored);
    hide(parts.campaignPanel);
    menu->loadLevelCampaign();
    tap("PlayButton");
    EXPECT_TRUE(world.get(parts.campaignPanel)->activeSelf());
    EXPECT_EQ(pages().currentPage(), c.page);
    GameObject* list = world.get(parts.campaignPanel)->childAt({0, 0});
    // The page index alone would not show that the list has moved, so the centre of the page is
    // compared with that of its window.
    EXPECT_NEAR(ui::canvasCentre(*list->childAt({0, static_cast<size_t>(c.page)})).x,
                ui::canvasCentre(*list).x, 0.5f)
        << "the page sits in the list's window";
    GameObject* map = world.get(parts.campaignPanel);
    EXPECT_EQ(map->findDeep("PageIndicator")->child(0)->getComponent<engine::Text>()->text,
              std::to_string(c.page + 1) + " / 20");
    EXPECT_EQ(map->findDeep("PreviousPage")->activeSelf(), c.page > 0);
    EXPECT_EQ(map->findDeep("NextPage")->activeSelf(), c.page < 19);
    EXPECT_TRUE(unlocked(c.lastPlayable));
    EXPECT_TRUE(unlocked(1));
    // Level 300 is the last button, so there is no next one to look up.
    if (c.lastPlayable < 300) {
      EXPECT_FALSE(unlocked(c.lastPlayable + 1));
    }
    EXPECT_EQ(level(c.lastPlayable)->childAt({0, 0})->getComponent<engine::Image>()->sprite,
              "Sprites\\UI\\LevelButtonCurrent");
  }
}

TEST_F(MenuFixture, OnlyUnlockedLevelsStart) {
  testsetup::writeStored(save(), "LevelCampaign", 16);
  menu->loadLevelCampaign();
  // A value neither tap would set, so a refused level can be told from a started one.
  core::DontDestroyOnload::instance->level = 3;
  menu->loadLevel(level(18)->handle());
  EXPECT_EQ(core::DontDestroyOnload::instance->level, 3) << "level 18 is locked";
  EXPECT_FALSE(world.get(flow->cover)->activeSelf());
  menu->loadLevel(level(17)->handle());
  // The started level counts from 0: button 17 sets 16, the same number as the stored progress.
  EXPECT_EQ(core::DontDestroyOnload::instance->level, 16);
  EXPECT_TRUE(world.get(flow->cover)->activeSelf()) << "the screen change has begun";
}

// The record holds pages of 15 levels, so page 1, entry 2 is level 1 * 15 + 2 + 1 = 18. Progress
// is set to 40 so that the levels checked are unlocked.
TEST_F(MenuFixture, StarsShowWhatEachLevelWonAndSurviveADamagedRecord) {
  testsetup::writeStored(save(), "LevelCampaign", 40);
  nlohmann::json stars = nlohmann::json::parse(core::StaticVar::levelDefault);
  stars[0]["Level"][0]["Star"] = 3;
  stars[0]["Level"][14]["Star"] = 1;
  stars[1]["Level"][2]["Star"] = 2;
  testsetup::writeStored(save(), "LevelSave", stars.dump());
  menu->loadLevelCampaign();
  EXPECT_EQ(starsShown(1), 3);
  EXPECT_EQ(starsShown(15), 1);
  EXPECT_EQ(starsShown(18), 2);
  EXPECT_EQ(starsShown(2), 0);

  for (const char* bad : {"not json", "[]", R"([{"Level":[{"Star":3}]}])", "{}"}) {
    SCOPED_TRACE(bad);
    testsetup::writeStored(save(), "LevelSave", bad);
    // Capturing starts after the write, which leaves out the message from reading the record;
    // loading the map twice must then log nothing.
    testing::internal::CaptureStderr();
    menu->loadLevelCampaign();
    menu->loadLevelCampaign();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "")
        << "the profile logged the record once, when it was read";
    EXPECT_EQ(starsShown(18), 0);
    // Progress is stored under its own key, so a lost star record locks no level.
    EXPECT_TRUE(unlocked(41));
    EXPECT_EQ(store->getText("LevelSave"), bad) << "left as stored";
  }
}

TEST_F(MenuFixture, FreeDiamondsWithoutAVideoSayItAndPayNothing) {
  const int before = save().getKey("Diamond", 0);
  menu->earnFreeRuby();
  EXPECT_TRUE(shown(notices->noticationTextPanel));
  EXPECT_EQ(text(notices->noticationText), "No video available");
  seconds(3);
  EXPECT_FALSE(shown(notices->noticationTextPanel));
  // Read after the wait, so a reward arriving late would be caught too.
  EXPECT_EQ(save().getKey("Diamond", 0), before);
}

// The counter shows stars left over the price of 12: 25 becomes 13, then 1, and a third press
// finds too few, so it pays nothing and opens no panel.
TEST_F(MenuFixture, TwelveStarsBecomeTenDiamonds) {
  testsetup::writeStored(save(), "StarEarn", 25);
  menu->loadLevelCampaign();
  EXPECT_EQ(starCounter(), "25/12");
  struct Step {
    int starsLeft, diamondsGained;
    const char* counter;
    bool panelShown;
  };
  for (const Step& s :
       {Step{13, 10, "13/12", true}, Step{1, 10, "1/12", true}, Step{1, 0, "1/12", false}}) {
    hide(parts.freeRuby);
    const int gems = diamonds();
    menu->earnStarCampaign();
    EXPECT_EQ(diamonds() - gems, s.diamondsGained) << "in the save at the press";
    EXPECT_EQ(text(counters->diamondText), std::to_string(gems)) << "shown as the pieces land";
    EXPECT_EQ(save().getKey("StarEarn", 0), s.starsLeft);
    EXPECT_EQ(starCounter(), s.counter);
    EXPECT_EQ(world.get(parts.freeRuby)->activeSelf(), s.panelShown);
    if (s.panelShown) {
      EXPECT_EQ(
          world.get(parts.freeRuby)->childAt({0, 0, 0, 1})->getComponent<engine::Text>()->text,
          "+10");
    }
    seconds(5);
    // The save has not moved since the press: the landing pieces bring the counter up to date but
    // pay nothing more.
    EXPECT_EQ(diamonds() - gems, s.diamondsGained);
    EXPECT_EQ(text(counters->diamondText), std::to_string(diamonds()));
  }
}

TEST_F(MenuFixture, TheCarouselActsOnlyOnItsCentredEntry) {
  struct Case {
    const char* what;
    float offset;  // the entries' holder from where it centres the campaign
    bool levelMap, comingSoon;
  };
  // Entries stand 700 units apart with the campaign in the middle, so sliding the holder by -700
  // centres survival and by 700 bird hunt. At -350 neither is centred. The tolerance lies between
  // 4 and 5 units.
  const Case cases[] = {
      {"campaign", 0, true, false},        {"between campaign and survival", -350, false, false},
      {"nearly centred", -4, true, false}, {"just off centre", -5, false, false},
      {"survival", -700, false, true},     {"bird hunt, not in this build", 700, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hide(parts.campaignPanel);
    hide(parts.commingSoonPanel);
    // No frame in between: the list would put itself back on its entry.
    slideEntries(c.offset);
    menu->play(parts.center);
    EXPECT_EQ(world.get(parts.campaignPanel)->activeSelf(), c.levelMap);
    EXPECT_EQ(world.get(parts.commingSoonPanel)->activeSelf(), c.comingSoon);
    EXPECT_FALSE(world.get(flow->cover)->activeSelf()) << "the menu stays";
  }
}

TEST_F(MenuFixture, TheCarouselOpensOnTheCampaignWithItLargest) {
  EXPECT_NEAR(entryX(1), 0, 0.5f);
  EXPECT_NEAR(entryX(0), -700, 0.5f);
  EXPECT_FLOAT_EQ(entry(1)->transform().localScale.x, 1);
  for (size_t side : {0u, 2u}) {
    EXPECT_NEAR(entry(side)->transform().localScale.x, 0.78f, 0.01f);
    // Paleness is read from the red channel of the image's tint, where 1 is the full colour.
    EXPECT_LT(entry(side)->child(1)->getComponent<engine::Image>()->color.r, 1) << "and paler";
  }
}

TEST_F(MenuFixture, TheArrowsStepOneEntryAndStopAtTheEnds) {
  struct Step {
    const char* arrow;
    size_t centred;
  };
  // Entries run from 0 to 2. The second NextMode and the second PreviousMode press against an end
  // and must neither wrap round nor move the list.
  for (const Step& s : {Step{"NextMode", 2}, Step{"NextMode", 2}, Step{"PreviousMode", 1},
                        Step{"PreviousMode", 0}, Step{"PreviousMode", 0}, Step{"NextMode", 1}}) {
    SCOPED_TRACE(std::string(s.arrow) + " to " + std::to_string(s.centred));
    tap(s.arrow);
    seconds(0.5f);
    EXPECT_NEAR(entryX(s.centred), 0, 0.5f);
    EXPECT_FLOAT_EQ(entry(s.centred)->transform().localScale.x, 1) << "the centred one largest";
  }
  tap("NextMode");
  seconds(0.1f);
  // The rest of the test means something only if no entry is centred yet, hence the hard stop. The
  // loop left entry 1 centred, so the list is now between 1 and 2.
  ASSERT_GT(std::fabs(entryX(1)), 5) << "still on its way";
  ASSERT_GT(std::fabs(entryX(2)), 5);
  tap("PlayButton");
  EXPECT_FALSE(world.get(parts.campaignPanel)->activeSelf());
  EXPECT_FALSE(world.get(parts.commingSoonPanel)->activeSelf());
}

TEST_F(MenuFixture, ASwipeChoosesTheModeThatPlayStarts) {
  struct Case {
    const char* what;
    float dx;  // the finger's travel over a third of a second
    size_t centred;
    bool levelMap, comingSoon;
  };
  // A finger moving right brings in the entry to the left, so a positive distance lowers the
  // index. 420 is more than half of the 700 between entries and changes the mode; 150 is less, and
  // the list snaps back.
  const Case cases[] = {
      {"right to bird hunt, not in this build", 420, 0, false, true},
      {"left to survival", -420, 2, false, true},
      {"too short: back to the campaign", 150, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the list on the campaign at once, so no case starts from where the previous swipe
    // ended.
    carousel()
        ->childAt({0, 0})
        ->getComponent<components::ScrollingHorizontalUI>()
        ->yearsVerticalScroller->jumpTo(1);
    ASSERT_NEAR(entryX(1), 0, 0.5f);
    hide(parts.campaignPanel);
    hide(parts.commingSoonPanel);
    swipe(at(*entry(1)), c.dx, 20);
    seconds(1);
    EXPECT_NEAR(entryX(c.centred), 0, 0.5f);
    tap("PlayButton");
    EXPECT_EQ(world.get(parts.campaignPanel)->activeSelf(), c.levelMap);
    EXPECT_EQ(world.get(parts.commingSoonPanel)->activeSelf(), c.comingSoon);
  }
}

TEST_F(MenuFixture, PlayDoesNothingWhileTheCarouselGlides) {
  // 240 units are under half the way to the next entry, but in 6 frames the finger moves 40 a
  // frame, and that speed carries the list on to survival.
  swipe(at(*entry(1)), -240, 6);  // a flick towards survival
  tap("PlayButton");
  EXPECT_GT(std::fabs(entryX(1)), 5) << "the tap came while it moved";
  EXPECT_GT(std::fabs(entryX(2)), 5);
  EXPECT_FALSE(world.get(parts.campaignPanel)->activeSelf());
  EXPECT_FALSE(world.get(parts.commingSoonPanel)->activeSelf());
  EXPECT_FALSE(world.get(flow->cover)->activeSelf());
  // The glide ends by itself; the same button then acts on the entry that came to rest, which also
  // shows that the early tap was dropped and not kept for later.
  seconds(1);
  EXPECT_NEAR(entryX(2), 0, 0.5f);
  tap("PlayButton");
  EXPECT_TRUE(world.get(parts.commingSoonPanel)->activeSelf()) << "once it has come to rest";
}

}  // namespace
}  // namespace uitest
