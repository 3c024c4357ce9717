// The missions panel: the daily draw, filling both lists, claims and showing their rewards fly.
#include "ui/mission_controller.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <variant>

#include "core/prefaps_list.h"
#include "core/save_game.h"
#include "engine/log.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/calendar.h"
#include "game/mission_deals.h"
#include "game/mission_events.h"
#include "game/sound.h"
#include "ui/counters.h"
#include "ui/object_pool_move_to_pos.h"
#include "ui/popups.h"
#include "ui/reward_effects.h"
#include "ui/ui_point.h"

namespace ui {

namespace {

// Fills the mission entries from the save and the level tables, pays claims, and runs the shown
// counters up afterwards. start() loads the tables, then checkDate() commits the day's draw and
// ends in loadMission(), which redraws both lists and the notice dots. Progress events and claims
// go to the save as commits and then reload the lists, so the panel follows what was stored. A
// paid claim opens the popup and goes on to fly(), where waiting_, inFlight_ and flying_ let one
// routine per currency send its bursts in turn. The pieces report back through operations
// registered in the constructor, and landed() settles their share.
constexpr const char* kTag = "MISSION";
constexpr const char* kReceived = "RECEIVED";
constexpr const char* kInProgress = "IN PROGRESS";
constexpr const char* kClaim = "CLAIM";
// Same figure as MenuController::kLevels; start() caps the saved campaign level with it, so a save
// that says 350 reports 300.
constexpr int kLevels = 300;
// Reward slots of the popup by reward type.
constexpr size_t kSlotGold = 7;
constexpr size_t kSlotDiamond = 8;
// Reward types 0 to 2 have an icon in an entry; fillEntry() shows no icon and writes no amount for
// a type outside that range.
constexpr size_t kRewardIcons = 3;
// One flight never carries more than a purse can hold.
constexpr int64_t kMaxPay = std::numeric_limits<int>::max();

// The arrays below hold one entry per currency, in this order.
size_t slot(core::Currency c) {
  // Anything that is not Gold lands in entry 1, so a third currency would share the diamonds'
  // entry unless this and the arrays grow with it.
  return c == core::Currency::Gold ? 0 : 1;
}

// The app's save: the day's draw, the counters and every claim are commits to it.
core::SaveGame* store() {
  // Can be null, so callers test the result before they use it.
  return engine::required<core::SaveGame>("MissionController");
}

// Accepts null, which lets callers pass the result of a child lookup straight in. An object
// already in the wanted state is left alone, so a reload does not switch it again.
void setVisible(engine::GameObject* o, bool shown) {
  if (o && o->activeSelf() != shown) o->setActive(shown);
}

// The Text may sit on the object or below it, so a marker or button can be passed instead of its
// label. Without an object or a Text nothing happens.
void setText(engine::GameObject* o, const std::string& text) {
  if (!o) return;
  if (auto* t = o->getComponentInChildren<engine::Text>()) t->text = text;
}

// The kind a claim button names: the number after its first "_", from 1; -1 when none.
int kindOf(const std::string& name, int kinds) {
  // With ten kinds, "x_3" gives 2, while "x_0", "x_11", "x_" and "x" give -1. Parsing stops at the
  // first character that is no digit, so "x_3b" also gives 2. A number too large for an int sets
  // ec and gives -1.
  const size_t cut = name.find('_');
  if (cut == std::string::npos) return -1;
  int n = 0;
  const char* begin = name.data() + cut + 1;
  const auto [end, ec] = std::from_chars(begin, name.data() + name.size(), n);
  if (ec != std::errc() || end == begin || n < 1 || n > kinds) return -1;
  return n - 1;
}

}  // namespace

MissionController::MissionController() {
  for (int k = 0; k < game::missions::kDailyKinds; ++k) {
    keyDailyMission[static_cast<size_t>(k)] = game::missions::dailyKeys()[static_cast<size_t>(k)];
    keyProcessDailyMission[static_cast<size_t>(k)] =
        game::missions::processKey(keyDailyMission[static_cast<size_t>(k)]);
  }
  for (int k = 0; k < game::missions::kGroupKinds; ++k) {
    keyGroupMission[static_cast<size_t>(k)] = game::missions::groupKeys()[static_cast<size_t>(k)];
    keyProcessGroupMission[static_cast<size_t>(k)] =
        game::missions::processKey(keyGroupMission[static_cast<size_t>(k)]);
  }
  // An operation called with something other than an object handle gets an empty handle instead of
  // an exception from std::get.
  auto handleArg = [](const engine::Value& v) {
    const auto* h = std::get_if<engine::ObjectHandle>(&v);
    return h ? *h : engine::ObjectHandle{};
  };
  addOperation("receiveDailyMission",
               [this, handleArg](const engine::Value& v) { receiveDailyMission(handleArg(v)); });
  addOperation("receiveGroupMission",
               [this, handleArg](const engine::Value& v) { receiveGroupMission(handleArg(v)); });
  addOperation("loadMission", [this](const engine::Value&) { loadMission(); });
  addOperation("checkDate", [this](const engine::Value&) { checkDate(); });
  // Where the reward pieces land: each shows its share; the reward is in the purse already.
  addOperation("missionCoinLanded", [this, handleArg](const engine::Value& v) {
    landed(handleArg(v), core::Currency::Gold);
  });
  // Both landing names are spelled again in launch(), which passes them to the effects. A rename
  // here without one there leaves the pieces reporting to an operation that does not exist.
  addOperation("missionDiamondLanded", [this, handleArg](const engine::Value& v) {
    landed(handleArg(v), core::Currency::Diamond);
  });
}

MissionController::~MissionController() {
  // The cast picks the MissionView base, the same pointer awake() attached, so the view list is
  // never left with a pointer to a destroyed controller.
  game::detach(game::views().missions, static_cast<game::MissionView*>(this));
}

void MissionController::awake() {
  // A second controller fails to claim the instance and is not attached, so mission changes are
  // not sent to it.
  if (claimInstance()) game::attach(game::views().missions, static_cast<game::MissionView*>(this));
}

void MissionController::start() {
  if (instance != this) return;
  // The tables come first: checkDate() ends in loadMission(), which indexes both lists by kind.
  loadDatalistGroupMission();
  checkDate();
  // Levels cleared before the missions came count at once.
  if (core::SaveGame* s = store())
    game::missions::report(game::missions::Event::LevelsCleared,
                           std::clamp(s->profile().levelCampaign, 0, kLevels));
}

void MissionController::onDestroy() {
  // The panel goes while pieces fly: the counters show what they held back at once.
  // (Pieces already flying land on the counter by themselves.)
  const int gold = waiting_[0], diamonds = waiting_[1];
  // Cleared before the counters are told, so owed() no longer reports these amounts and
  // flyInTurn() finds nothing left to send.
  waiting_ = {0, 0};
  inFlight_ = {0, 0};
  // Optional here: going with its screen, the counters may have gone first.
  if (Counters* counters = wiring.counters.find()) {
    showAtOnce(*counters, core::Currency::Gold, gold);
    showAtOnce(*counters, core::Currency::Diamond, diamonds);
  }
}

void MissionController::loadDatalistGroupMission() {
  listDailyMission = game::readMissionTable(game::dataDailyMission, "the daily mission table");
  listGroupMission = game::readMissionTable(game::dataGroupMission, "the achievement table");
  // One entry per kind whatever the table holds, so indexing by kind stays in range. A kind
  // without rows gets an empty level list.
  listDailyMission.resize(game::missions::kDailyKinds);
  listGroupMission.resize(game::missions::kGroupKinds);
}

void MissionController::checkDate() {
  core::SaveGame* s = store();
  dateString = game::today();
  if (!s) return;
  if (dateString.empty()) {
    // clockLogged_ keeps this to one line in the log, since checkDate() may be called again while
    // the clock stays unreadable.
    if (!clockLogged_) engine::logError(kTag, "the clock cannot be read; no missions shown today");
    clockLogged_ = true;
    return;
  }
  // The draw goes into a local array and reaches dailyInt after the commit has succeeded; a
  // refused commit leaves dailyInt as it was.
  std::array<int, game::missions::kDailyShown> kinds{};
  // A new day's draw, yesterday's counters gone and the achievement counters made: one commit.
  if (!s->commit("draw missions day " + dateString, [&](core::Profile& p) {
        return game::missions::drawDay(p, dateString, &kinds);
      })) {
    engine::logError(kTag, "the day's missions could not be written; no daily missions today");
    return;
  }
  dailyInt = kinds;
  loadMission();
}

void MissionController::loadMission() {
  if (dateString.empty()) return;
  // Both results are taken before they are combined, because each call also fills its list.
  // Calling them inside the || would skip the second list whenever the first has something to
  // claim.
  const bool daily = loadDailyMission();
  const bool group = loadGroupMission();
  engine::World& w = world();
  setVisible(w.get(dailyNotice), daily);
  setVisible(w.get(groupNotice), group);
  setVisible(w.get(missionNotice), daily || group);
}

bool MissionController::loadDailyMission() {
  engine::GameObject* panel = world().get(missionPanel);
  engine::GameObject* entries = panel ? panel->childAt({3, 0}) : nullptr;
  core::SaveGame* s = store();
  if (!entries || !s) return false;
  // All entries are hidden first, so those of an earlier day disappear; the loop then shows the
  // ones drawn for today.
  for (engine::GameObject* e : entries->children()) setVisible(e, false);
  bool claimable = false;
  for (int m : dailyInt) {
    // Before the first successful draw dailyInt holds -1 in its first three places, and those must
    // not be used as an index.
    if (m < 0 || m >= game::missions::kDailyKinds) continue;
    const auto& levels = listDailyMission[static_cast<size_t>(m)];
    engine::GameObject* entry = entries->child(static_cast<size_t>(m));
    const game::missions::Counts c =
        game::missions::counts(s->profile(), keyDailyMission[static_cast<size_t>(m)]);
    const game::GroupMission* level = game::missions::currentLevel(levels, c.claimed);
    // A kind without an entry object or without a level is passed over, and its entry stays hidden
    // from the step above.
    if (!entry || !level) continue;
    // fillEntry() stands on the left on purpose: with claimable first, || would stop calling it
    // after the first claimable mission and the remaining entries would keep old figures.
    claimable = fillEntry(entry, *level, c) || claimable;
    setVisible(entry, true);
  }
  return claimable;
}

bool MissionController::loadGroupMission() {
  engine::GameObject* panel = world().get(missionPanel);
  engine::GameObject* entries = panel ? panel->childAt({4, 0}) : nullptr;
  core::SaveGame* s = store();
  if (!entries || !s) return false;
  bool claimable = false;
  // Achievements are not hidden first as the daily entries are: all kinds stay on the list, and
  // one without a level keeps the look it had.
  for (int i = 0; i < game::missions::kGroupKinds; ++i) {
    const auto& levels = listGroupMission[static_cast<size_t>(i)];
    engine::GameObject* entry = entries->child(static_cast<size_t>(i));
    const game::missions::Counts c =
        game::missions::counts(s->profile(), keyGroupMission[static_cast<size_t>(i)]);
    const game::GroupMission* level = game::missions::currentLevel(levels, c.claimed);
    if (!entry || !level) continue;
    claimable = fillEntry(entry, *level, c) || claimable;
  }
  return claimable;
}

// Puts the entry in one of three states from progress, claimed count and the level's count. For a
// level of 10: progress 4 shows the marker, progress 12 with 0 claimed shows the button, and
// progress 12 with 10 claimed shows it as done. Returns true for the button state alone, which is
// what lights the notice dots.
bool MissionController::fillEntry(engine::GameObject* entry, const game::GroupMission& level,
                                  const game::missions::Counts& counts) {
  engine::GameObject* content = entry->child(0);
  if (!content) return false;
  const int c = counts.progress;
  setText(content->child(0), level.name);
  // The bar stops at full but the label does not: 4 of 10 fills 0.4 with "4/10", 12 of 10 fills 1
  // with "12/10".
  if (engine::GameObject* bar = content->childAt({1, 0})) {
    if (auto* img = bar->getComponent<engine::Image>())
      img->fillAmount = std::min(1.f, static_cast<float>(c) / static_cast<float>(level.count));
    setText(bar->child(0), std::to_string(c) + "/" + std::to_string(level.count));
  }
  engine::GameObject* area = content->child(2);
  if (!area) return false;
  for (size_t i = 0; i < kRewardIcons; ++i)
    setVisible(area->child(i), static_cast<int>(i) == level.type);
  if (level.type >= 0 && static_cast<size_t>(level.type) < kRewardIcons)
    setText(area->childAt({static_cast<size_t>(level.type), 0, 0}),
            "x" + std::to_string(level.value));
  engine::GameObject* marker = area->child(3);
  engine::GameObject* button = area->child(4);
  // Both figures must reach the level. A claimed count of 10 with progress 6 still shows the
  // in-progress marker.
  const bool done = counts.claimed >= level.count && c >= level.count;
  // Set in each state and not just when done, because the same entry is filled again on every
  // reload and could otherwise keep an old mark.
  setVisible(marker ? marker->child(1) : nullptr, done);
  if (c < level.count) {
    setText(marker, kInProgress);
    setVisible(marker, true);
    setVisible(button, false);
    return false;
  }
  if (done) {
    // The last level is claimed: this entry is done for good.
    setText(marker, kReceived);
    setText(button, kReceived);
    setVisible(marker, true);
    setVisible(button, false);
    return false;
  }
  setText(button, kClaim);
  setVisible(marker, false);
  setVisible(button, true);
  return true;
}

// The four event methods differ in family and in the last argument of progress(): false adds the
// value, true replaces the stored one.
void MissionController::eventDailyMission(int key, int value) {
  progress(game::missions::Family::Daily, key, value, false);
}

void MissionController::setEventDailyMission(int key, int value) {
  progress(game::missions::Family::Daily, key, value, true);
}

void MissionController::eventGroupMission(int key, int value) {
  progress(game::missions::Family::Group, key, value, false);
}

void MissionController::setEventGroupMission(int key, int value) {
  progress(game::missions::Family::Group, key, value, true);
}

void MissionController::progress(game::missions::Family family, int key, int value, bool set) {
  core::SaveGame* s = store();
  const std::string name = game::missions::keyOf(family, key);
  // An empty name means there is no counter to change: nothing is committed, but the lists are
  // still reloaded below.
  if (s && !name.empty())
    s->commit((set ? "set mission " : "add to mission ") + name, [&](core::Profile& p) {
      return game::missions::addProgress(p, family, key, value, set);
    });
  loadMission();
}

void MissionController::receiveDailyMission(engine::ObjectHandle g) {
  claim(game::missions::Family::Daily, g);
}

void MissionController::receiveGroupMission(engine::ObjectHandle g) {
  claim(game::missions::Family::Group, g);
}

void MissionController::claim(game::missions::Family family, engine::ObjectHandle g) {
  const bool daily = family == game::missions::Family::Daily;
  // A button that no longer exists gives an empty name, which kindOf() turns into -1, so the press
  // is logged and pays nothing.
  const engine::GameObject* button = world().get(g);
  const std::string name = button ? button->name() : std::string();
  const int k = kindOf(name, daily ? game::missions::kDailyKinds : game::missions::kGroupKinds);
  core::SaveGame* s = store();
  if (k < 0) {
    engine::logError(kTag, "claim button \"" + name + "\" names no mission");
  } else if (s && (!daily || std::find(dailyInt.begin(), dailyInt.end(), k) != dailyInt.end())) {
    // A reference to the member list, not a copy; both claimable() and the commit work from the
    // same levels.
    const auto& levels = (daily ? listDailyMission : listGroupMission)[static_cast<size_t>(k)];
    if (const game::GroupMission* level =
            game::missions::claimable(s->profile(), family, k, levels)) {
      // Levels count from 0 in the table and from 1 in the commit's name, so table level 0 is
      // logged as "level 1".
      const std::string cause = "claim mission " + game::missions::keyOf(family, k) + " level " +
                                std::to_string(level->level + 1);
      // Filled inside the commit, so the popup and the flight show what was really paid and not
      // what was read before it.
      game::GroupMission paid;
      // Claim and reward in one commit: a second press finds the level claimed, a quit at any
      // moment finds both or neither.
      if (s->commit(cause, [&](core::Profile& p) {
            return game::missions::claimMission(p, family, k, levels, &paid);
          })) {
        game::playEffectWhileRunning(world(), 7);  // "Gift"
        // Empty for a reward type that is no currency; the popup then opens without a slot and
        // nothing flies.
        const std::optional<core::Currency> currency = game::rewardCurrency(paid.type);
        receive(currency, paid.value);
        if (currency) fly(*currency, paid.value);
      } else {
        engine::logError(kTag, cause + " could not be committed; nothing is paid");
      }
    }
  }
  // Runs after every outcome, so after a refused claim the button again matches the save.
  loadMission();
}

void MissionController::receive(std::optional<core::Currency> currency, int value) {
  engine::GameObject* panel = world().get(receiveMissionPanel);
  if (!panel) return;
  if (engine::GameObject* slots = panel->childAt({0, 0, 0, 0})) {
    // The popup is reused, so the slot of the previous reward has to go before the new one shows.
    for (engine::GameObject* slot : slots->children()) setVisible(slot, false);
    // Without a currency the index is one past the last child, which selects no slot.
    const size_t at = !currency                           ? slots->childCount()
                      : *currency == core::Currency::Gold ? kSlotGold
                                                          : kSlotDiamond;
    if (engine::GameObject* slot = slots->child(at)) {
      setText(slot->childAt({2, 0}), "x" + std::to_string(value));
      setVisible(slot, true);
    }
  }
  setVisible(panel, true);
  if (engine::GameObject* card = panel->child(0))
    popupScale(world(), card->handle(), {0, 1}, kPopupSeconds);
}

// Showing: the reward is in the purse from the press; its counter holds it back and the pieces
// run the shown figure up to it. The pieces of one currency share one burst and one pool, so a
// reward claimed while that currency's pieces fly waits for them, together with any other that
// comes meanwhile.

int MissionController::owed(core::Currency currency) const {
  // Moving an amount from waiting to flying keeps this sum: 70 waiting and 30 flying is 100 owed,
  // and still 100 when the 70 set off and the 30 have landed as 0 against 100 claimed less 30.
  const size_t t = slot(currency);
  return waiting_[t] + inFlight_[t];
}

void MissionController::fly(core::Currency currency, int value) {
  if (value <= 0) return;
  const size_t t = slot(currency);
  // Added in 64 bits and then capped, because two large rewards could overflow an int before the
  // cap applies.
  waiting_[t] = static_cast<int>(std::min<int64_t>(int64_t{waiting_[t]} + value, kMaxPay));
  // Held back from the press while it waits; the effect that carries it holds it from its start.
  if (Counters* counters = wiring.counters.required("MissionController::fly"))
    counters->holdShown(currency, value);
  // One routine per currency. If it is already running, the amount added above is enough: 50 and
  // then 20 gold claimed during a flight leave together as 70.
  if (!flying_[t]) {
    flying_[t] = true;
    startRoutine(flyInTurn(currency));
  }
}

engine::Routine MissionController::flyInTurn(core::Currency currency) {
  const size_t t = slot(currency);
  while (waiting_[t] > 0) {
    const int value = waiting_[t];
    // Taken out of waiting_ before the first co_await, so a claim made during this flight starts a
    // new sum for the next round and is not sent twice.
    waiting_[t] = 0;
    inFlight_[t] += value;
    // The effect holds what it carries back itself, and shows at once what no piece takes.
    if (Counters* counters = wiring.counters.required("MissionController::fly"))
      showAtOnce(*counters, currency, value);
    // When launch() returns false nothing is left held back, as the amount was released just
    // above, and the routine goes on without waiting.
    if (launch(currency, value)) {
      // The pieces need the delay and the burst to appear. Asking piecesOut() earlier could find
      // none active and end the flight before it began.
      co_await engine::WaitSeconds{kFlyDelay + RewardEffects::kBurstSeconds};
      co_await engine::NextFrame{};
      while (inFlight_[t] > 0 && piecesOut(currency)) co_await engine::NextFrame{};
    }
    // Whatever the pieces did not report is dropped here, so a lost piece cannot keep owed() above
    // zero or block the next burst.
    inFlight_[t] = 0;
  }
  // No co_await lies between the last test of waiting_ and this line, so a claim cannot slip in
  // and be left without a routine.
  flying_[t] = false;
}

bool MissionController::launch(core::Currency currency, int value) {
  RewardEffects* fx = wiring.effects.required("MissionController::fly");
  Counters* counters = wiring.counters.required("MissionController::fly");
  core::PrefapsList* prefabs = wiring.prefabs.required("MissionController::fly");
  if (!fx || !counters || !prefabs) return false;
  const bool coins = currency == core::Currency::Gold;
  const engine::ObjectHandle counter = coins ? counters->goldText : counters->diamondText;
  // Without the counter's text the pieces have no target; giving up here leaves the amount already
  // shown by flyInTurn().
  if (!world().get(counter)) return false;
  // The pieces burst out of the popup's reward picture.
  const engine::Vec2 origin = worldToCanvas(gameObject(), {0, 0});
  // Start point when the popup or its slot is missing: this object's own place on the canvas.
  engine::Vec3 from{origin.x, origin.y, 0};
  if (engine::GameObject* panel = world().get(receiveMissionPanel))
    if (engine::GameObject* slot =
            panel->childAt({0, 0, 0, 0, coins ? kSlotGold : kSlotDiamond, 1}))
      from = fx->uiPoint(slot->handle());
  // The branches differ in template, pool and landing operation. These must stay matched, since
  // piecesOut() watches the pool of the same currency and landed() reduces that currency's amount.
  if (coins)
    startRoutine(fx->setCoinEffect({}, from, counter, value, kFlyDelay, "missionCoinLanded",
                                   gameObject().handle(), prefabs->coinEffect,
                                   prefabs->coinEffectPool));
  else
    startRoutine(fx->setDiamondEffect({}, from, counter, value, kFlyDelay, "missionDiamondLanded",
                                      gameObject().handle(), prefabs->diamondEffect,
                                      prefabs->diamondEffectPool));
  return true;
}

bool MissionController::piecesOut(core::Currency currency) const {
  core::PrefapsList* prefabs = wiring.prefabs.required("MissionController::fly");
  const engine::GameObject* pool =
      prefabs ? world().get(currency == core::Currency::Gold ? prefabs->coinEffectPool
                                                             : prefabs->diamondEffectPool)
              : nullptr;
  // With no pool to watch the answer is false, which ends the wait in flyInTurn() instead of
  // holding it forever.
  if (!pool) return false;
  // Any active child counts, whoever launched it; flyInTurn() therefore also stops as soon as
  // inFlight_ reaches 0.
  for (const engine::GameObject* piece : pool->children())
    if (piece->activeSelf()) return true;
  return false;
}

void MissionController::landed(engine::ObjectHandle g, core::Currency currency) {
  engine::GameObject* piece = world().get(g);
  auto* mover = piece ? piece->getComponent<ObjectPoolMoveToPos>() : nullptr;
  if (!mover) return;
  int& flying = inFlight_[slot(currency)];
  // The clamp keeps the amount from going below zero. A piece of 5 with 3 still flying takes off
  // 3, and one that lands after flyInTurn() has reset the amount takes off 0.
  flying -= std::clamp(mover->coin, 0, flying);
  // The piece shows its share on the counter once; the reward was paid at the press.
  mover->landShare();
  // A second landing report from the same piece then takes nothing more off inFlight_.
  mover->coin = 0;
  // An inactive piece no longer counts in piecesOut(), which is how the routine learns that the
  // burst is over.
  piece->setActive(false);
}

void MissionController::showAtOnce(Counters& counters, core::Currency currency, int value) {
  // Releases what holdShown() kept back; amounts of zero, as in onDestroy() with nothing waiting,
  // are not passed on.
  if (value > 0) counters.landShown(currency, value);
}

}  // namespace ui
