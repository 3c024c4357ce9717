// HeroController: the roster view rebuilt from the profile, and level, tier, choice and gem
// changes committed through the ledger.
#include "heroes/hero_controller.h"

#include "heroes/bag_controller.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

#include "core/save_game.h"
#include "core/static_var.h"
#include "core/stored_json.h"
#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/object/value_args.h"
#include "engine/object/world.h"
#include "game/mission_events.h"
#include "game/sound.h"
#include "game/tutorial_steps.h"
#include "heroes/hero_deals.h"

namespace heroes {

namespace {

// Ordered, so that the rewritten item list keeps its key order.
using Json = nlohmann::ordered_json;

constexpr const char* kKeyRoster = "CharacterSave";
constexpr const char* kKeyBag = "GemBag";
// Items are no part of the profile: nothing consumes them, the list is kept as stored.
constexpr const char* kKeyItems = "ItemOwn";

// The value of `i` that asks moveGems to put a set into the hero. Any other value takes a set off
// and is itself the number of gems given back to the bag.
constexpr int kPutIn = -3;

void logHero(const std::string& message) {
  engine::logError("HERO", message);
}

// The app's save: the roster and every change of it are the profile's.
core::SaveGame* saveGame() {
  return engine::required<core::SaveGame>("HeroController");
}

const core::Profile* profile() {
  const core::SaveGame* save = saveGame();
  return save ? &save->profile() : nullptr;
}

std::string gemName(int i) {
  const auto& ids = core::StaticVar::gemID;
  return i >= 0 && static_cast<size_t>(i) < ids.size() ? ids[static_cast<size_t>(i)]
                                                       : "index " + std::to_string(i);
}

}  // namespace

std::optional<int> HeroController::levelPrice(int level) {
  return heroes::levelPrice(level);
}

HeroController::HeroController() {
  addOperation("init", [this](const engine::Value&) { init(); });
  addOperation("loadHeroOwnUI", [this](const engine::Value&) { loadHeroOwnUI(); });
  addOperation("loadHeroOwnData", [this](const engine::Value&) { loadHeroOwnData(); });
  addOperation("loadHeroPanelUI", [this](const engine::Value&) { loadHeroPanelUI(); });
  addOperation("loadBagData", [this](const engine::Value&) { loadBagData(); });
  // Buttons pass the pressed object, whose name is the hero id; code may pass the id itself.
  addOperation("loadHeroInfoUI", [this](const engine::Value& v) { loadHeroInfoUI(nameArg(v)); });
  addOperation("sellectHero", [this](const engine::Value& v) { sellectHero(nameArg(v)); });
  addOperation("levelUp", [this](const engine::Value& v) { levelUp(nameArg(v)); });
  addOperation("tierUp", [this](const engine::Value& v) { tierUp(nameArg(v)); });
}

void HeroController::awake() {
  claimInstance();
}

void HeroController::start() {
  if (instance != this) return;  // a second copy, already on its way out
  init();
}

std::string HeroController::nameArg(const engine::Value& arg) const {
  return engine::nameArgument(world(), arg);
}

// ---- Roster ----

void HeroController::init() {
  // At once, not with the delayed roster: the screen's first commits follow it.
  refreshStats();
  if (const core::Profile* p = profile()) heroChoose = p->characterChoose;
  archerData = nullptr;
  loadBagData();
  invoke("loadHeroOwnUI", 0.2f);
}

void HeroController::loadHeroOwnUI() {
  if (const core::Profile* p = profile()) heroChoose = p->characterChoose;
  loadHeroOwnData();
  loadHeroPanelUI();
}

bool HeroController::rosterWritable() const {
  const core::Profile* p = profile();
  return p && p->unreadable.count(kKeyRoster) == 0;
}

void HeroController::refreshStats() {
  core::SaveGame* save = saveGame();
  const std::string& version = core::StaticVar::version;
  if (!save || save->profile().version == version) return;
  // A damaged roster is left alone; the version stays old so the refresh runs once it reads.
  if (!rosterWritable()) {
    logHero("hero stats not refreshed: the stored roster is damaged and kept as stored");
    return;
  }
  save->commit("refresh hero stats " + version,
               [&](core::Profile& p) { return refreshHeroStats(p, version); });
}

void HeroController::loadHeroOwnData() {
  heroListData.clear();
  heroListOwn.clear();
  core::SaveGame* save = saveGame();
  if (!save) return;
  refreshStats();
  const core::Profile& p = save->profile();
  for (const ArcherData& h : p.heroes) {
    auto hero = std::make_shared<ArcherData>(h);
    heroListData.push_back(hero);
    if (p.owns(hero->id)) heroListOwn.push_back(hero);
  }
}

void HeroController::sellectHero(const std::string& name) {
  core::SaveGame* save = saveGame();
  if (!save || name == save->profile().characterChoose) return;
  if (!save->commit("choose hero " + name, [&](core::Profile& p) { return chooseHero(p, name); }))
    return;
  heroChoose = save->profile().characterChoose;
  playSound(kSoundButton);
  loadHeroPanelUI();
}

void HeroController::levelUp(const std::string& heroId) {
  const std::string name = heroId;  // may name a record that the reload below replaces
  core::SaveGame* save = saveGame();
  if (!save) return;
  const ArcherData* hero = save->profile().hero(name);
  if (!hero || hero->level >= kMaxLevel) return;
  if (!rosterWritable()) {
    logHero("level up of " + name + " refused: the stored roster is damaged");
    return;
  }
  // The price is the one of the level in the profile now, whatever the panel showed.
  if (!save->commit("level up " + name, [&](core::Profile& p) { return levelUpHero(p, name); }))
    return;
  game::missions::refreshPanel();
  afterUpgrade(name, true);
}

void HeroController::tierUp(const std::string& heroId) {
  const std::string name = heroId;  // may name a record that the reload below replaces
  core::SaveGame* save = saveGame();
  if (!save) return;
  const ArcherData* hero = save->profile().hero(name);
  if (!hero || hero->rareLevel >= hero->highestTier()) return;
  if (!rosterWritable()) {
    logHero("tier up of " + name + " refused: the stored roster is damaged");
    return;
  }
  if (!save->commit("tier up " + name, [&](core::Profile& p) { return tierUpHero(p, name); }))
    return;
  game::missions::refreshPanel();
  afterUpgrade(name, false);
}

void HeroController::afterUpgrade(const std::string& id, bool tutorialStep) {
  playUpgradeEffect();
  playSound(kSoundUpgrades);
  if (tutorialStep) game::setUpgradesTutorial(game::upgrades::kLevelUp);
  loadHeroOwnUI();
  loadHeroInfoUI(id);
}

void HeroController::playSound(int index) {
  game::playEffectWhileRunning(world(), index);
}

void HeroController::playUpgradeEffect() {
  for (engine::ObjectHandle h : screen_.upgradeEffects) {
    engine::GameObject* effect = world().get(h);
    if (!effect || effect->activeSelf()) continue;
    effect->setActive(true);
    startRoutine(hideUpgradeEffect(h));
    return;
  }
}

engine::Routine HeroController::hideUpgradeEffect(engine::ObjectHandle effect) {
  co_await engine::WaitSeconds{1};
  if (engine::GameObject* o = world().get(effect); o && o->activeSelf()) o->setActive(false);
}

void HeroController::refreshBag() {
  if (BagController* bag = wiring.bag.find()) bag->loadBagUI();
}

ArcherData HeroController::chosenHero() const {
  const core::Profile* p = profile();
  if (!p || !p->owns(p->characterChoose)) return ArcherData{};
  const ArcherData* h = p->hero(p->characterChoose);
  return h ? *h : ArcherData{};
}

// Searches the whole roster, owned or not, and returns the shared record itself, so changes made
// to it are what saveHero writes. Null when no id matches.
std::shared_ptr<ArcherData> HeroController::findHero(std::string_view id) const {
  for (const auto& h : heroListData)
    if (h->id == id) return h;
  return nullptr;
}

// ---- Gems ----

bool HeroController::checkGem(int i, int count) const {
  const core::Profile* p = profile();
  if (!p || p->unreadable.count(kKeyBag) || i < 0 || static_cast<size_t>(i) >= p->gemBag.size())
    return false;
  const GemData& stack = p->gemBag[static_cast<size_t>(i)];
  return !stack.type.empty() && stack.amount >= count;
}

bool HeroController::addGem(int i, int count) {
  core::SaveGame* save = saveGame();
  return save && save->commit("gems into the bag " + gemName(i) + " x" + std::to_string(count),
                              [&](core::Profile& p) { return grantGems(p, i, count); });
}

bool HeroController::addGemDown(int i, int count) {
  core::SaveGame* save = saveGame();
  return save && count >= 0 &&
         save->commit("gems out of the bag " + gemName(i) + " x" + std::to_string(count),
                      [&](core::Profile& p) { return core::addGems(p, i, -int64_t{count}); });
}

void HeroController::loadBagData() {
  gemData.clear();
  itemData.clear();
  bagData.clear();
  const core::Profile* p = profile();
  if (!p) return;
  for (const GemData& g : p->gemBag) {
    if (g.type.empty() || g.amount <= 0) continue;
    // The screens describe a stack from its type, whatever text the save keeps beside it.
    const GemData shown(g.type, g.amount, "");
    gemData.push_back(shown);
    bagData.push_back(shown);
  }
}

void HeroController::switchGem(const std::string& heroId, const std::string& gemName, int i) {
  if (heroId.empty()) return;     // no hero is shown
  const std::string id = heroId;  // may name a record that the reload below replaces
  // moveGems saves the hero itself, so the reload below reads the new gems. When it refuses, the
  // same calls simply redraw the stored state.
  moveGems(id, gemName, i);
  loadHeroOwnUI();
  loadHeroInfoUI(id);
  refreshBag();
}

void HeroController::moveGems(const std::string& heroId, const std::string& gem, int i) {
  // Empty bag cells and free slots carry numbers for names.
  if (idPart(gem, 0) != "Gem") return;
  core::SaveGame* save = saveGame();
  if (!save) return;
  if (!save->profile().hero(heroId)) {
    logHero("gems moved for " + heroId + ", which is not in the roster");
    return;
  }
  if (!rosterWritable()) {
    logHero("gems of " + heroId + " are not moved: the stored roster is damaged");
    return;
  }
  if (i == kPutIn)
    save->commit("gems into " + heroId + " " + gem,
                 [&](core::Profile& p) { return putGemsIn(p, heroId, gem); });
  else
    save->commit("gems out of " + heroId + " " + gem,
                 [&](core::Profile& p) { return takeGemsOut(p, heroId, gem, i); });
}

std::vector<std::string> HeroController::caculatorSkill(const ArcherData& data) {
  return skillsOf(data);
}

int HeroController::caculatorGemNumeral(std::string_view skill) {
  // A constant of the build: parsed once.
  static const Json table = [] {
    Json parsed = Json::parse(core::StaticVar::gemParameterLevel, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) {
      logHero("the built-in table gemParameterLevel does not parse");
      return Json::array();
    }
    return parsed;
  }();
  const std::string element(idPart(skill, 1));
  const std::string levelWord(idPart(skill, 2));
  for (const Json& row : table) {
    if (!row.is_object() || !row.contains("Name") || row["Name"] != element) continue;
    const auto it = row.find(levelWord);
    if (it == row.end() || !it->is_number_integer()) return 0;
    const int64_t v = it->get<int64_t>();
    return v >= INT32_MIN && v <= INT32_MAX ? static_cast<int>(v) : 0;
  }
  return 0;
}

bool HeroController::rewriteItems() {
  core::SaveGame* save = saveGame();
  if (!save) return false;
  const auto text = save->getKey(kKeyItems);
  if (!text) {
    logHero(std::string("\"") + kKeyItems + "\" is not in the store");
    return false;
  }
  const auto items = core::parseStoredJson(*text, kKeyItems, "HERO");
  if (!items || !items->is_array()) {
    if (items) logHero(std::string("\"") + kKeyItems + "\" is not a JSON array; kept as stored");
    return false;
  }
  return save->setKey(items->dump(), kKeyItems);
}

// Nothing in the game consumes items yet, so the index and count change nothing.
bool HeroController::addItem(int /*i*/, int /*count*/) {
  return rewriteItems();
}

bool HeroController::addItemDown(int /*i*/, int /*count*/) {
  return rewriteItems();
}

}  // namespace heroes
