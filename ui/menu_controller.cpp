// The main menu's controller: mode choice, level map, star exchange and daily rewards.
#include "ui/menu_controller.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "components/scroll_snap_rect.h"
#include "core/daily_record.h"
#include "core/dont_destroy_onload.h"
#include "core/prefaps_list.h"
#include "core/save_game.h"
#include "core/static_var.h"
#include "engine/log.h"
#include "engine/object/component_ref.h"
#include "engine/object/value_args.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ad_requests.h"
#include "game/calendar.h"
#include "game/daily_deals.h"
#include "game/mission_events.h"
#include "game/screen_flow.h"
#include "game/sound.h"
#include "game/tutorial_steps.h"
#include "game/views.h"
#include "heroes/bag_controller.h"
#include "heroes/hero_controller.h"
#include "services/ads_controller.h"
#include "services/bridge_controller.h"
#include "ui/counters.h"
#include "ui/reward_effects.h"
#include "ui/sound_controller.h"
#include "ui/ui_point.h"

namespace ui {

namespace {
constexpr const char* kTag = "MENU";
// The daily card's first kDays children are the day entries, in day order. The notices and the
// chest display are found by the fixed child indices below, so adding or moving a child of the
// card means changing these numbers too.
constexpr int kDays = game::kDailyDays;
// Daily panel card children.
constexpr size_t kGoldNotice = 8;
constexpr size_t kDiamondNotice = 9;
constexpr size_t kChestDisplay = 10;
constexpr size_t kGemNotice = 11;

// The app's save: the level map reads it, every claim commits to it.
core::SaveGame* save() {
  return engine::required<core::SaveGame>("MenuController");
}

core::DontDestroyOnload* launchState() {
  return engine::required<core::DontDestroyOnload>("MenuController");
}

/// The profile in memory, or an empty one before the save has woken.
const core::Profile& profile() {
  // Static because the function returns a reference, which has to stay valid after the call.
  static const core::Profile none;
  return save() && save()->ledger() ? save()->profile() : none;
}

// Accepts null so that callers can pass the result of a child lookup unchecked. An object already
// in the wanted state is left alone.
void setVisible(engine::GameObject* o, bool shown) {
  if (o && o->activeSelf() != shown) o->setActive(shown);
}

void setText(engine::GameObject* o, const std::string& text) {
  if (!o) return;
  if (auto* t = o->getComponent<engine::Text>()) t->text = text;
}

// Index L of a level button: its place on its page plus the pages before it.
int levelOf(const engine::GameObject& button) {
  const engine::GameObject* page = button.parent();
  if (!page) return 0;
  // Uses the size of the button's own page for the pages before it, so the pages must hold equal
  // numbers of buttons. With 10 a page, the fourth button of the third page is 3 + 10 * 2 = 23.
  // loadLevelCampaign numbers the buttons the same way, and the two must agree or a press opens
  // another level than the label says.
  return static_cast<int>(button.siblingIndex() + page->childCount() * page->siblingIndex());
}
}  // namespace

// Makes these methods callable by name with an engine value; those that need an object unpack its
// handle from that value. showChestPrize schedules the two activeNotication operations by name
// alone, so the spelling there must match the one here.
MenuController::MenuController() {
  const auto handleArg = engine::handleArgument;
  addOperation("play", [this, handleArg](const engine::Value& v) { play(handleArg(v)); });
  addOperation("loadLevel", [this, handleArg](const engine::Value& v) { loadLevel(handleArg(v)); });
  addOperation("getDaily", [this, handleArg](const engine::Value& v) { getDaily(handleArg(v)); });
  addOperation("setPageCampaign", [this](const engine::Value&) { setPageCampaign(); });
  addOperation("loadLevelCampaign", [this](const engine::Value&) { loadLevelCampaign(); });
  addOperation("earnStarCampaign", [this](const engine::Value&) { earnStarCampaign(); });
  addOperation("earnFreeRuby", [this](const engine::Value&) { earnFreeRuby(); });
  addOperation("loadDaily", [this](const engine::Value&) { loadDaily(); });
  addOperation("checkDate", [this](const engine::Value&) { checkDate(); });
  addOperation("activeNoticationChest", [this](const engine::Value&) { activeNoticationChest(); });
  addOperation("activeNoticationChestGold",
               [this](const engine::Value&) { activeNoticationChestGold(); });
}

void MenuController::awake() {
  claimInstance();
}

namespace {
// The menu asks for a banner once the configuration has named banner networks (it may come
// after the menu opens); the ads facade puts it up when one is ready. Once one has been up,
// nothing more is asked.
void askForBanner(engine::Component& menu) {
  // Optional: a screen built without the services (tests') shows no banner.
  Veldra::Services::AdsController* ads = Veldra::Services::AdsController::instance;
  if (ads && ads->isBannerShowed) return;
  if (ads && !ads->bannerAds.empty()) {
    if (auto* bridge = Veldra::Bridge::BridgeController::instance) bridge->ShowBannerAd();
    return;
  }
  // Reached when there is no ads controller or its banner list is still empty. It asks again every
  // 5 seconds until one of the branches above returns; a filled list ends the asking even if there
  // is no bridge to call.
  menu.invoke("askForBanner", 5, [&menu] { askForBanner(menu); });
}
}  // namespace

void MenuController::start() {
  core::DontDestroyOnload* state = launchState();
  const bool backFromBattle = state && state->openLevelMap;
  // Cleared as soon as it is read, so that the next ordinary visit to the menu does not open the
  // level map again.
  if (backFromBattle) state->openLevelMap = false;
  // Whole-number division gives the page: level 23 at 10 a page is page 2, counted from 0. It is
  // worked out now and carried into the delayed call below.
  const int battlePage = state ? state->level / kLevelsPerPage : 0;
  // The buttons are filled in before the map is opened, so a player coming back from battle sees
  // the new stars and unlocked level at once.
  invoke("loadLevelCampaign", 0.5f, [this, backFromBattle, battlePage] {
    loadLevelCampaign();
    if (backFromBattle) showLevelMapAt(battlePage);
  });
  invoke("loadDaily", 1.f, [this] { loadDaily(); });
  askForBanner(*this);
  // Optional: a bare screen plays no music.
  if (SoundController* sound = SoundController::instance) {
    sound->turnOffSound(1);
    sound->switchTrack(0);
  }
}

// Mode choice.

void MenuController::play(engine::ObjectHandle g) {
  engine::GameObject* carousel = world().get(g);
  engine::GameObject* entries = carousel ? carousel->childAt({0, 0}) : nullptr;
  if (!entries) return;
  // Looked up without demanding it, because the level map entry opens a panel on this screen and
  // needs no flow. The branches that leave the menu demand it themselves.
  game::ScreenFlow* flow = wiring.flow.find();
  // The list slides the entries' holder, not the entries: measure on the canvas.
  const float middle = canvasCentre(*carousel).x;
  // Looks for the entry resting in the middle of the carousel and acts on that one only. A centre
  // 4 units off counts, one 5 or more off does not, so a press while the list is between two
  // entries does nothing.
  for (size_t index : {1u, 0u, 2u}) {
    engine::GameObject* entry = entries->child(index);
    if (!entry || !entry->getComponent<engine::RectTransform>() ||
        std::fabs(canvasCentre(*entry).x - middle) >= 5)
      continue;
    if (index == 1) {
      // The panel must be shown first: setPageCampaign returns early while it is hidden.
      setVisible(world().get(campaignPanel), true);
      setPageCampaign();
      namespace step = game::first_play;
      const int current = game::currentTutorialStep(game::kFirstPlayTutorial);
      if (current == step::kPlay || current == step::kNextPlay) game::setTutorial(current);
    } else if (index == 0) {
      if (!engine::required(flow, "MenuController::play")) return;
      if (!world().screens().has("BirdHunt")) {
        // Leaving for a screen that is not there would strand the menu under its cover.
        engine::logInfo(kTag, "bird hunt is not in this build; showing the coming-soon panel");
        flow->go(game::Destination::ComingSoon);
        return;
      }
      flow->go(game::Destination::BirdHunt);
    } else if (engine::required(flow, "MenuController::play")) {
      flow->go(game::Destination::ComingSoon);
    }
    return;
  }
}

// Level map.

int MenuController::unlockedLevel() {
  // Brings the stored level into 0 to kLevels - 1, so callers can use it as an index on the map. A
  // stored -3 reads as 0, and kLevels + 5 reads as kLevels - 1; both are logged. kLevels itself
  // also reads as the last level, but without a log, since it is a normal value.
  const int stored = profile().levelCampaign;
  if (stored >= 0 && stored < kLevels) return stored;
  const int level = stored < 0 ? 0 : kLevels - 1;
  // Winning the last level unlocks the one after it, which the map does not have.
  if (stored == kLevels) return level;
  // This runs on each redraw of the map and each press of a level, so the flag keeps one bad value
  // from filling the log.
  if (!levelLogged_) {
    levelLogged_ = true;
    engine::logError(kTag, "\"LevelCampaign\" is " + std::to_string(stored) +
                               ", outside the map; it reads as " + std::to_string(level));
  }
  return level;
}

void MenuController::setPageCampaign() {
  engine::GameObject* panel = world().get(campaignPanel);
  if (!panel || !panel->activeSelf()) return;
  engine::GameObject* list = panel->childAt({0, 0});
  if (auto* pages = list ? list->getComponent<components::ScrollSnapRect>() : nullptr) {
    // Opens the page of the level to play next: unlocked level 23 at 10 a page gives page 2.
    // startingPage has to be set before initStart, which opens it.
    pages->startingPage = unlockedLevel() / kLevelsPerPage;
    pages->initStart();
  }
}

// Unlike setPageCampaign, this shows the panel itself and opens the page it is given, which after
// a battle is the page of the level just played and not that of the newest one.
void MenuController::showLevelMapAt(int page) {
  engine::GameObject* panel = world().get(campaignPanel);
  if (!panel) return;
  setVisible(panel, true);
  engine::GameObject* list = panel->childAt({0, 0});
  if (auto* pages = list ? list->getComponent<components::ScrollSnapRect>() : nullptr) {
    pages->startingPage = page;
    pages->initStart();
  }
}

void MenuController::loadLevelCampaign() {
  engine::GameObject* panel = world().get(campaignPanel);
  engine::GameObject* pages = panel ? panel->childAt({0, 0, 0}) : nullptr;
  if (!pages) return;
  const int unlocked = unlockedLevel();
  // A record that could not be read shows no stars; the profile logged it once, when read.
  const core::StarRecord& stars = profile().levelSave;
  for (size_t p = 0; p < pages->childCount(); ++p) {
    engine::GameObject* page = pages->child(p);
    const size_t n = page->childCount();
    for (size_t j = 0; j < n; ++j) {
      engine::GameObject* button = page->child(j);
      // Levels count from 0 across the pages, while the label shows them from 1: button 3 of page
      // 2, at 10 a page, is level 23 and reads "24".
      const int level = static_cast<int>(j + n * p);
      engine::GameObject* face = button->child(0);
      engine::GameObject* marks = button->child(1);
      if (!face || !marks) continue;
      setText(face->child(1), std::to_string(level + 1));
      // The unlocked level itself is open, so a map with unlocked level 5 shows 0 to 5 as playable
      // and locks 6 onwards. Child 0 of the face is the open look and child 2 the locked one;
      // exactly one of them is shown.
      const bool locked = unlocked < level;
      setVisible(face->child(0), !locked);
      setVisible(face->child(2), locked);
      setVisible(marks, !locked);
      if (engine::GameObject* open = face->child(0))
        if (auto* img = open->getComponent<engine::Image>())
          img->sprite =
              level == unlocked ? "Sprites\\UI\\LevelButtonCurrent" : "Sprites\\UI\\LevelButton";
      // Keys land on the level to play next.
      if (auto* b = button->getComponent<engine::Button>()) b->focusDefault = level == unlocked;
      const int s = stars.star(level);
      // Children 3 to 5 of the marks are the earned stars. With s = 2, children 3 and 4 show and 5
      // is hidden; hiding matters as well because the same buttons are redrawn later.
      for (int k = 0; k < 3; ++k) setVisible(marks->child(static_cast<size_t>(3 + k)), k < s);
    }
  }
  showStarCount();
}

void MenuController::showStarCount() {
  engine::GameObject* panel = world().get(campaignPanel);
  // The first number is the star balance as stored and is not capped, so it can exceed the price
  // beside it.
  setText(panel ? panel->childAt({0, 2, 0}) : nullptr,
          std::to_string(profile().starEarn) + "/" + std::to_string(game::kStarsPerExchange));
}

void MenuController::loadLevel(engine::ObjectHandle g) {
  engine::GameObject* button = world().get(g);
  if (!button) return;
  const int level = levelOf(*button);
  // The press is checked here again, since the lock drawn on a button only changes its look and
  // does not stop this operation from being called.
  if (unlockedLevel() < level || level >= kLevels) return;
  core::DontDestroyOnload* state = launchState();
  game::ScreenFlow* flow = wiring.flow.required("MenuController::loadLevel");
  // Without the launch state the battle would play another level than the one pressed.
  if (!state || !flow) return;
  // Set before the flow leaves, since the chosen level travels in the launch state. start() reads
  // it again later to find the page to return to.
  state->level = level;
  game::playEffectWhileRunning(world(), 0);
  flow->go(game::Destination::Campaign);
}

void MenuController::earnStarCampaign() {
  core::SaveGame* s = save();
  // Too few stars is an ordinary case and ends quietly; only a commit that fails after this check
  // is logged.
  if (!s || profile().starEarn < game::kStarsPerExchange) return;
  if (!s->commit("exchange " + std::to_string(game::kStarsPerExchange) + " stars for " +
                     std::to_string(game::kDiamondsPerExchange) + " diamonds",
                 [](core::Profile& p) { return game::exchangeStars(p); })) {
    engine::logError(kTag, "the stars could not be exchanged; no diamonds given");
    return;
  }
  // From here on it is display only: stars and diamonds have already changed together in the
  // commit, and showStarCount reads the new balance from the profile.
  showDiamondsWon(game::kDiamondsPerExchange);
  diamondsToCounter(game::kDiamondsPerExchange, 0.2f);
  showStarCount();
}

void MenuController::earnFreeRuby() {
  // The callback may run after the menu is gone, so it holds a reference it can check instead of
  // `this`. If the menu no longer exists, the callback does nothing.
  const engine::ComponentRef<MenuController> self(*this);
  game::showRewarded(
      [self] {
        if (MenuController* menu = self.get()) menu->onFreeRubyRewarded();
      },
      [] { game::notify("No video available", 2); });
}

void MenuController::onFreeRubyRewarded() {
  core::SaveGame* s = save();
  // The panel and the flying diamonds follow only a commit that went through, so nothing is shown
  // as won that the save did not take.
  if (!s || !s->commit("video reward " + std::to_string(game::kVideoDiamonds) + " diamonds",
                       [](core::Profile& p) { return game::videoReward(p); }))
    return;
  showDiamondsWon(game::kVideoDiamonds);
  diamondsToCounter(game::kVideoDiamonds, 0.2f);
}

void MenuController::showDiamondsWon(int amount) {
  if (engine::GameObject* panel = world().get(freeRuby)) {
    setText(panel->childAt({0, 0, 0, 1}), "+" + std::to_string(amount));
    panel->setActive(true);
  }
}

// Fly-to rewards: from the world origin to a counter, of a reward committed already; the shop
// controller on this object lands each piece's share on the counter.

void MenuController::coinsToCounter(int amount, float delay) {
  RewardEffects* fx = wiring.effects.required("MenuController's fly-to gold");
  Counters* counters = wiring.counters.required("MenuController's fly-to gold");
  core::PrefapsList* prefabs = wiring.prefabs.required("MenuController's fly-to gold");
  // Without one of these the flight is skipped, but the reward is not lost, because callers commit
  // it before they come here.
  if (!fx || !counters || !prefabs) return;
  const engine::Vec2 origin = worldToCanvas(gameObject(), {0, 0});
  startRoutine(fx->setCoinEffect({}, {origin.x, origin.y, 0}, counters->goldText, amount, delay,
                                 "setActiveCoin", gameObject().handle(), prefabs->coinEffect,
                                 prefabs->coinEffectPool));
}

void MenuController::diamondsToCounter(int amount, float delay) {
  RewardEffects* fx = wiring.effects.required("MenuController's fly-to diamonds");
  Counters* counters = wiring.counters.required("MenuController's fly-to diamonds");
  core::PrefapsList* prefabs = wiring.prefabs.required("MenuController's fly-to diamonds");
  if (!fx || !counters || !prefabs) return;
  const engine::Vec2 origin = worldToCanvas(gameObject(), {0, 0});
  startRoutine(fx->setDiamondEffect({}, {origin.x, origin.y, 0}, counters->diamondText, amount,
                                    delay, "setActiveDiamond", gameObject().handle(),
                                    prefabs->diamondEffect, prefabs->diamondEffectPool));
}

// Daily reward.

std::string MenuController::today() {
  return game::today();
}

void MenuController::setDateReader(DateReader reader) {
  game::setDateReader(std::move(reader));
}

void MenuController::checkDate() {
  dateString = getTime();
  // Reset before the early return below, so a day that cannot be read does not keep an old "clock
  // behind" answer.
  clockBehind_ = false;
  core::SaveGame* s = save();
  if (dateString.empty() || !s) return;
  const core::DailyRecord& record = profile().daily;
  // True when the record bears a later day than the device's clock, for instance after the clock
  // was set back. The record is then left as it is, and loadDaily offers nothing.
  clockBehind_ = core::isLaterDay(record.date, dateString);
  if (clockBehind_) {
    // Each such record date is logged once; the check itself runs again with each loadDaily,
    // including the one after a claim.
    if (behindSaid_ != record.date) {
      behindSaid_ = record.date;
      engine::logError(kTag, "the daily reward's day " + record.date + " is later than today, " +
                                 dateString + "; nothing is due until it has passed");
    }
    return;
  }
  // The next day begins only when the current one was claimed and the date has changed. An
  // unclaimed reward therefore waits however many days go by, and missing days does not skip any.
  if (record.date == dateString || !record.claimed) return;
  const std::string today = dateString;
  // The index counts from 0 and the label from 1, wrapping at the end: with index kDays - 1
  // claimed, the remainder is 0 and the label reads day 1.
  s->commit("daily day " + std::to_string((record.index + 1) % kDays + 1) + " begins",
            [&today](core::Profile& p) { return game::moveDailyOn(p, today); });
}

engine::GameObject* MenuController::dailyCard() const {
  engine::GameObject* panel = world().get(dailyPanel);
  return panel ? panel->child(0) : nullptr;
}

void MenuController::loadDaily() {
  // Until the tutorial is finished the date is not checked either, so the daily record does not
  // move and the panel stays shut.
  if (!save() || !profile().hasMark("TutorialFinish")) return;
  // Has to come before the marks are drawn: it can move the record to a new day, and it sets
  // clockBehind_, which decides whether today's entry is due.
  checkDate();
  const core::DailyRecord& record = profile().daily;
  engine::GameObject* card = dailyCard();
  if (!card) return;
  for (int day = 0; day < kDays; ++day) {
    engine::GameObject* entry = card->child(static_cast<size_t>(day));
    if (!entry) continue;
    const bool today = day == record.index;
    setVisible(entry->child(0), today && !record.claimed && !clockBehind_);
    // Child 0 marks the entry that is due and child 2 those already taken. With index 2 unclaimed,
    // days 0 and 1 are taken and day 2 is due; once claimed, all three are taken and none is due.
    setVisible(entry->child(2), day < record.index || (today && record.claimed));
  }
  // Opens the panel unasked when a reward is due. It does not close it otherwise, so a player who
  // has just claimed keeps looking at the result.
  if (!record.claimed && !clockBehind_) setVisible(world().get(dailyPanel), true);
}

void MenuController::getDaily(engine::ObjectHandle g) {
  engine::GameObject* entry = world().get(g);
  core::SaveGame* s = save();
  // A claim before today was read would stamp no date and count as yesterday's.
  if (dateString.empty()) dateString = getTime();
  if (entry && s) {
    // The entry's place on the card is its day, which is why the day entries must come first and
    // in order.
    const int day = static_cast<int>(entry->siblingIndex());
    const game::DayReward& reward = game::dayReward(day);
    // A chest day's prize is drawn before the claim, and given with it.
    std::optional<game::ChestPrize> prize;
    // Drawn only for the day the record stands at; a press on any other day goes to claimDaily
    // without a prize.
    if (reward.chest() && day == profile().daily.index)
      prize = game::drawChestPrize(*reward.chest());
    // A copy taken before the commit, because the claim is stamped with this day.
    const std::string today = dateString;
    // The claim is recorded with its reward: a second tap while the coins fly finds it claimed.
    if (s->commit("claim daily day " + std::to_string(day + 1),
                  [&](core::Profile& p) { return game::claimDaily(p, today, day, prize); })) {
      game::missions::refreshPanel();
      recevieDaily(reward, prize);
    }
  }
  // Runs whether or not the claim went through, so the marks always follow the record.
  loadDaily();
}

void MenuController::showNotice(int child, bool shown) {
  if (engine::GameObject* card = dailyCard())
    setVisible(card->child(static_cast<size_t>(child)), shown);
}

void MenuController::recevieDaily(const game::DayReward& reward,
                                  const std::optional<game::ChestPrize>& prize) {
  game::playEffectWhileRunning(world(), 0);
  using Kind = game::DayReward::Kind;
  switch (reward.kind) {
    case Kind::Gold:
      showDailyGold(reward.count);
      break;
    case Kind::Diamonds:
      showDailyDiamonds(reward.count);
      break;
    case Kind::Chest1:
      showDailyChest(1, prize);
      break;
    case Kind::Chest2:
      showDailyChest(2, prize);
      break;
  }
}

void MenuController::showDailyGold(int count) {
  // The amount is written before the notice is shown, so an earlier figure does not appear first.
  if (engine::GameObject* card = dailyCard())
    setText(card->childAt({kGoldNotice, 0, 0, 1}), "+" + std::to_string(count));
  showNotice(kGoldNotice, true);
  coinsToCounter(count, 0.2f);
}

void MenuController::showDailyDiamonds(int count) {
  if (engine::GameObject* card = dailyCard())
    setText(card->childAt({kDiamondNotice, 0, 0, 1}), "+" + std::to_string(count));
  showNotice(kDiamondNotice, true);
  diamondsToCounter(count, 0.2f);
}

void MenuController::showDailyChest(int look, const std::optional<game::ChestPrize>& prize) {
  engine::GameObject* card = dailyCard();
  engine::GameObject* display = card ? card->child(kChestDisplay) : nullptr;
  // showChestPrize puts its notice off by a second, so the chest display shown below is seen
  // first.
  if (prize) showChestPrize(*prize);
  if (display)
    for (size_t l = 1; l <= 4; ++l) setVisible(display->child(l), static_cast<int>(l) == look);
  setVisible(display, true);
}

// Commits a prize by itself, apart from any daily claim. getDaily must not go through here: its
// commit already gives the prize along with the claim, and this would give it a second time.
void MenuController::setChest(int k, int countGem) {
  core::SaveGame* s = save();
  const game::ChestPrize prize = game::chestPrize(k, countGem);
  if (!s || !s->commit("daily chest prize " + std::to_string(k) + " of " + std::to_string(countGem),
                       [&](core::Profile& p) { return game::giveChestPrize(p, prize); }))
    return;
  game::missions::refreshPanel();
  showChestPrize(prize);
}

// Shows a prize and credits nothing, so it may be called only after the commit that gave it. Kind
// 0 is gold and takes the first branch; other kinds are shown as gems.
void MenuController::showChestPrize(const game::ChestPrize& prize) {
  engine::GameObject* card = dailyCard();
  if (prize.kind == 0) {
    if (card) setText(card->childAt({kGoldNotice, 0, 0, 1}), "+" + std::to_string(prize.count));
    // The notice opens after 1 second and the coins start at 1.85, so the amount can be read for
    // 0.85 seconds before they fly. A plain gold day has no chest to wait for and uses 0.2.
    coinsToCounter(prize.count, 1.85f);
    invoke("activeNoticationChestGold", 1.f);
    return;
  }
  // The bag redraws from the profile the claim changed.
  if (heroes::BagController* bag = wiring.bag.find())
    bag->init();
  else if (heroes::HeroController* heroes = wiring.heroes.required("MenuController's gem prize"))
    heroes->loadBagData();
  if (engine::GameObject* picture = card ? card->childAt({kGemNotice, 0, 1, 0}) : nullptr) {
    setText(picture->child(0), "x" + std::to_string(prize.count));
    // gemIndex is used as an index without a check here, so a prize of a kind other than 0 must
    // carry one that exists in gemID.
    if (auto* img = picture->getComponent<engine::Image>()) {
      // The gem given, at its own level: a level-3 picture for a level-1 prize misleads.
      img->sprite = "Sprites\\Gem\\" + core::StaticVar::gemID[static_cast<size_t>(prize.gemIndex)];
      img->setNativeSize();
    }
  }
  // Picture and count are already set by now; the delay leaves the chest display on screen for a
  // second before the gem notice appears.
  invoke("activeNoticationChest", 1.f);
}

void MenuController::activeNoticationChest() {
  showNotice(kGemNotice, true);
}

void MenuController::activeNoticationChestGold() {
  showNotice(kGoldNotice, true);
}

}  // namespace ui
