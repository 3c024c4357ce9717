// HeroController: roster loading and saving, level and tier upgrades, gems on heroes.
#include "heroes/hero_controller.h"

#include "heroes/bag_controller.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

#include "core/bounded.h"
#include "core/save_game.h"
#include "core/static_var.h"
#include "core/stored_json.h"
#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/object/value_args.h"
#include "engine/object/world.h"
#include "ui/mission_events.h"
#include "ui/tutorial_steps.h"
#include "ui/ui_controller.h"

namespace heroes {

namespace {

// Ordered, so that rewritten store texts keep their key order.
using Json = nlohmann::ordered_json;

// Positions in StaticVar::keySaveGame.
constexpr size_t kKeyChoose = 5;
constexpr size_t kKeyOwn = 6;
constexpr size_t kKeyItems = 13;
constexpr size_t kKeyBag = 14;
constexpr size_t kKeyRoster = 15;
constexpr const char* kKeyVersion = "Version";

constexpr int kMaxLevel = 10;
constexpr int kTutorialLevelUp = 4;
constexpr int kPutIn = -3;

const std::string& saveKey(size_t pos) {
  return core::StaticVar::keySaveGame[pos];
}

void logHero(const std::string& message) {
  engine::logError("HERO", message);
}

core::SaveGame* saveGame() {
  if (!core::SaveGame::instance) logHero("no SaveGame exists yet; the store cannot be used");
  return core::SaveGame::instance;
}

/// The JSON array stored under `key`; nullopt (logged) when absent or not an array.
std::optional<Json> readArray(const core::SaveGame& save, const std::string& key) {
  const auto text = save.getKey(key);
  if (!text) {
    logHero("\"" + key + "\" is not in the store");
    return std::nullopt;
  }
  auto parsed = core::parseStoredJson(*text, key, "HERO");
  if (!parsed) return std::nullopt;
  if (!parsed->is_array()) {
    logHero("\"" + key + "\" is not a JSON array; it is left as stored");
    return std::nullopt;
  }
  return parsed;
}

/// A built-in JSON table; nullopt (logged) when it does not parse.
std::optional<Json> readTable(const std::string& text, const char* what) {
  Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_array()) {
    logHero(std::string("the built-in table ") + what + " does not parse");
    return std::nullopt;
  }
  return parsed;
}

std::optional<int32_t> asInt32(const Json& v) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(u);
  }
  if (!v.is_number_integer()) return std::nullopt;
  const auto i = v.get<int64_t>();
  if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(i);
}

// Field readers for stored hero objects: an absent key keeps the record's default; a key of
// the wrong type keeps it too and reports false.
bool readInt(const Json& o, const char* key, int32_t& out) {
  const auto it = o.find(key);
  if (it == o.end()) return true;
  const auto v = asInt32(*it);
  if (!v) return false;
  out = *v;
  return true;
}

bool readText(const Json& o, const char* key, std::string& out) {
  const auto it = o.find(key);
  if (it == o.end()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool readList(const Json& o, const char* key, std::vector<std::string>& out) {
  const auto it = o.find(key);
  if (it == o.end()) return true;
  if (!it->is_array()) return false;
  std::vector<std::string> list;
  for (const auto& e : *it) {
    if (!e.is_string()) return false;
    list.push_back(e.get<std::string>());
  }
  if (!list.empty()) out = std::move(list);
  return true;
}

/// Fills `hero` from stored object `o`; false when some field had to be left at its default.
bool readHero(const Json& o, ArcherData& hero, size_t index) {
  bool ok = true;
  auto check = [&](bool fieldOk, const char* key) {
    if (fieldOk) return;
    logHero("stored hero " + std::to_string(index) + ": \"" + key + "\" has the wrong type");
    ok = false;
  };
  check(readText(o, "ID", hero.id), "ID");
  check(readText(o, "Name", hero.name), "Name");
  check(readInt(o, "Mana", hero.mana), "Mana");
  check(readInt(o, "Damage", hero.dameDefault), "Damage");
  check(readInt(o, "HP", hero.bloodDefault), "HP");
  check(readInt(o, "SlotGem", hero.maxSlotGem), "SlotGem");
  check(readText(o, "Cost", hero.cost), "Cost");
  check(readInt(o, "RareLevel", hero.rareLevel), "RareLevel");
  check(readInt(o, "Level", hero.level), "Level");
  check(readList(o, "Gem", hero.gem), "Gem");
  check(readList(o, "Skill", hero.skill), "Skill");
  check(readList(o, "Item", hero.item), "Item");
  return ok;
}

std::vector<std::string> splitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  size_t begin = 0;
  while (true) {
    const size_t sep = text.find(',', begin);
    parts.push_back(text.substr(begin, sep - begin));
    if (sep == std::string::npos) break;
    begin = sep + 1;
  }
  return parts;
}

/// The bag entry at `i` when it can be counted on: an object with a whole "amount".
Json* countableEntry(Json& bag, int i) {
  if (i < 0 || static_cast<size_t>(i) >= bag.size()) {
    logHero("bag index " + std::to_string(i) + " is outside the stored bag");
    return nullptr;
  }
  Json& entry = bag[static_cast<size_t>(i)];
  if (!entry.is_object() || !entry.contains("amount") || !entry["amount"].is_number_integer()) {
    logHero("bag entry " + std::to_string(i) + " has no whole \"amount\"");
    return nullptr;
  }
  return &entry;
}

}  // namespace

std::optional<int> HeroController::levelPrice(int level) {
  const auto table = readTable(core::StaticVar::levelUpgradeHero, "levelUpgradeHero");
  if (!table) return std::nullopt;
  const int64_t row = int64_t{level} - 1;
  if (row < 0 || row >= static_cast<int64_t>(table->size())) {
    logHero("no level-up price for level " + std::to_string(level));
    return std::nullopt;
  }
  const Json& entry = (*table)[static_cast<size_t>(row)];
  const auto gold =
      entry.is_object() && entry.contains("Gold") ? asInt32(entry["Gold"]) : std::nullopt;
  if (!gold) logHero("level-up row " + std::to_string(row) + " has no whole \"Gold\" price");
  return gold;
}

std::vector<std::string> HeroController::ownedIds() const {
  auto* save = saveGame();
  return save ? splitAtCommas(save->getKey(saveKey(kKeyOwn)).value_or(""))
              : std::vector<std::string>{};
}

HeroController::HeroController() {
  addOperation("init", [this](const engine::Value&) { init(); });
  addOperation("loadHeroOwnUI", [this](const engine::Value&) { loadHeroOwnUI(); });
  addOperation("loadHeroOwnData", [this](const engine::Value&) { loadHeroOwnData(); });
  addOperation("loadHeroPanelUI", [this](const engine::Value&) { loadHeroPanelUI(); });
  addOperation("saveHero", [this](const engine::Value&) { saveHero(); });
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
  if (auto* save = saveGame()) heroChoose = save->getKey(saveKey(kKeyChoose)).value_or("");
  archerData = nullptr;
  loadBagData();
  invoke("loadHeroOwnUI", 0.2f);
}

void HeroController::loadHeroOwnUI() {
  if (auto* save = saveGame()) heroChoose = save->getKey(saveKey(kKeyChoose)).value_or("");
  loadHeroOwnData();
  loadHeroPanelUI();
}

void HeroController::refreshStoredStats(core::SaveGame& save) {
  const auto& version = core::StaticVar::version;
  if (save.getKey(kKeyVersion) == version) return;
  const auto defaults = readTable(core::StaticVar::archerInforDefault, "archerInforDefault");
  if (!defaults) return;
  // A damaged roster is left alone; the version stays old so the refresh runs once it reads.
  auto roster = readArray(save, saveKey(kKeyRoster));
  if (!roster) return;
  // By position, not by id; a stored roster shorter than the table is refreshed as far as it
  // goes.
  const size_t n = std::min(defaults->size(), roster->size());
  for (size_t i = 0; i < n; ++i) {
    const Json& from = (*defaults)[i];
    Json& to = (*roster)[i];
    if (!from.is_object() || !to.is_object()) continue;
    for (const char* key : {"Damage", "HP", "SlotGem"}) {
      const auto it = from.find(key);
      if (it == from.end()) continue;
      if (const auto v = asInt32(*it)) to[key] = *v;
    }
    if (from.contains("Cost") && from["Cost"].is_string()) to["Cost"] = from["Cost"];
  }
  save.setKey(roster->dump(), saveKey(kKeyRoster));
  save.setKey(version, kKeyVersion);
}

void HeroController::loadHeroOwnData() {
  heroListData.clear();
  heroListOwn.clear();
  rosterLoaded_ = false;
  auto* save = saveGame();
  if (!save) return;
  refreshStoredStats(*save);

  const auto owned = splitAtCommas(save->getKey(saveKey(kKeyOwn)).value_or(""));
  const auto text = save->getKey(saveKey(kKeyRoster));
  if (!text) {
    logHero("\"" + saveKey(kKeyRoster) + "\" is not in the store; the roster is empty");
    rosterLoaded_ = true;  // nothing stored that a save could lose
    return;
  }
  const auto parsed = core::parseStoredJson(*text, saveKey(kKeyRoster), "HERO");
  if (!parsed || !parsed->is_array()) {
    logHero("the stored roster is not a readable JSON array; it is left as stored");
    return;
  }
  const Json& roster = *parsed;
  bool complete = true;
  for (size_t i = 0; i < roster.size(); ++i) {
    const Json& entry = roster[i];
    if (!entry.is_object()) {
      logHero("stored hero " + std::to_string(i) + " is not an object; skipped");
      complete = false;
      continue;
    }
    auto hero = std::make_shared<ArcherData>();
    if (!readHero(entry, *hero, i)) complete = false;
    hero->deriveStats();
    heroListData.push_back(hero);
    if (std::find(owned.begin(), owned.end(), hero->id) != owned.end()) heroListOwn.push_back(hero);
  }
  rosterLoaded_ = complete;
  if (!complete)
    logHero("the stored roster is damaged: it is kept as stored and hero changes are refused");
}

bool HeroController::saveHero() {
  if (!rosterLoaded_) {
    logHero("the roster is not saved: the stored one has not been read in full and is kept");
    return false;
  }
  auto* save = saveGame();
  if (!save) return false;
  Json roster = Json::array();
  for (const auto& h : heroListData) {
    Json o;
    o["HP"] = h->bloodDefault;
    o["Level"] = h->level;
    o["ID"] = h->id;
    o["Name"] = h->name;
    o["Mana"] = h->mana;
    o["Damage"] = h->dameDefault;
    o["SlotGem"] = h->maxSlotGem;
    o["Cost"] = h->cost;
    o["RareLevel"] = h->rareLevel;
    o["Gem"] = h->gem;
    o["Skill"] = h->skill;
    o["Item"] = h->item;
    roster.push_back(std::move(o));
  }
  return save->setKey(roster.dump(), saveKey(kKeyRoster));
}

void HeroController::sellectHero(const std::string& name) {
  if (name == heroChoose) return;
  heroChoose = name;
  if (auto* save = saveGame()) save->setKey(name, saveKey(kKeyChoose));
  playSound(kSoundButton);
  loadHeroPanelUI();
}

void HeroController::levelUp(const std::string& heroId) {
  const std::string name = heroId;  // may name a record that the reload below replaces
  const auto it = std::find_if(heroListData.begin(), heroListData.end(), [&](const auto& h) {
    return h->id == name && h->level < kMaxLevel;
  });
  if (it == heroListData.end()) return;
  ArcherData& hero = **it;
  if (!rosterWritable()) {
    logHero("level up of " + name + " refused: the stored roster is damaged");
    return;
  }
  auto* save = saveGame();
  const auto price = levelPrice(hero.level);
  if (!save || !price) return;
  if (!save->changeCoin(-*price)) return;
  ++hero.level;
  saveHero();
  ui::missions::report(ui::missions::Event::HeroLevelUp);
  afterUpgrade(name, true);
}

void HeroController::tierUp(const std::string& heroId) {
  const std::string name = heroId;  // may name a record that the reload below replaces
  const auto hero = findHero(name);
  if (!hero || hero->rareLevel >= hero->highestTier()) return;
  if (!rosterWritable()) {
    logHero("tier up of " + name + " refused: the stored roster is damaged");
    return;
  }
  const auto& prices = core::StaticVar::tierCost;
  if (hero->rareLevel < 0 || static_cast<size_t>(hero->rareLevel) >= prices.size()) {
    logHero("no tier price for tier " + std::to_string(hero->rareLevel) + " of " + name);
    return;
  }
  auto* save = saveGame();
  if (!save || !save->changeCoin(-prices[static_cast<size_t>(hero->rareLevel)])) return;
  ++hero->rareLevel;
  saveHero();
  ui::missions::report(ui::missions::Event::HeroTierUp);
  afterUpgrade(name, false);
}

void HeroController::afterUpgrade(const std::string& id, bool tutorialStep) {
  playUpgradeEffect();
  playSound(kSoundUpgrades);
  if (tutorialStep) ui::setUpgradesTutorial(kTutorialLevelUp);
  loadHeroOwnUI();
  loadHeroInfoUI(id);
}

void HeroController::playSound(int index) {
  if (ui::UIController* u = ui::UIController::instance) u->onMusic(index);
}

void HeroController::playUpgradeEffect() {
  ui::UIController* u = ui::UIController::instance;
  if (!u) return;  // nothing would switch it off again
  for (engine::ObjectHandle h : screen_.upgradeEffects) {
    engine::GameObject* effect = world().get(h);
    if (!effect || effect->activeSelf()) continue;
    effect->setActive(true);
    u->delaySetActiveFalse(h);
    return;
  }
}

// Calls heroes::BagController::instance->loadBagUI() once the bag screen's controller exists.
void HeroController::refreshBag() {
  if (BagController* bag = BagController::instance) bag->loadBagUI();
}

ArcherData HeroController::chosenHero() const {
  for (const auto& h : heroListOwn)
    if (h->id == heroChoose) return *h;
  return ArcherData{};
}

std::shared_ptr<ArcherData> HeroController::findHero(std::string_view id) const {
  for (const auto& h : heroListData)
    if (h->id == id) return h;
  return nullptr;
}

// ---- Gems ----

bool HeroController::checkGem(int i, int count) const {
  auto* save = saveGame();
  if (!save) return false;
  auto bag = readArray(*save, saveKey(kKeyBag));
  if (!bag) return false;
  const Json* entry = countableEntry(*bag, i);
  return entry && (*entry)["amount"].get<int64_t>() >= count;
}

bool HeroController::changeGemAmount(int i, int delta) {
  auto* save = saveGame();
  if (!save) return false;
  auto bag = readArray(*save, saveKey(kKeyBag));
  if (!bag) return false;
  Json* entry = countableEntry(*bag, i);
  if (!entry) return false;
  (*entry)["amount"] = core::storedInt((*entry)["amount"].get<int64_t>() + delta,
                                       "the amount of bag entry " + std::to_string(i));
  return save->setKey(bag->dump(), saveKey(kKeyBag));
}

bool HeroController::addGem(int i, int count) {
  return changeGemAmount(i, count);
}

bool HeroController::addGemDown(int i, int count) {
  return changeGemAmount(i, -count);
}

void HeroController::loadBagData() {
  gemData.clear();
  itemData.clear();
  bagData.clear();
  auto* save = saveGame();
  if (!save) return;
  if (save->checkKey(saveKey(kKeyBag))) {
    if (const auto bag = readArray(*save, saveKey(kKeyBag))) {
      for (size_t i = 0; i < bag->size(); ++i) {
        const Json& e = (*bag)[i];
        const bool usable = e.is_object() && e.contains("type") && e["type"].is_string() &&
                            e.contains("amount") && asInt32(e["amount"]).has_value();
        if (!usable) {
          logHero("bag entry " + std::to_string(i) + " is not a gem stack; skipped");
          continue;
        }
        const int32_t amount = *asInt32(e["amount"]);
        if (amount <= 0) continue;
        const std::string type = e["type"].get<std::string>();
        const auto info = e.find("info");
        const std::string text =
            info != e.end() && info->is_string() ? info->get<std::string>() : "";
        gemData.emplace_back(type, amount, text);
        bagData.emplace_back(type, amount, text);
      }
    }
  }
  // Items are read for their health only; nothing keeps them.
  if (save->checkKey(saveKey(kKeyItems))) readArray(*save, saveKey(kKeyItems));
}

void HeroController::switchGem(const std::string& heroId, const std::string& gemName, int i) {
  if (heroId.empty()) return;     // no hero is shown
  const std::string id = heroId;  // may name a record that the reload below replaces
  moveGems(id, gemName, i);
  loadHeroOwnUI();
  loadHeroInfoUI(id);
  refreshBag();
}

void HeroController::moveGems(const std::string& heroId, const std::string& gemName, int i) {
  // Empty bag cells and free slots carry numbers for names.
  if (idPart(gemName, 0) != "Gem") return;
  const auto hero = findHero(heroId);
  if (!hero) {
    logHero("gems moved for " + heroId + ", which is not in the roster");
    return;
  }
  if (!rosterWritable()) {
    logHero("gems of " + heroId + " are not moved: the stored roster is damaged");
    return;
  }
  auto* save = saveGame();
  if (!save) return;
  // Without a readable bag, gems could be neither taken from it nor returned to it.
  auto bag = readArray(*save, saveKey(kKeyBag));
  if (!bag) return;
  const auto entry = std::find_if(bag->begin(), bag->end(), [&](const Json& e) {
    return e.is_object() && e.contains("type") && e["type"] == gemName;
  });
  const bool inBag = entry != bag->end();
  if (inBag && !(entry->contains("amount") && (*entry)["amount"].is_number_integer())) {
    logHero("bag stack " + gemName + " has no whole \"amount\"; gems are not moved");
    return;
  }

  if (i == kPutIn) {
    if (static_cast<int64_t>(hero->gem.size()) >= hero->gemCapacity()) return;
    if (inBag) {
      (*entry)["amount"] = (*entry)["amount"].get<int64_t>() - 3;
      save->setKey(bag->dump(), saveKey(kKeyBag));
    }
    hero->gem.insert(hero->gem.end(), 3, gemName);
  } else {
    // A hero without this gem has nothing to give back.
    if (std::find(hero->gem.begin(), hero->gem.end(), gemName) == hero->gem.end()) return;
    if (inBag) {
      (*entry)["amount"] = (*entry)["amount"].get<int64_t>() + i;
      save->setKey(bag->dump(), saveKey(kKeyBag));
    }
    for (int k = 0; k < 3; ++k) {
      const auto at = std::find(hero->gem.begin(), hero->gem.end(), gemName);
      if (at != hero->gem.end()) hero->gem.erase(at);
    }
  }
  std::sort(hero->gem.begin(), hero->gem.end());
  hero->skill = caculatorSkill(*hero);
  saveHero();
}

std::vector<std::string> HeroController::caculatorSkill(const ArcherData& data) {
  std::vector<std::string> skills;
  if (data.gem.size() > 2)
    for (size_t k = 0; k < data.gem.size(); k += 3) skills.push_back(data.gem[k]);
  return skills;
}

int HeroController::caculatorGemNumeral(std::string_view skill) {
  const auto table = readTable(core::StaticVar::gemParameterLevel, "gemParameterLevel");
  if (!table) return 0;
  const std::string element(idPart(skill, 1));
  const std::string levelWord(idPart(skill, 2));
  for (const Json& row : *table) {
    if (!row.is_object() || !row.contains("Name") || row["Name"] != element) continue;
    const auto it = row.find(levelWord);
    if (it == row.end()) return 0;
    return asInt32(*it).value_or(0);
  }
  return 0;
}

bool HeroController::rewriteItems() {
  auto* save = saveGame();
  if (!save) return false;
  const auto items = readArray(*save, saveKey(kKeyItems));
  if (!items) return false;
  return save->setKey(items->dump(), saveKey(kKeyItems));
}

// Nothing in the game consumes items yet, so the index and count change nothing.
bool HeroController::addItem(int /*i*/, int /*count*/) {
  return rewriteItems();
}

bool HeroController::addItemDown(int /*i*/, int /*count*/) {
  return rewriteItems();
}

}  // namespace heroes
