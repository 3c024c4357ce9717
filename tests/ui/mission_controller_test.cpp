// The missions controller on the menu's own missions panel: the daily draw over simulated days,
// the level rule on the entries, claims paid whole at the press with the pieces only showing
// them, damaged stored values, and game events feeding the counters with and without the panel
// on screen.
#include "ui/mission_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/ledger.h"
#include "core/profile.h"
#include "engine/screen/screens.h"
#include "engine/ui/button.h"
#include "game/mission_deals.h"
#include "game/mission_events.h"
#include "game/mission_store.h"
#include "screens/menu/menu_parts.h"
#include "screens/menu/mission_panel.h"
#include "tests/ui/ui_fixture.h"
#include "ui/menu_controller.h"

namespace uitest {
namespace {

using Date = ui::MenuController::LocalDate;
using game::missions::Event;
using game::missions::Family;
using game::missions::report;

// Kinds used below, by table position.
constexpr int kTimesPlay = 1, kUseHealing = 2, kAbsoluteVictory = 3, kHeadShotTimes = 5;
// The last of the ten daily kinds. A day record ends with it, as the 9 in kDay shows.
constexpr int kCompleteAll = 9;
// Positions in the achievements table, which is separate from the daily one: 3 is TryHard here but
// AbsoluteVictory there, so a kind means nothing without its Family.
constexpr int kPowerUp = 0, kBountyHunters = 2, kTryHard = 3, kLuckyMan = 4, kHealer = 7;
constexpr int kWeaponUpgrades = 14, kAlive = 15;
// The largest count a counter can hold; growth stops there, and a claimed count of this size lies
// past every level.
constexpr int kMax = std::numeric_limits<int>::max();
// A day on which the draw was TimesPlay, AbsoluteVictory and HeadShotTimes.
constexpr const char* kDay = "05:03:2026_1_3_5_9";

// The tests set up stored values first, then call open(), and move the calendar by assigning to
// today. Reads such as stored() and record() go to the store itself, so they show what has been
// written and not just what the profile holds in memory.
class Missions : public UiScreen {
 protected:
  Missions() {
    prefabs->coinEffect = "CoinBurst";
    prefabs->diamondEffect = "DiamondBurst";
    // The reader looks at today on each call, so a test changes the date by plain assignment, with
    // no need to set the reader again.
    ui::MenuController::setDateReader([this] { return today; });
  }
  // The reader is static and captures this fixture, so it must be taken away before the fixture is
  // gone.
  ~Missions() override { ui::MenuController::setDateReader(nullptr); }

  /// The panel built by the menu's builder; the controller starts on the next frame.
  void open() {
    // Makes a new controllers object each time. A test that opens twice has to destroy the earlier
    // one and run a frame first.
    controllers = &world.create("MenuController");
    engine::ScreenBuild build(world, *canvas);
    screens::MenuBuild m{build, world, *canvas, *ui, *controllers, {}, {}, {}, {}};
    // The button's handle has to be in parts before the panel builder receives them.
    parts.missionButton = screens::uiNode(*canvas, "MissionButton", {0, 0}, {100, 100}).handle();
    screens::menu::buildMissionPanel(m, parts);
    missions = ui::MissionController::instance;
    frame();
  }

  // Follows child positions, not names: child 3 of the panel holds the daily entries and child 4
  // the achievements, with kind k as the k-th entry. A change to the panel's layout must be
  // matched here.
  GameObject* entry(Family f, int k) {
    return world.get(parts.missionPanel)
        ->childAt({f == Family::Daily ? 3u : 4u, 0, static_cast<size_t>(k)});
  }
  std::string textIn(GameObject* o) {
    auto* t = o ? o->getComponentInChildren<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  std::string progressLabel(Family f, int k) { return textIn(entry(f, k)->childAt({0, 1, 0, 0})); }
  // Child {0, 2} of an entry is its reward area. Its children 0 to 2 are the reward types, 3 is
  // the marker and 4 the claim button, so button and marker are siblings.
  GameObject* claimButton(Family f, int k) { return entry(f, k)->childAt({0, 2, 4}); }
  GameObject* marker(Family f, int k) { return entry(f, k)->childAt({0, 2, 3}); }
  bool claimable(Family f, int k) { return claimButton(f, k)->activeSelf(); }
  // Clicks the button component directly, not through screen input, so tests can also press when
  // the button is hidden and check that nothing more is paid.
  void claim(Family f, int k) { claimButton(f, k)->getComponent<engine::Button>()->click(); }

  // The store as a run left it; the profile is read again, as the next run would.
  void put(const std::string& key, int v) {
    // The value is written under the ledger, so the profile must be read again; otherwise the
    // controller would go on with the old count.
    store->setInt(key, v);
    save().ledger()->reload();
  }
  void putText(const std::string& key, const std::string& v) {
    store->setText(key, v);
    save().ledger()->reload();
  }
  // What the store holds, not the profile: what a quit at this moment keeps.
  int stored(const std::string& key) { return static_cast<int>(store->getInt(key).value_or(0)); }
  bool has(const std::string& key) { return store->has(key); }
  // A missing record gives "<absent>", which readDayRecord() does not take for a day, so the
  // ASSERTs after it print something readable.
  std::string record() { return store->getText("DateMission").value_or("<absent>"); }
  int coins() { return stored("Coin"); }
  int diamonds() { return stored("Diamond"); }
  const std::string& dailyKey(int k) { return game::missions::dailyKeys()[static_cast<size_t>(k)]; }
  const std::string& groupKey(int k) { return game::missions::groupKeys()[static_cast<size_t>(k)]; }
  // Gives the key of a kind's progress: "TimesPlay" holds the claimed count and "TimesPlayProcess"
  // the progress towards the next level.
  std::string process(const std::string& key) { return game::missions::processKey(key); }

  // An empty value plays a clock that cannot be read.
  std::optional<Date> today = Date{5, 3, 2026};
  GameObject* controllers = nullptr;
  screens::menu::MenuParts parts;
  ui::MissionController* missions = nullptr;
};

// Kinds are plain table positions, so a table that fell out of step with its key list would count
// and pay for the wrong mission. Comparing the first level's iD with the key catches that.
TEST_F(Missions, TablesStandInTheOrderOfTheirKeys) {
  open();
  // These sizes are asserted and not just expected, because the loops below index up to 9 and 15.
  ASSERT_EQ(missions->listDailyMission.size(), 10u);
  ASSERT_EQ(missions->listGroupMission.size(), 16u);
  for (int k = 0; k < 10; ++k)
    EXPECT_EQ(missions->listDailyMission[static_cast<size_t>(k)].at(0).iD, dailyKey(k));
  for (int k = 0; k < 16; ++k)
    EXPECT_EQ(missions->listGroupMission[static_cast<size_t>(k)].at(0).iD, groupKey(k));
  EXPECT_EQ(missions->keyProcessGroupMission[kAlive], "AliveProcess");
}

TEST_F(Missions, FirstDrawWritesTheRecordAndTheCountersOfTheDaysKinds) {
  open();
  // Forty seeds give many different draws, so the rules are checked on more than one lucky set of
  // kinds.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    engine::random().seed(seed);
    // Without the reset the record of the previous seed would carry the same date, and checkDate()
    // would keep it instead of drawing.
    save().reset();
    missions->checkDate();
    const auto day = game::missions::readDayRecord(record());
    ASSERT_TRUE(day) << record();
    EXPECT_EQ(day->date, "05:03:2026");
    EXPECT_EQ(day->kinds, missions->dailyInt);
    const std::set<int> kinds(day->kinds.begin(), day->kinds.end());
    EXPECT_EQ(day->kinds[3], kCompleteAll);
    // Only the first three kinds must differ from one another. The closing 9 may repeat one of
    // them, as in the record 9_1_3_9 used further down.
    EXPECT_EQ(std::set<int>(day->kinds.begin(), day->kinds.begin() + 3).size(), 3u);
    for (int k = 0; k < 10; ++k) {
      const bool drawn = kinds.count(k) > 0;
      // Both keys of a daily kind, claimed count and progress, exist just for the kinds drawn, and
      // the same holds for the entry being visible.
      EXPECT_EQ(has(dailyKey(k)), drawn) << dailyKey(k);
      EXPECT_EQ(has(process(dailyKey(k))), drawn) << dailyKey(k);
      EXPECT_EQ(entry(Family::Daily, k)->activeSelf(), drawn) << dailyKey(k);
    }
    for (int k = 0; k < 16; ++k) {
      // Achievements do not depend on the draw, so all sixteen have both their keys after it.
      EXPECT_TRUE(has(groupKey(k)) && has(process(groupKey(k)))) << groupKey(k);
    }
    // The record and every counter it made are one journal line: a quit never keeps half.
    const auto journal = store->journal();
    // The journal must not be empty before back() is used on it.
    ASSERT_FALSE(journal.empty());
    EXPECT_NE(journal.back().find("draw missions day 05:03:2026"), std::string::npos);
    EXPECT_NE(journal.back().find("\"DateMission\""), std::string::npos);
    for (int k : kinds)
      EXPECT_NE(journal.back().find("\"" + process(dailyKey(k)) + "\""), std::string::npos);
    EXPECT_NE(journal.back().find("\"AliveProcess\""), std::string::npos);
    // The same day again draws nothing and commits nothing.
    const size_t lines = journal.size();
    missions->checkDate();
    EXPECT_EQ(store->journal().size(), lines);
  }
}

// Three moves of the clock follow a first check on the same date: to the 6th, back to the 4th and
// on to the 7th. Only a date later than the recorded one starts a new day.
TEST_F(Missions, SameDateKeepsTheDrawALaterDateWipesItAndAnEarlierOneWaits) {
  putText("DateMission", kDay);
  open();
  missions->eventDailyMission(kTimesPlay, 2);
  missions->eventDailyMission(kUseHealing, 5);  // not one of today's
  // A claimed count set by hand, so that the check on the same date has something to lose if it
  // wrongly wiped the day.
  put("TimesPlay", 3);
  missions->checkDate();
  EXPECT_EQ(record(), kDay);
  EXPECT_EQ(stored("TimesPlayProcess"), 2);
  EXPECT_EQ(stored("TimesPlay"), 3);
  EXPECT_FALSE(has("UseHealingProcess"));

  struct Step {
    Date date;
    const char* recordDay;  // the day the record holds after the step
    bool wiped;
  };
  // Back to the 4th after the 6th is the clock moved back: the 6th's draw and counts stay
  // until a later day comes.
  for (const Step s : {Step{Date{6, 3, 2026}, "06", true}, Step{Date{4, 3, 2026}, "06", false},
                       Step{Date{7, 3, 2026}, "07", true}}) {
    SCOPED_TRACE(s.date.day);
    const std::string before = record();
    // Raises every counter of the current draw to 1, so a wipe can be seen: afterwards a drawn
    // kind holds 0 if the day changed and still 1 if it did not.
    for (int k = 0; k < 10; ++k)
      if (has(process(dailyKey(k)))) put(process(dailyKey(k)), 1);
    today = s.date;
    missions->checkDate();
    const auto day = game::missions::readDayRecord(record());
    ASSERT_TRUE(day) << record();
    // The record writes the day first, so "06:03:2026" gives "06".
    EXPECT_EQ(day->date.substr(0, 2), s.recordDay);
    if (!s.wiped) {
      EXPECT_EQ(record(), before);
    }
    for (int k = 0; k < 10; ++k) {
      const bool drawn = std::count(day->kinds.begin(), day->kinds.end(), k) > 0;
      // After a wipe, this also proves that kinds of the old draw which were not drawn again have
      // lost their progress keys.
      EXPECT_EQ(has(process(dailyKey(k))), drawn);
      if (drawn) {
        EXPECT_EQ(stored(process(dailyKey(k))), s.wiped ? 0 : 1) << dailyKey(k);
      }
    }
  }
}

// The entry shows the first level whose target lies above the claimed count, or the last level
// when there is none. Its button appears once progress reaches that target.
TEST_F(Missions, EntriesShowTheLevelTheClaimedCountPointsAt) {
  putText("DateMission", kDay);
  open();
  struct Case {
    Family family;
    int kind;
    int progress, claimed;
    const char* label;
    bool claimable;
    const char* marker;  // when no claim button shows
    // The position of the reward box that should show, 0 to 2, among the children of the reward
    // area.
    size_t type;
    const char* reward;
  };
  // Alive shows the rule at work with targets 100 and 200: claimed 1 with progress 150 gives
  // 150/100 and a button; claimed 100 moves on to 150/200; claimed 200 is past the last level, so
  // the entry stays on 250/200 and reads RECEIVED.
  const Case cases[] = {
      {Family::Group, kPowerUp, 12, 10, "12/20", false, "IN PROGRESS", 1, "x1"},
      {Family::Group, kAlive, 150, 1, "150/100", true, "", 1, "x1"},
      {Family::Group, kAlive, 150, 100, "150/200", false, "IN PROGRESS", 1, "x5"},
      {Family::Group, kAlive, 250, 200, "250/200", false, "RECEIVED", 1, "x5"},
      {Family::Group, kLuckyMan, 7, 1, "7/5", true, "", 1, "x1"},
      {Family::Group, kTryHard, 0, 0, "0/10", false, "IN PROGRESS", 1, "x1"},
      {Family::Daily, kTimesPlay, 4, 3, "4/5", false, "IN PROGRESS", 0, "x1"},
      {Family::Daily, kHeadShotTimes, 31, 0, "31/30", true, "", 0, "x500"},
      {Family::Daily, kCompleteAll, 1, 1, "1/1", false, "RECEIVED", 1, "x2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string key = c.family == Family::Daily ? dailyKey(c.kind) : groupKey(c.kind);
    put(process(key), c.progress);
    put(key, c.claimed);
    // The puts change only the store and the profile; this call redraws the entries from them.
    missions->loadMission();
    EXPECT_EQ(progressLabel(c.family, c.kind), c.label);
    EXPECT_EQ(claimable(c.family, c.kind), c.claimable);
    // Button and marker take turns: exactly one of the two is shown.
    EXPECT_EQ(marker(c.family, c.kind)->activeSelf(), !c.claimable);
    if (!c.claimable) {
      EXPECT_EQ(textIn(marker(c.family, c.kind)), c.marker);
    }
    // The marker's second child goes with RECEIVED and stays hidden for IN PROGRESS.
    EXPECT_EQ(marker(c.family, c.kind)->child(1)->activeSelf(),
              std::string(c.marker) == "RECEIVED");
    GameObject* area = entry(c.family, c.kind)->childAt({0, 2});
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(area->child(i)->activeSelf(), i == c.type);
    EXPECT_EQ(textIn(area->childAt({c.type, 0, 0})), c.reward);
  }
}

// Payment and display are kept apart: the press commits the whole reward, while the counter rises
// later, as pieces land. owed() is the part still to be shown, so counter plus owed equals the
// purse.
TEST_F(Missions, ClaimsPayTheirWholeRewardAtThePressAndThePiecesOnlyShowIt) {
  putText("DateMission", kDay);
  put("TimesPlayProcess", 7);  // levels 3 (500 gold), 5 (1 gold) and 7 (500 gold) are done
  put("TryHardProcess", 10);
  open();
  // Taken before any claim, so the checks below compare differences and do not depend on the
  // starting purse.
  const int gold = coins(), gems = diamonds();
  ASSERT_TRUE(shown(missions->missionNotice));

  claim(Family::Daily, kTimesPlay);
  // The reward panel shows its content by slot position; for this gold reward slot 7 is on and
  // slot 8 stays off.
  GameObject* slots = world.get(missions->receiveMissionPanel)->childAt({0, 0, 0, 0});
  EXPECT_TRUE(slots->child(7)->activeSelf());
  EXPECT_FALSE(slots->child(8)->activeSelf());
  EXPECT_EQ(textIn(slots->childAt({7, 2, 0})), "x500");
  EXPECT_EQ(coins(), gold + 500) << "in the store at the press, before any piece flies";
  // The next two levels are claimed while the first reward is still in the air.
  claim(Family::Daily, kTimesPlay);
  claim(Family::Daily, kTimesPlay);
  claim(Family::Daily, kTimesPlay);  // nothing left to claim
  // Progress 10 meets the first target of 10, so this press pays one diamond. The second press
  // finds the next target, 30, out of reach and pays nothing.
  claim(Family::Group, kTryHard);
  claim(Family::Group, kTryHard);
  EXPECT_EQ(stored("TimesPlay"), 7);
  EXPECT_EQ(stored("TryHard"), 10);
  // The three TimesPlay levels pay 500 + 1 + 500 gold; the fourth press added nothing.
  EXPECT_EQ(coins(), gold + 1001);
  EXPECT_EQ(diamonds(), gems + 1);
  EXPECT_EQ(text(counters->goldText), std::to_string(gold)) << "the counter holds back what flies";
  EXPECT_EQ(text(counters->diamondText), std::to_string(gems));
  EXPECT_EQ(missions->owed(core::Currency::Gold), 1001);
  EXPECT_EQ(missions->owed(core::Currency::Diamond), 1);

  // Each claim is one journal line naming its cause, with the claim and the reward in it.
  std::vector<std::string> claims;
  // Six presses were made but only four could pay, and a press that pays nothing leaves no line in
  // the journal.
  for (const std::string& line : store->journal())
    if (line.find("claim mission") != std::string::npos) claims.push_back(line);
  ASSERT_EQ(claims.size(), 4u);
  // Levels are counted from 1 in these texts, in the order in which they were claimed.
  const char* causes[] = {"claim mission TimesPlay level 1", "claim mission TimesPlay level 2",
                          "claim mission TimesPlay level 3", "claim mission TryHard level 1"};
  for (size_t i = 0; i < claims.size(); ++i)
    EXPECT_NE(claims[i].find(causes[i]), std::string::npos) << claims[i];
  for (const std::string& line : claims) {
    const bool gemReward = line.find("TryHard") != std::string::npos;
    EXPECT_NE(line.find(gemReward ? "\"Diamond\"" : "\"Coin\""), std::string::npos) << line;
  }

  // Long enough for all the pieces to land, after which the counters must have caught up with the
  // store.
  seconds(15);
  EXPECT_EQ(coins(), gold + 1001) << "nothing more as the pieces land";
  EXPECT_EQ(diamonds(), gems + 1);
  EXPECT_EQ(text(counters->goldText), std::to_string(gold + 1001));
  EXPECT_EQ(text(counters->diamondText), std::to_string(gems + 1));
  EXPECT_EQ(missions->owed(core::Currency::Gold) + missions->owed(core::Currency::Diamond), 0);
  EXPECT_EQ(textIn(marker(Family::Daily, kTimesPlay)), "RECEIVED");
  EXPECT_EQ(progressLabel(Family::Group, kTryHard), "10/30");
  // TimesPlay is claimed to its end and TryHard stands at 10 of 30, so no button is left to call
  // attention to.
  EXPECT_FALSE(shown(missions->missionNotice));
}

// The controller is destroyed at three moments after the press. The money is already in the store
// by then, so what is at risk is the counter, which must still reach the full amount with no
// controller left to finish the job.
TEST_F(Missions, LeavingThePanelAtAnyMomentOfTheFlightLosesNothing) {
  putText("DateMission", kDay);
  // Seconds after the press: straight away, the burst showing, the pieces in the air.
  for (const float wait : {0.f, 1.f, 2.f}) {
    SCOPED_TRACE(wait);
    // Each pass starts alike: 1000 gold, nothing claimed, and progress 3, which reaches just the
    // first level and its 500 gold.
    put("Coin", 1000);
    put("TimesPlay", 0);
    put("TimesPlayProcess", 3);
    if (ui::MissionController::instance) controllers->destroy();
    frame();
    open();
    claim(Family::Daily, kTimesPlay);
    seconds(wait);
    // A quit now: the next run reads the whole reward and the claim.
    const core::Profile next = core::readProfile(*store);
    // Read straight from the store into a new profile, as a restart would: 1000 + 500, whichever
    // moment was chosen.
    EXPECT_EQ(next.coin, 1500);
    EXPECT_EQ(next.mark("TimesPlay"), 3);
    EXPECT_EQ(text(counters->goldText),
              std::to_string(1500 - missions->owed(core::Currency::Gold)));
    // This stands for leaving the panel; the frame after it lets the destruction take effect
    // before the counter is read.
    controllers->destroy();
    frame();
    // Before the pieces leave, the counter shows the whole purse at once; pieces already in
    // the air land on it by themselves.
    if (wait < 2) {
      EXPECT_EQ(text(counters->goldText), "1500") << "the counter shows the whole purse";
    }
    // Pieces still in the air go on flying without the controller and must bring the counter to
    // 1500.
    seconds(5);
    EXPECT_EQ(ui::MissionController::instance, nullptr);
    EXPECT_EQ(coins(), 1500);
    EXPECT_EQ(text(counters->goldText), "1500");
  }
}

// Claim and reward share one commit. If the gold cannot be written, the claimed count must not
// move either, or the player would lose the reward.
TEST_F(Missions, ARefusedClaimPaysNothingAndClaimsNothing) {
  putText("DateMission", kDay);
  put("TimesPlayProcess", 3);
  store->setText("Coin", "plenty");  // cannot be read: the ledger keeps it as stored
  testing::internal::CaptureStderr();
  save().ledger()->reload();
  open();
  claim(Family::Daily, kTimesPlay);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("MISSION: error: claim mission TimesPlay level 1 could not be committed"),
            std::string::npos)
      << err;
  // The unreadable text stays as it was; a refused claim does not replace it with a number.
  EXPECT_EQ(store->getText("Coin"), "plenty");
  EXPECT_EQ(stored("TimesPlay"), 0);
  // The profile in memory is checked as well as the store, since a claim kept only there would
  // hide the button until the next run.
  EXPECT_EQ(save().profile().mark("TimesPlay"), 0);
  EXPECT_EQ(missions->owed(core::Currency::Gold), 0) << "nothing flies";
  // Progress is still 3 of 3 with nothing claimed, so the player can try again.
  EXPECT_TRUE(claimable(Family::Daily, kTimesPlay));
}

// CompleteAll waits for the day's other kinds. In the second record 9 stands among the first three
// as well, and it must not wait for itself: claiming 1 and 3 is enough.
TEST_F(Missions, TheDaysLastMissionOpensOnceTheOthersAreClaimed) {
  for (const char* day : {kDay, "05:03:2026_9_1_3_9"}) {
    SCOPED_TRACE(day);
    save().reset();
    putText("DateMission", day);
    // The three values just reach the first level of their kinds: 3 battles, 1 victory and 30 head
    // shots.
    put("TimesPlayProcess", 3);
    put("AbsoluteVictoryProcess", 1);
    put("HeadShotTimesProcess", 30);
    // On the second pass the panel from the first is still there and has to go before open()
    // builds another.
    if (ui::MissionController::instance) controllers->destroy();
    frame();
    open();
    const auto others =
        std::string(day) == kDay ? std::vector<int>{1, 3, 5} : std::vector<int>{1, 3};
    for (int k : others) {
      // Checked before each of the other claims, so opening even one claim too early would fail
      // here.
      EXPECT_FALSE(claimable(Family::Daily, kCompleteAll));
      claim(Family::Daily, k);
    }
    EXPECT_EQ(progressLabel(Family::Daily, kCompleteAll), "1/1");
    ASSERT_TRUE(claimable(Family::Daily, kCompleteAll));
    // Read after the other claims, so that only the two diamonds of CompleteAll are measured.
    const int gems = diamonds();
    claim(Family::Daily, kCompleteAll);
    seconds(8);
    EXPECT_EQ(diamonds(), gems + 2);
    EXPECT_EQ(textIn(marker(Family::Daily, kCompleteAll)), "RECEIVED");
  }
}

// The controller takes the kind from the button's name, and the number there is one more than the
// table position. "Take_3_9" therefore means kind 2, BountyHunters, and whatever follows the
// second underscore is ignored.
TEST_F(Missions, ClaimButtonsNameTheirKindAfterTheFirstUnderscore) {
  open();
  // One boss is the whole target of this achievement, so it is the one entry here with something
  // to pay.
  put("BountyHuntersProcess", 1);
  struct Case {
    const char* name;
    bool pays;
  };
  // 0 and 17 fall just outside the sixteen kinds, "Receive" has no number and "x" is not one.
  // "Again_3" names the right kind, but its level has been claimed by the case before it, so the
  // order of the cases matters.
  for (const Case& c : {Case{"Receive", false}, Case{"Receive_0", false}, Case{"Receive_17", false},
                        Case{"Receive_x", false}, Case{"Take_3_9", true}, Case{"Again_3", false}}) {
    SCOPED_TRACE(c.name);
    const int gems = diamonds();
    GameObject& b = world.create(c.name);
    missions->receiveGroupMission(b.handle());
    seconds(6);
    EXPECT_EQ(diamonds(), gems + (c.pays ? 1 : 0));
  }
  // The claimed count has moved once, to the target of the level that was paid.
  EXPECT_EQ(stored("BountyHunters"), 1);
}

// A claimed count that cannot be used is replaced by the progress, so levels already reached count
// as claimed. This can cost a player an unclaimed reward but cannot pay one twice. Damaged
// progress becomes 0.
TEST_F(Missions, DamagedCountersAreMendedAndNeverPayTwice) {
  open();
  struct Case {
    const char* what;
    std::function<void(engine::SettingsStore&)> store;
    const char* label;
    bool claimable;
    int claimedAfter;
    // Stays 0 for the damaged values; only the huge but valid progress pays.
    int paid = 0;  // diamonds two presses pay
  };
  const Case cases[] = {
      {"claimed count as text",
       [](engine::SettingsStore& s) {
         // PowerUp has targets 5, 10, 20 and 30 among its levels. Progress 12 becomes the claimed
         // count, which leaves 20 as the next target and hence 12/20.
         s.setInt("PowerUpProcess", 12);
         s.setText("PowerUp", "ten");
       },
       "12/20", false, 12},
      {"claimed count as a float",
       [](engine::SettingsStore& s) {
         // Even a float with a whole value is not taken as a count: the result is 12 from the
         // progress, not 10.
         s.setInt("PowerUpProcess", 12);
         s.setFloat("PowerUp", 10);
       },
       "12/20", false, 12},
      {"negative claimed count",
       [](engine::SettingsStore& s) {
         s.setInt("PowerUpProcess", 5);
         s.setInt("PowerUp", -4);
       },
       "5/10", false, 5},
      {"claimed count past 32 bits",
       [](engine::SettingsStore& s) {
         // 2 to the power 40 does not fit an int. It is replaced by the progress of 20 and not cut
         // down to its low bits, so the next target is 30.
         s.setInt("PowerUpProcess", 20);
         s.setInt("PowerUp", int64_t{1} << 40);
       },
       "20/30", false, 20},
      {"both damaged",
       [](engine::SettingsStore& s) {
         // With no progress to go by, the claimed count becomes the largest int. That is past
         // every level, so the entry rests on its last one, 0/300, and can pay nothing.
         s.setText("PowerUpProcess", "lots");
         s.setText("PowerUp", "some");
       },
       "0/300", false, kMax},
      {"progress as text",
       [](engine::SettingsStore& s) {
         // Here the claimed count is sound and kept at 0, so the first level can still be earned
         // from the beginning.
         s.setText("PowerUpProcess", "lots");
         s.setInt("PowerUp", 0);
       },
       "0/5", false, 0},
      {"negative progress",
       [](engine::SettingsStore& s) {
         s.setInt("PowerUpProcess", -7);
         s.setInt("PowerUp", 0);
       },
       "0/5", false, 0},
      {"huge progress",
       [](engine::SettingsStore& s) {
         // A valid value, however large, is left alone. Two presses claim the levels at 5 and 10,
         // one diamond each, and leave the claimed count at 10.
         s.setInt("PowerUpProcess", kMax);
         s.setInt("PowerUp", 0);
       },
       "2147483647/5", true, 10, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.store(save().store());
    // The values are mended as the profile is read, once a run.
    testing::internal::CaptureStderr();
    save().ledger()->reload();
    missions->loadMission();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(progressLabel(Family::Group, kPowerUp), c.label);
    EXPECT_EQ(claimable(Family::Group, kPowerUp), c.claimable);
    if (!c.claimable) {
      // Every case without a button had a value mended, and that must be logged. The huge progress
      // is valid, so no message is asked of it.
      EXPECT_NE(err.find("PROFILE: "), std::string::npos) << err;
    }
    const int gems = diamonds();
    // Two presses, because a wrong repair could leave one level or several open to be claimed
    // again.
    claim(Family::Group, kPowerUp);
    claim(Family::Group, kPowerUp);
    seconds(12);
    EXPECT_EQ(diamonds(), gems + c.paid);
    EXPECT_EQ(save().profile().mark("PowerUp"), c.claimedAfter) << "mended as read";
  }
  // Growth stops at the largest count instead of wrapping round.
  missions->eventGroupMission(kPowerUp, 5);
  // The last case left the progress at the largest int, so adding 5 to it here would overflow if
  // growth were not capped.
  EXPECT_EQ(stored("PowerUpProcess"), kMax);
}

// The date in most of these records is today's, so an ordinary check would keep the day. It is the
// damage that must force a new draw, which is then written as a valid record.
TEST_F(Missions, DamagedDayRecordBeginsANewDay) {
  open();
  struct Case {
    const char* what;
    std::function<void(engine::SettingsStore&)> store;
    // Text that is not a day is reported by the missions code, while a value of the wrong type is
    // already reported as the profile is read; hence the two prefixes.
    const char* logged;
  };
  const Case cases[] = {
      {"not a record", [](engine::SettingsStore& s) { s.setText("DateMission", "yesterday"); },
       "MISSION: error: \"DateMission\""},
      {"a kind twice",
       [](engine::SettingsStore& s) { s.setText("DateMission", "05:03:2026_1_1_2_9"); },
       "MISSION: error: \"DateMission\""},
      {"fourth not 9",
       [](engine::SettingsStore& s) { s.setText("DateMission", "05:03:2026_1_2_3_4"); },
       "MISSION: error: \"DateMission\""},
      {"a day that cannot be",
       [](engine::SettingsStore& s) { s.setText("DateMission", "32:13:2026_1_2_3_9"); },
       "MISSION: error: \"DateMission\""},
      {"an extra field",
       [](engine::SettingsStore& s) { s.setText("DateMission", "05:03:2026_1_2_3_9_5"); },
       "MISSION: error: \"DateMission\""},
      {"a kind past 9",
       [](engine::SettingsStore& s) { s.setText("DateMission", "05:03:2026_1_2_13_9"); },
       "MISSION: error: \"DateMission\""},
      {"an integer", [](engine::SettingsStore& s) { s.setInt("DateMission", 5); },
       "PROFILE: error: \"DateMission\" holds 5; a new day is used"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.store(save().store());
    // A leftover count from the broken day. The new draw either removes the key or sets it to 0,
    // and stored() reads 0 in both cases.
    store->setInt("UseHealingProcess", 40);
    // Capture starts before the reload, since one of the expected messages comes from there and
    // the others from checkDate().
    testing::internal::CaptureStderr();
    save().ledger()->reload();
    missions->checkDate();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.logged), std::string::npos) << err;
    const auto day = game::missions::readDayRecord(record());
    ASSERT_TRUE(day) << record();
    EXPECT_EQ(day->date, "05:03:2026");
    EXPECT_NE(stored("UseHealingProcess"), 40);
  }
}

// Without a date no day can be drawn, and guessing one could wipe the counts of a real day. Daily
// missions therefore stand still, while achievements go on counting.
TEST_F(Missions, UnreadableClockLeavesThePanelEmptyAndTheStoreAlone) {
  // Set before open(), because the controller already asks for the date in its first frame.
  today = std::nullopt;
  testing::internal::CaptureStderr();
  open();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("MISSION: error: the clock cannot be read"), std::string::npos) << err;
  EXPECT_FALSE(has("DateMission"));
  for (int k = 0; k < 10; ++k) EXPECT_FALSE(entry(Family::Daily, k)->activeSelf());
  report(Event::BattlePlayed);
  EXPECT_FALSE(has("TimesPlayProcess"));
  EXPECT_EQ(stored("TryHardProcess"), 1) << "achievements need no date";
}

// Counting works on the saved profile and does not need the controller. One event may feed both
// families: a battle played raises the daily TimesPlay and the achievement TryHard.
TEST_F(Missions, EventsFeedTodaysKindsAndEveryAchievementWithNoPanelOnScreen) {
  putText("DateMission", kDay);
  // Makes sure that the counts below cannot come from a panel's controller.
  ASSERT_EQ(ui::MissionController::instance, nullptr);
  report(Event::BattlePlayed);
  report(Event::BattlePlayed);
  report(Event::HealingUsed);
  report(Event::ThreeStarWin);
  report(Event::HeroLevelUp);
  report(Event::LevelsCleared, 7);
  report(Event::LevelsCleared, 3);
  EXPECT_EQ(stored("TimesPlayProcess"), 2);
  EXPECT_EQ(stored("TryHardProcess"), 2);
  EXPECT_FALSE(has("UseHealingProcess")) << "not one of today's kinds";
  // The same healing that the daily list ignored today still counts for its achievement.
  EXPECT_EQ(stored(process(groupKey(kHealer))), 1);
  EXPECT_EQ(stored(process(dailyKey(kAbsoluteVictory))), 1);
  EXPECT_FALSE(has("LevelUpProcess"));
  EXPECT_EQ(stored(process(groupKey(kWeaponUpgrades))), 1);
  // This event carries a level reached, not an amount to add: 7 followed by 3 leaves 7, not 10.
  EXPECT_EQ(stored("PowerUpProcess"), 7) << "levels cleared never fall";
  EXPECT_TRUE(has("TryHard")) << "the claimed count stands beside its progress";

  // The first event of a new day draws the day, then counts for it.
  today = Date{6, 3, 2026};
  report(Event::BattlePlayed);
  const auto day = game::missions::readDayRecord(record());
  ASSERT_TRUE(day);
  EXPECT_EQ(day->date, "06:03:2026");
  // The new draw is random, so the test reads from the record whether TimesPlay is in it and
  // expects a count only then.
  const bool timesPlay = std::count(day->kinds.begin(), day->kinds.end(), kTimesPlay) > 0;
  EXPECT_EQ(has("TimesPlayProcess"), timesPlay);
  if (timesPlay) {
    // 1 and not 3: the two battles of the day before were wiped ahead of this one being counted.
    EXPECT_EQ(stored("TimesPlayProcess"), 1);
  }
  // Achievements run on across days, so this battle is added to the two from before.
  EXPECT_EQ(stored("TryHardProcess"), 3);
}

// Battle events wait in memory and go into the battle result's own commit; a battle left
// before its result counts none of them.
TEST_F(Missions, ABattlesEventsAreCountedInItsResultsCommitOnly) {
  putText("DateMission", kDay);
  for (const bool resultCommitted : {true, false}) {
    SCOPED_TRACE(resultCommitted ? "result committed" : "battle left");
    // Set back for the second pass, where the first pass's counts would otherwise remain.
    put("HeadshotProcess", 0);
    put("HeadShotTimesProcess", 0);
    put("RampageProcess", 0);
    // Taken after the puts above, so only lines written from here on are compared.
    const size_t lines = store->journal().size();
    // From here until countInto() or drop(), reports are gathered in memory and the store is left
    // untouched.
    game::missions::Gathering::begin();
    for (int i = 0; i < 5; ++i) report(Event::HeadShot);
    report(Event::EnemyKilled, 3);
    report(Event::LevelsCleared, 4);
    report(Event::LevelsCleared, 2);  // a Reach keeps the highest
    EXPECT_EQ(store->journal().size(), lines) << "nothing committed during the battle";
    EXPECT_EQ(stored("HeadshotProcess"), 0);
    if (resultCommitted) {
      // The reward and the gathered counts change the same profile inside one commit, so they are
      // saved together or not at all, and the journal grows by a single line.
      ASSERT_TRUE(save().commit("battle result level 4", [](core::Profile& p) {
        core::earn(p, core::Currency::Gold, 100);
        game::missions::Gathering::countInto(p);
        return true;
      }));
    } else {
      // A battle that was left throws its events away, so its five head shots leave no trace.
      game::missions::Gathering::drop();
    }
    // Both ways out must end the gathering, or later reports would go on piling up in memory.
    EXPECT_FALSE(game::missions::Gathering::active());
    EXPECT_EQ(store->journal().size(), lines + (resultCommitted ? 1 : 0));
    EXPECT_EQ(stored("HeadshotProcess"), resultCommitted ? 5 : 0);
    EXPECT_EQ(stored(process(dailyKey(kHeadShotTimes))), resultCommitted ? 5 : 0);
    EXPECT_EQ(stored("RampageProcess"), resultCommitted ? 3 : 0);
    EXPECT_EQ(stored("PowerUpProcess"), resultCommitted ? 4 : 0);
    if (resultCommitted) {
      EXPECT_NE(store->journal().back().find("\"HeadshotProcess\""), std::string::npos);
      EXPECT_NE(store->journal().back().find("\"Coin\""), std::string::npos);
    }
    // LevelsCleared keeps the highest value, so the 4 from the first pass has to be removed for
    // the second pass to expect 0. The removal goes past the ledger, hence the reload.
    store->remove("PowerUpProcess");
    save().ledger()->reload();
  }
}

// The claim itself, on a profile with no screen: what it pays and what it refuses.
TEST(MissionClaims, EachClaimPaysItsLevelOnceAndARefusalLeavesTheProfileAlone) {
  struct Case {
    const char* what;
    // An empty text means that the profile holds no day; daily claims are then refused, while
    // achievements still pay.
    std::string day;
    Family family;
    int kind;
    std::vector<std::pair<std::string, int>> marks;
    bool claims;
    int coin, diamond;     // paid
    int claimedAfter;      // the kind's claimed count afterwards
    // Set where this claim was the last one the day's other missions were waiting for.
    bool dayDone = false;  // CompleteAllMissionsProcess raised
  };
  // With TimesPlay at 4 and nothing claimed, the target of 3 is met: 500 gold are paid and the
  // claimed count becomes 3. At 5 with 3 claimed, the target of 5 pays 1 gold. At 99 with 7
  // claimed no level is left, so the claim is refused.
  const Case cases[] = {
      {"a reached level",
       kDay,
       Family::Daily,
       kTimesPlay,
       {{"TimesPlayProcess", 4}},
       true,
       500,
       0,
       3},
      {"the next level",
       kDay,
       Family::Daily,
       kTimesPlay,
       {{"TimesPlayProcess", 5}, {"TimesPlay", 3}},
       true,
       1,
       0,
       5},
      {"not reached", kDay, Family::Daily, kTimesPlay, {{"TimesPlayProcess", 2}}, false, 0, 0, 0},
      {"the last level claimed",
       kDay,
       Family::Daily,
       kTimesPlay,
       {{"TimesPlayProcess", 99}, {"TimesPlay", 7}},
       false,
       0,
       0,
       7},
      {"not one of the day's",
       kDay,
       Family::Daily,
       kUseHealing,
       {{"UseHealingProcess", 9}},
       false,
       0,
       0,
       0},
      {"no day held", "", Family::Daily, kTimesPlay, {{"TimesPlayProcess", 9}}, false, 0, 0, 0},
      {"an achievement needs no day",
       "",
       Family::Group,
       kTryHard,
       {{"TryHardProcess", 10}},
       true,
       0,
       1,
       10},
      {"the day's last other mission",
       kDay,
       Family::Daily,
       kHeadShotTimes,
       {{"HeadShotTimesProcess", 30}, {"TimesPlay", 3}, {"AbsoluteVictory", 1}},
       true,
       500,
       0,
       30,
       true},
      {"a kind past the table", kDay, Family::Group, 16, {}, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::Profile p;
    // A purse that is not empty shows that the reward is added and does not replace what was
    // there.
    p.coin = 10;
    p.dateMission = c.day;
    for (const auto& [key, v] : c.marks) p.marks[key] = v;
    const core::Profile before = p;
    game::GroupMission paid;
    EXPECT_EQ(game::missions::claimMission(p, c.family, c.kind, &paid), c.claims);
    if (!c.claims) {
      // The whole profile is compared, so a refusal that changed any compared field, not just the
      // money, would be caught.
      EXPECT_TRUE(p == before);
      continue;
    }
    EXPECT_EQ(p.coin, 10 + c.coin);
    EXPECT_EQ(p.diamond, c.diamond);
    // Each reward here is in one currency and the other column is 0, so the sum is the amount
    // paid.
    EXPECT_EQ(paid.value, c.coin + c.diamond);
    EXPECT_EQ(p.mark(game::missions::keyOf(c.family, c.kind)), c.claimedAfter);
    EXPECT_EQ(p.mark("CompleteAllMissionsProcess"), c.dayDone ? 1 : 0);
    // No case has progress for two levels, so a second claim must be refused. It also shows that
    // the paid argument may be left out.
    EXPECT_FALSE(game::missions::claimMission(p, c.family, c.kind)) << "a level pays once";
  }
}

// No frame is run and loadMission() is not called between the reports and the checks, so the
// redraw has to happen within the report itself.
TEST_F(Missions, PanelOnScreenRedrawsAsEventsCome) {
  putText("DateMission", kDay);
  open();
  EXPECT_FALSE(shown(missions->missionNotice));
  // Three battles reach the first TimesPlay target. They also bring TryHard to 3, which is short
  // of its 10, so the achievements' notice stays off.
  for (int i = 0; i < 3; ++i) report(Event::BattlePlayed);
  EXPECT_EQ(progressLabel(Family::Daily, kTimesPlay), "3/3");
  EXPECT_TRUE(claimable(Family::Daily, kTimesPlay));
  EXPECT_TRUE(shown(missions->missionNotice));
  EXPECT_TRUE(shown(missions->dailyNotice));
  EXPECT_FALSE(shown(missions->groupNotice));
  // A single boss completes BountyHunters, which turns on the notice of the other family.
  report(Event::BossKilled);
  EXPECT_EQ(progressLabel(Family::Group, kBountyHunters), "1/1");
  EXPECT_TRUE(shown(missions->groupNotice));
}

}  // namespace
}  // namespace uitest
