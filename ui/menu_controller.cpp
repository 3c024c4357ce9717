// The main menu's controller: mode choice, level map, star exchange and daily rewards.
#include "ui/menu_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "components/scroll_snap_rect.h"
#include "core/daily_record.h"
#include "core/dont_destroy_onload.h"
#include "core/level_stars.h"
#include "core/prefaps_list.h"
#include "core/save_game.h"
#include "core/static_var.h"
#include "engine/log.h"
#include "engine/object/value_args.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/bag_controller.h"
#include "heroes/hero_controller.h"
#include "services/ads_controller.h"
#include "services/bridge_controller.h"
#include "ui/mission_events.h"
#include "ui/sound_controller.h"
#include "ui/tutorial_steps.h"
#include "ui/ui_controller.h"
#include "ui/ui_point.h"

namespace ui {

namespace {
constexpr const char* kTag = "MENU";
constexpr const char* kDailyKey = "DailySave";
constexpr const char* kStarKey = "StarEarn";
constexpr int kDays = 7;
// Daily panel card children.
constexpr size_t kGoldNotice = 8;
constexpr size_t kDiamondNotice = 9;
constexpr size_t kChestDisplay = 10;
constexpr size_t kGemNotice = 11;

struct DayReward {
  int kind;  // as recevieDaily takes it
  int count;
};
constexpr DayReward kDayRewards[kDays] = {{0, 1000}, {1, 20}, {0, 5000}, {1, 20},
                                          {2, 1},    {1, 50}, {3, 1}};

MenuController::DateReader& dateReader() {
  static MenuController::DateReader reader;
  return reader;
}

std::optional<MenuController::LocalDate> deviceDate() {
  const std::time_t now = std::time(nullptr);
  if (now == static_cast<std::time_t>(-1)) return std::nullopt;
  std::tm local{};
#if defined(_WIN32)
  if (localtime_s(&local, &now) != 0) return std::nullopt;
#else
  if (!localtime_r(&now, &local)) return std::nullopt;
#endif
  return MenuController::LocalDate{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

core::SaveGame* save() {
  return core::SaveGame::instance;
}

int storedInt(const std::string& key) {
  return save() ? save()->getKey(key, 0) : 0;
}

void setVisible(engine::GameObject* o, bool shown) {
  if (o && o->activeSelf() != shown) o->setActive(shown);
}

void setText(engine::GameObject* o, const std::string& text) {
  if (!o) return;
  if (auto* t = o->getComponent<engine::Text>()) t->text = text;
}

std::optional<core::DailyRecord> storedDaily() {
  const std::optional<std::string> text = save() ? save()->getKey(kDailyKey) : std::nullopt;
  if (!text || text->empty()) return std::nullopt;
  return core::readDailyRecord(*text);
}

// Index L of a level button: its place on its page plus the pages before it.
int levelOf(const engine::GameObject& button) {
  const engine::GameObject* page = button.parent();
  if (!page) return 0;
  return static_cast<int>(button.siblingIndex() + page->childCount() * page->siblingIndex());
}
}  // namespace

MenuController::MenuController() {
  const auto handleArg = engine::handleArgument;
  addOperation("play", [this, handleArg](const engine::Value& v) { play(handleArg(v)); });
  addOperation("loadLevel", [this, handleArg](const engine::Value& v) { loadLevel(handleArg(v)); });
  addOperation("getDaily", [this, handleArg](const engine::Value& v) { getDaily(handleArg(v)); });
  addOperation("setPageCampaign", [this](const engine::Value&) { setPageCampaign(); });
  addOperation("loadLevelCampaign", [this](const engine::Value&) { loadLevelCampaign(); });
  addOperation("earnStarCampaign", [this](const engine::Value&) { earnStarCampaign(); });
  addOperation("loadDaily", [this](const engine::Value&) { loadDaily(); });
  addOperation("checkDate", [this](const engine::Value&) { checkDate(); });
  addOperation("chestDaily", [this](const engine::Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) chestDaily(*s);
  });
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
  Veldra::Services::AdsController* ads = Veldra::Services::AdsController::instance;
  if (ads && ads->isBannerShowed) return;
  if (ads && !ads->bannerAds.empty()) {
    if (auto* bridge = Veldra::Bridge::BridgeController::instance) bridge->ShowBannerAd();
    return;
  }
  menu.invoke("askForBanner", 5, [&menu] { askForBanner(menu); });
}
}  // namespace

void MenuController::start() {
  core::DontDestroyOnload* state = core::DontDestroyOnload::instance;
  const bool backFromBattle = state && state->openLevelMap;
  if (backFromBattle) state->openLevelMap = false;
  const int battlePage = state ? state->level / kLevelsPerPage : 0;
  invoke("loadLevelCampaign", 0.5f, [this, backFromBattle, battlePage] {
    loadLevelCampaign();
    if (backFromBattle) showLevelMapAt(battlePage);
  });
  invoke("loadDaily", 1.f, [this] { loadDaily(); });
  askForBanner(*this);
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
  UIController* ui = UIController::instance;
  // The list slides the entries' holder, not the entries: measure on the canvas.
  const float middle = canvasCentre(*carousel).x;
  for (size_t index : {1u, 0u, 2u}) {
    engine::GameObject* entry = entries->child(index);
    if (!entry || !entry->getComponent<engine::RectTransform>() ||
        std::fabs(canvasCentre(*entry).x - middle) >= 5)
      continue;
    if (index == 1) {
      setVisible(world().get(campaignPanel), true);
      setPageCampaign();
      if (currentTutorialStep(kFirstPlayTutorial) == 3) setTutorial(3);
      if (currentTutorialStep(kFirstPlayTutorial) == 27) setTutorial(27);
    } else if (index == 0) {
      if (!ui) return;
      if (!world().screens().has("BirdHunt")) {
        // Leaving for a screen that is not there would strand the menu under its cover.
        engine::logInfo(kTag, "bird hunt is not in this build; showing the coming-soon panel");
        ui->reset(3);
        return;
      }
      ui->reset(2);
    } else if (ui) {
      ui->reset(3);
    }
    return;
  }
}

// Level map.

int MenuController::unlockedLevel() {
  const int stored = storedInt(core::StaticVar::keySaveGame[3]);
  if (stored >= 0 && stored < kLevels) return stored;
  const int level = stored < 0 ? 0 : kLevels - 1;
  // Winning the last level unlocks the one after it, which the map does not have.
  if (stored == kLevels) return level;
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
    pages->startingPage = unlockedLevel() / kLevelsPerPage;
    pages->initStart();
  }
}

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
  core::LevelStars stars;
  const std::optional<std::string> text =
      save() ? save()->getKey(core::StaticVar::keySaveGame[11]) : std::nullopt;
  // A record that cannot be read shows no stars (its reader logs it); it is left as stored.
  std::optional<core::LevelStars> read = text ? core::readLevelStars(*text) : std::nullopt;
  if (read) stars = *read;
  size_t held = 0;
  for (const auto& chapter : stars.stars) held += std::min(chapter.size(), size_t{kLevelsPerPage});
  if (read && held < static_cast<size_t>(kLevels))
    engine::logError(kTag, "\"LevelSave\" holds " + std::to_string(held) + " of " +
                               std::to_string(kLevels) + " levels; the rest show no stars");

  for (size_t p = 0; p < pages->childCount(); ++p) {
    engine::GameObject* page = pages->child(p);
    const size_t n = page->childCount();
    for (size_t j = 0; j < n; ++j) {
      engine::GameObject* button = page->child(j);
      const int level = static_cast<int>(j + n * p);
      engine::GameObject* face = button->child(0);
      engine::GameObject* marks = button->child(1);
      if (!face || !marks) continue;
      setText(face->child(1), std::to_string(level + 1));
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
      for (int k = 0; k < 3; ++k) setVisible(marks->child(static_cast<size_t>(3 + k)), k < s);
    }
  }
  showStarCount();
}

void MenuController::showStarCount() {
  engine::GameObject* panel = world().get(campaignPanel);
  setText(panel ? panel->childAt({0, 2, 0}) : nullptr,
          std::to_string(storedInt(kStarKey)) + "/" + std::to_string(kStarsPerExchange));
}

void MenuController::loadLevel(engine::ObjectHandle g) {
  engine::GameObject* button = world().get(g);
  if (!button) return;
  const int level = levelOf(*button);
  if (unlockedLevel() < level || level >= kLevels) return;
  if (core::DontDestroyOnload* state = core::DontDestroyOnload::instance) state->level = level;
  if (UIController* ui = UIController::instance) {
    ui->onMusic(0);
    ui->reset(1);
  }
}

void MenuController::earnStarCampaign() {
  core::SaveGame* s = save();
  if (!s) return;
  const int stars = s->getKey(kStarKey, 0);
  if (stars < kStarsPerExchange) return;
  // Pays only for stars really spent: a failed write would let every tap pay again.
  if (!s->setKey(stars - kStarsPerExchange, kStarKey)) {
    engine::logError(kTag, "the stars could not be spent; no diamonds given");
    return;
  }
  if (UIController* ui = UIController::instance) {
    if (engine::GameObject* panel = world().get(ui->freeRuby)) {
      setText(panel->childAt({0, 0, 0, 1}), "+" + std::to_string(kDiamondsPerExchange));
      panel->setActive(true);
    }
  }
  diamondsToCounter(kDiamondsPerExchange, 0.2f);
  showStarCount();
}

// Fly-to rewards: from the world origin to a counter; the shop controller on this object
// credits each piece as it lands.

void MenuController::coinsToCounter(int amount, float delay) {
  UIController* ui = UIController::instance;
  core::PrefapsList* prefabs = core::PrefapsList::instance;
  if (!ui || !prefabs) return;
  const engine::Vec2 origin = worldToCanvas(gameObject(), {0, 0});
  startRoutine(ui->setCoinEffect({}, {origin.x, origin.y, 0}, ui->goldText, amount, delay,
                                 "setActiveCoin", gameObject().handle(), prefabs->coinEffect,
                                 prefabs->coinEffectPool));
}

void MenuController::diamondsToCounter(int amount, float delay) {
  UIController* ui = UIController::instance;
  core::PrefapsList* prefabs = core::PrefapsList::instance;
  if (!ui || !prefabs) return;
  const engine::Vec2 origin = worldToCanvas(gameObject(), {0, 0});
  startRoutine(ui->setDiamondEffect({}, {origin.x, origin.y, 0}, ui->diamondText, amount, delay,
                                    "setActiveDiamond", gameObject().handle(),
                                    prefabs->diamondEffect, prefabs->diamondEffectPool));
}

// Daily reward.

std::string MenuController::today() {
  const DateReader& reader = dateReader();
  const std::optional<LocalDate> date = reader ? reader() : deviceDate();
  if (!date) return "";
  if (date->day < 1 || date->day > 31 || date->month < 1 || date->month > 12 || date->year < 1 ||
      date->year > 9999) {
    engine::logError(kTag, "the clock reads day " + std::to_string(date->day) + ", month " +
                               std::to_string(date->month) + ", year " +
                               std::to_string(date->year) + "; no date today");
    return "";
  }
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%04d", date->day, date->month, date->year);
  return text;
}

void MenuController::setDateReader(DateReader reader) {
  dateReader() = std::move(reader);
}

void MenuController::checkDate() {
  dateString = getTime();
  clockBehind_ = false;
  core::SaveGame* s = save();
  if (dateString.empty() || !s) return;
  const std::optional<std::string> text = s->getKey(kDailyKey);
  if (!text || text->empty()) return;
  const std::optional<core::DailyRecord> record = core::readDailyRecord(*text);
  if (!record) {
    // Nothing is paid on a record that cannot be read, so no day is paid twice; the cycle
    // starts again at day 1 tomorrow.
    const core::DailyRecord restart{dateString, kDays - 1, true};
    engine::logError(kTag, "\"DailySave\" reads \"" + text->substr(0, 40) + "\"; it becomes \"" +
                               restart.text() + "\"");
    s->setKey(restart.text(), kDailyKey);
    return;
  }
  clockBehind_ = core::isLaterDay(record->date, dateString);
  if (clockBehind_) {
    if (behindSaid_ != record->date) {
      behindSaid_ = record->date;
      engine::logError(kTag, "the daily reward's day " + record->date + " is later than today, " +
                                 dateString + "; nothing is due until it has passed");
    }
    return;
  }
  if (record->date == dateString) return;
  if (record->claimed)
    s->setKey(core::DailyRecord{dateString, (record->index + 1) % kDays, false}.text(), kDailyKey);
}

engine::GameObject* MenuController::dailyCard() const {
  engine::GameObject* panel = world().get(dailyPanel);
  return panel ? panel->child(0) : nullptr;
}

void MenuController::loadDaily() {
  if (!save() || !save()->checkKey("TutorialFinish")) return;
  checkDate();
  const std::optional<core::DailyRecord> record = storedDaily();
  engine::GameObject* card = dailyCard();
  if (!record || !card) return;
  for (int day = 0; day < kDays; ++day) {
    engine::GameObject* entry = card->child(static_cast<size_t>(day));
    if (!entry) continue;
    const bool today = day == record->index;
    setVisible(entry->child(0), today && !record->claimed && !clockBehind_);
    setVisible(entry->child(2), day < record->index || (today && record->claimed));
  }
  if (!record->claimed && !clockBehind_) setVisible(world().get(dailyPanel), true);
}

void MenuController::getDaily(engine::ObjectHandle g) {
  engine::GameObject* entry = world().get(g);
  const std::optional<core::DailyRecord> record = storedDaily();
  // A claim before today was read would stamp no date and count as yesterday's.
  if (dateString.empty()) dateString = getTime();
  // Before the stored day the reward is not due: claimed now, it would stamp an earlier day.
  const bool due = record && !core::isLaterDay(record->date, dateString);
  if (entry && record && due && !record->claimed &&
      static_cast<int>(entry->siblingIndex()) == record->index) {
    // Written before anything is paid: a second tap while the coins fly finds it claimed.
    // A date the clock could not give is stored as "0", which no later day equals.
    const std::string date = dateString.empty() ? "0" : dateString;
    if (save()->setKey(core::DailyRecord{date, record->index, true}.text(), kDailyKey)) {
      const DayReward& reward = kDayRewards[record->index];
      recevieDaily(reward.kind, reward.count);
    }
  }
  loadDaily();
}

void MenuController::showNotice(int child, bool shown) {
  if (engine::GameObject* card = dailyCard())
    setVisible(card->child(static_cast<size_t>(child)), shown);
}

void MenuController::recevieDaily(int index, int count) {
  if (UIController* ui = UIController::instance) ui->onMusic(0);
  engine::GameObject* card = dailyCard();
  switch (index) {
    case 0:
      if (card) setText(card->childAt({kGoldNotice, 0, 0, 1}), "+" + std::to_string(count));
      showNotice(kGoldNotice, true);
      coinsToCounter(count, 0.2f);
      break;
    case 1:
      if (card) setText(card->childAt({kDiamondNotice, 0, 0, 1}), "+" + std::to_string(count));
      showNotice(kDiamondNotice, true);
      diamondsToCounter(count, 0.2f);
      break;
    case 2:
      chestDaily("Chest_1");
      break;
    case 3:
      chestDaily("Chest_2");
      break;
    default:
      break;
  }
}

void MenuController::chestDaily(const std::string& index) {
  engine::GameObject* card = dailyCard();
  engine::GameObject* display = card ? card->child(kChestDisplay) : nullptr;
  int record = -1;
  if (index == "Chest_1") record = 0;
  if (index == "Chest_2") record = 1;
  if (record >= 0) {
    const auto chests = nlohmann::json::parse(core::StaticVar::chestRandom);
    const auto& chest = chests.at(static_cast<size_t>(record));
    std::vector<int> weights;
    for (int k = 0; k < 5; ++k) weights.push_back(chest.value("Gem" + std::to_string(k), 0));
    const int k = core::StaticVar::randomNumber(weights, 100);
    setChest(k, chest.value("CountGem" + std::to_string(k), 0));
    missions::report(missions::Event::ChestOpened);
    if (display)
      for (size_t look = 1; look <= 4; ++look)
        setVisible(display->child(look), static_cast<int>(look) == record + 1);
  }
  setVisible(display, true);
}

void MenuController::setChest(int k, int countGem) {
  engine::GameObject* card = dailyCard();
  if (k == 0) {
    if (card) setText(card->childAt({kGoldNotice, 0, 0, 1}), "+" + std::to_string(countGem));
    coinsToCounter(countGem, 1.85f);
    invoke("activeNoticationChestGold", 1.f);
    return;
  }
  if (k < 1 || k > 4) return;
  const int element = core::StaticVar::randomNumber(core::StaticVar::skillPercent, 80);
  const int level = k < 3 ? k : 3;
  addGemsToBag(element * 3 + level - 1, countGem);
  if (engine::GameObject* picture = card ? card->childAt({kGemNotice, 0, 1, 0}) : nullptr) {
    setText(picture->child(0), "x" + std::to_string(countGem));
    if (auto* img = picture->getComponent<engine::Image>()) {
      // The gem given, at its own level: a level-3 picture for a level-1 prize misleads.
      img->sprite =
          "Sprites\\Gem\\" + core::StaticVar::gemID[static_cast<size_t>(element * 3 + level - 1)];
      img->setNativeSize();
    }
  }
  invoke("activeNoticationChest", 1.f);
}

void MenuController::activeNoticationChest() {
  showNotice(kGemNotice, true);
}

void MenuController::activeNoticationChestGold() {
  showNotice(kGoldNotice, true);
}

void MenuController::addGemsToBag(int i, int count) {
  // Through the bag, which redraws its grids; straight into the store on a screen without one.
  if (heroes::BagController* bag = heroes::BagController::instance)
    bag->addGem(i, count);
  else if (heroes::HeroController* heroes = heroes::HeroController::instance)
    heroes->addGem(i, count);
}

}  // namespace ui
