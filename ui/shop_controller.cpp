// ShopController: hero purchases, diamond offers, chests and the menu's per-piece credit.
#include "ui/shop_controller.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/prefaps_list.h"
#include "core/save_game.h"
#include "core/static_var.h"
#include "engine/log.h"
#include "engine/object/value_args.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "core/archer_data.h"
#include "heroes/bag_controller.h"
#include "heroes/hero_controller.h"
#include "ui/chain_lock.h"
#include "ui/mission_events.h"
#include "ui/object_pool_move_to_pos.h"
#include "ui/tutorial_steps.h"
#include "ui/ui_controller.h"
#include "ui/ui_point.h"

namespace ui {

namespace {

// Positions in StaticVar::keySaveGame.
constexpr size_t kKeyChoose = 5;
constexpr size_t kKeyOwn = 6;

constexpr int kSoundButton = 0;
constexpr int kSoundChainUnlock = 5;
constexpr int kTutorialChest = 17;
constexpr float kLoadShopAfter = 0.5f;
constexpr float kOfferDelay = 0.75f;
constexpr float kChestGoldDelay = 1.85f;
constexpr float kPrizeNoticeAfter = 1.0f;
constexpr size_t kEntryLock = 4;

struct Offer {
  const char* name;
  int price;  // diamonds
  int gold;
  const char* refusal;
};
constexpr Offer kOffers[] = {
    {"BuyRubySale_1", 20, 20000, "You enough 20 ruby !!!"},
    {"BuyRubySale_2", 50, 50000, "You enough 50 ruby !!!"},
};

struct Chest {
  const char* name;
  bool gold;  // priced in gold, else in diamonds
  int price;
  const char* refusal;
};
constexpr Chest kChests[] = {
    {"Chest_1", true, 10000, "You enough 10000 gold !!!"},
    {"Chest_2", false, 50, "You enough 50 ruby !!!"},
    {"Chest_3", false, 100, "You enough 100 ruby !!!"},
    {"Chest_4", false, 300, "You enough 300 ruby !!!"},
};

void logShop(const std::string& message) {
  engine::logError("SHOP", message);
}

const std::string& saveKey(size_t pos) {
  return core::StaticVar::keySaveGame[pos];
}

std::vector<std::string> splitAt(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t begin = 0;
  while (true) {
    const size_t at = text.find(sep, begin);
    parts.push_back(text.substr(begin, at - begin));
    if (at == std::string::npos) break;
    begin = at + 1;
  }
  return parts;
}

/// A price part: a whole number of at least 0; nullopt for anything else.
std::optional<int> pricePart(const std::string& part) {
  int value = 0;
  const char* end = part.data() + part.size();
  const auto [ptr, ec] = std::from_chars(part.data(), end, value);
  if (part.empty() || ec != std::errc() || ptr != end || value < 0) return std::nullopt;
  return value;
}

/// The gold and diamond parts of a hero's cost text, as written ("8000_0": "8000", "0").
std::pair<std::string, std::string> costTexts(const std::string& cost) {
  const auto parts = splitAt(cost, '_');
  return {parts[0], parts.size() > 1 ? parts[1] : std::string()};
}

void setText(engine::GameObject* o, const std::string& text) {
  if (!o) return;
  if (auto* t = o->getComponent<engine::Text>()) t->text = text;
}

void setShown(engine::GameObject* o, bool shown) {
  if (o) o->setActive(shown);
}

UIController* screenUi() {
  return UIController::instance;
}

void blockInput(float seconds) {
  if (UIController* ui = screenUi()) ui->startRoutine(ui->setDontTouchPanel(seconds));
}

void sound(int index) {
  if (UIController* ui = screenUi()) ui->onMusic(index);
}

void notice(const std::string& text) {
  if (UIController* ui = screenUi()) ui->setNoticationText(text);
}

heroes::HeroController* roster() {
  if (!heroes::HeroController::instance) logShop("no HeroController on this screen");
  return heroes::HeroController::instance;
}

}  // namespace

ShopController::ShopController() {
  auto withObject = [this](void (ShopController::*op)(engine::ObjectHandle)) {
    return [this, op](const engine::Value& v) { (this->*op)(handleArg(v)); };
  };
  addOperation("loadShop", [this](const engine::Value&) { loadShop(); });
  addOperation("infoCharacter", withObject(&ShopController::infoCharacter));
  addOperation("buyCharacterGold", withObject(&ShopController::buyCharacterGold));
  addOperation("buyCharacterRuby", withObject(&ShopController::buyCharacterRuby));
  // By name the record is the roster's record of the entry's hero id.
  addOperation("noticationBuyChracter", [this](const engine::Value& v) {
    const engine::ObjectHandle g = handleArg(v);
    heroes::HeroController* h = roster();
    if (!h) return;
    if (const auto record = h->findHero(nameOf(g))) noticationBuyChracter(*record, g);
  });
  addOperation("delayUnlock", [this](const engine::Value&) { delayUnlock(); });
  addOperation("saleOffBuy", withObject(&ShopController::saleOffBuy));
  addOperation("chestBuy", withObject(&ShopController::chestBuy));
  addOperation("activeNoticationChest", [this](const engine::Value&) { activeNoticationChest(); });
  addOperation("activeNoticationChestGold",
               [this](const engine::Value&) { activeNoticationChestGold(); });
  addOperation("chestInfo", withObject(&ShopController::chestInfo));
  addOperation("setActiveCoin", withObject(&ShopController::setActiveCoin));
  addOperation("setActiveDiamond", withObject(&ShopController::setActiveDiamond));
  addOperation("loadInforArcher", withObject(&ShopController::loadInforArcher));
  addOperation("levelUp", withObject(&ShopController::levelUp));
  addOperation("tierUp", withObject(&ShopController::tierUp));
  addOperation("upgradesCharacter", withObject(&ShopController::upgradesCharacter));
}

void ShopController::awake() {
  claimInstance();
}

void ShopController::start() {
  if (instance != this) return;
  invoke("loadShop", kLoadShopAfter);
}

std::string ShopController::nameOf(engine::ObjectHandle h) const {
  return engine::objectName(world(), h);
}

engine::ObjectHandle ShopController::handleArg(const engine::Value& v) const {
  if (std::holds_alternative<engine::ObjectHandle>(v)) return engine::handleArgument(v);
  // A name: the object of that name in the shop.
  if (const auto* s = std::get_if<std::string>(&v))
    if (engine::GameObject* shop = world().get(shopTransform))
      if (engine::GameObject* o = shop->findDeep(*s)) return o->handle();
  return {};
}

// ---- Heroes ----

void ShopController::loadShop() {
  heroes::HeroController* h = roster();
  engine::GameObject* list = world().get(heroList);
  if (!list)
    if (engine::GameObject* shop = world().get(shopTransform))
      list = shop->childAt({0, 3, 0, 1, 0});
  if (!h || !list) return;
  core::SaveGame* save = core::SaveGame::instance;
  const auto owned = splitAt(save ? save->getKey(saveKey(kKeyOwn)).value_or("") : "", ',');
  if (list->childCount() > h->heroListData.size())
    logShop("the hero list has " + std::to_string(list->childCount()) +
            " entries but the roster only " + std::to_string(h->heroListData.size()) +
            "; the rest are shown locked");
  for (size_t i = 0; i < list->childCount(); ++i) {
    engine::GameObject& entry = *list->child(i);
    if (auto* background = entry.getComponent<engine::Image>())
      background->sprite = "Sprites\\UI\\PanelGray";
    if (i >= h->heroListData.size()) {
      setShown(entry.child(2), false);
      setShown(entry.child(kEntryLock), true);
      continue;
    }
    const core::ArcherData& record = *h->heroListData[i];
    if (record.id != entry.name())
      logShop("hero list entry " + std::to_string(i) + " is named " + entry.name() +
              " but the roster has " + record.id + " there");
    setText(entry.childAt({1, 0}), record.name);
    const auto [gold, diamonds] = costTexts(record.cost);
    if (engine::GameObject* goldPrice = entry.childAt({2, 0})) {
      goldPrice->setActive(gold != "0");
      setText(goldPrice->child(0), gold);
    }
    if (engine::GameObject* diamondPrice = entry.childAt({2, 1})) {
      diamondPrice->setActive(diamonds != "0");
      setText(diamondPrice->child(0), diamonds);
    }
    const bool isOwned = std::find(owned.begin(), owned.end(), entry.name()) != owned.end();
    setShown(entry.child(2), !isOwned);
    setShown(entry.child(kEntryLock), !isOwned);
  }
}

void ShopController::infoCharacter(engine::ObjectHandle g) {
  engine::GameObject* preview = world().get(characterInfoTransform);
  const std::string id = nameOf(g);
  if (!preview || id.empty()) return;
  // The hero's pictures in name order are Card, Icon, Portrait: the third is the portrait.
  if (engine::GameObject* portrait = preview->childAt({0, 0, 0, 0}))
    if (auto* image = portrait->getComponent<engine::Image>())
      image->sprite = "Sprites\\Characters\\" + id + "\\Portrait";
  core::SaveGame* save = core::SaveGame::instance;
  const auto owned = splitAt(save ? save->getKey(saveKey(kKeyOwn)).value_or("") : "", ',');
  const bool isOwned = std::find(owned.begin(), owned.end(), id) != owned.end();
  if (engine::GameObject* box = preview->childAt({0, 0})) {
    setShown(box->child(2), !isOwned);
    setShown(box->child(3), isOwned);
  }
  preview->setActive(true);
}

void ShopController::buyCharacterGold(engine::ObjectHandle g) {
  buyCharacter(g, false);
}

void ShopController::buyCharacterRuby(engine::ObjectHandle g) {
  buyCharacter(g, true);
}

void ShopController::buyCharacter(engine::ObjectHandle g, bool diamonds) {
  blockInput(kHeroBlock);
  engine::GameObject* entry = world().get(g);
  heroes::HeroController* h = roster();
  core::SaveGame* save = core::SaveGame::instance;
  if (!entry || !h || !save) return;
  const size_t index = entry->siblingIndex();
  if (index >= h->heroListData.size()) {
    logShop("hero entry " + entry->name() + " stands at " + std::to_string(index) +
            ", past the roster's " + std::to_string(h->heroListData.size()) + " heroes");
    return;
  }
  const core::ArcherData record = *h->heroListData[index];
  const std::string& id = entry->name();
  if (record.id != id) {
    logShop("hero entry " + id + " stands where the roster has " + record.id + "; not sold");
    return;
  }
  // What is stored is appended to, so it has to be a clean list of roster ids.
  const auto ownText = save->getKey(saveKey(kKeyOwn));
  if (!ownText) {
    logShop("\"" + saveKey(kKeyOwn) + "\" is not stored as text; no hero is sold");
    return;
  }
  const auto owned = splitAt(*ownText, ',');
  for (const std::string& o : owned)
    if (!h->findHero(o)) {
      logShop("\"" + saveKey(kKeyOwn) + "\" holds \"" + o + "\", not a hero; no hero is sold");
      return;
    }
  if (std::find(owned.begin(), owned.end(), id) != owned.end()) {
    logShop(id + " is owned already");
    return;
  }
  const auto [goldText, diamondText] = costTexts(record.cost);
  const auto price = pricePart(diamonds ? diamondText : goldText);
  if (!price) {
    logShop(id + " has the price \"" + record.cost + "\", which does not read; not sold");
    return;
  }
  // A "0" part means the hero is not sold for that currency, not that it is free.
  if (*price == 0) {
    logShop(id + " is not sold for " + (diamonds ? "diamonds" : "gold"));
    return;
  }
  const bool paid = diamonds ? save->changeDiamond(-*price) : save->changeCoin(-*price);
  if (!paid) {
    notice("You do not have enough gold to buy !!!");
    return;
  }
  save->setKey(*ownText + "," + id, saveKey(kKeyOwn));
  missions::report(diamonds ? missions::Event::PurchaseDiamonds : missions::Event::PurchaseGold);
  missions::report(missions::Event::HeroesOwned, static_cast<int>(owned.size()) + 1);
  sound(kSoundButton);
  noticationBuyChracter(record, g);
}

void ShopController::noticationBuyChracter(const core::ArcherData& data, engine::ObjectHandle g) {
  engine::World& w = world();
  engine::GameObject* target = w.get(g);
  engine::GameObject* shop = w.get(shopTransform);
  engine::GameObject* lock = nullptr;
  heroes::BagController* bag = heroes::BagController::instance;
  engine::GameObject* cards = bag ? w.get(bag->heroPanel) : nullptr;
  if (shop && shop->activeInHierarchy()) {
    lock = target ? target->child(kEntryLock) : nullptr;
  } else if (cards && cards->activeInHierarchy()) {
    lock = target ? target->childAt({5, 1}) : nullptr;
  } else {
    return;  // bought, but nowhere to show it
  }
  if (engine::GameObject* n = w.get(noticationCharacter)) {
    setText(n->childAt({0, 0, 0}), data.name);
    if (engine::GameObject* portraits = n->childAt({0, 3}))
      for (engine::GameObject* p : portraits->children()) p->setActive(p->name() == data.id);
  }
  if (lock) {
    if (auto* chains = lock->getComponent<ChainLock>())
      chains->play("unlock");
    else
      lock->sendMessage("unlock");
  }
  sound(kSoundChainUnlock);
  if (core::SaveGame* save = core::SaveGame::instance) save->setKey(data.id, saveKey(kKeyChoose));
  if (heroes::HeroController* h = roster()) h->heroChoose = data.id;
  invoke("delayUnlock", kUnlockDelay);
}

void ShopController::delayUnlock() {
  setShown(world().get(noticationCharacter), true);
  loadShop();
  if (heroes::HeroController* h = roster()) h->loadHeroOwnUI();
}

// ---- Offers and chests ----

void ShopController::flyCoins(int amount, float delay) {
  UIController* ui = screenUi();
  core::PrefapsList* prefabs = core::PrefapsList::instance;
  if (!ui || !prefabs) {
    logShop("no UI controller or templates on this screen; " + std::to_string(amount) +
            " gold cannot fly in");
    return;
  }
  const engine::Vec2 origin = worldToCanvas(gameObject(), {0, 0});
  ui->startRoutine(ui->setCoinEffect({}, {origin.x, origin.y, 0}, ui->goldText, amount, delay,
                                     "setActiveCoin", gameObject().handle(), prefabs->coinEffect,
                                     prefabs->coinEffectPool));
}

void ShopController::saleOffBuy(engine::ObjectHandle g) {
  blockInput(kBlock);
  const std::string name = nameOf(g);
  const auto offer = std::find_if(std::begin(kOffers), std::end(kOffers),
                                  [&](const Offer& o) { return name == o.name; });
  core::SaveGame* save = core::SaveGame::instance;
  if (offer == std::end(kOffers)) {
    logShop("\"" + name + "\" is not an offer");
    return;
  }
  if (!save) return;
  if (!save->changeDiamond(-offer->price)) {
    notice(offer->refusal);
    return;
  }
  missions::report(missions::Event::PurchaseDiamonds);
  sound(kSoundButton);
  if (engine::GameObject* n = world().get(noticationGold)) {
    setText(n->childAt({0, 0, 1}), "+" + std::to_string(offer->gold));
    n->setActive(true);
  }
  flyCoins(offer->gold, kOfferDelay);
}

void ShopController::chestBuy(engine::ObjectHandle g) {
  blockInput(kBlock);
  sound(kSoundButton);
  const std::string name = nameOf(g);
  const auto chest = std::find_if(std::begin(kChests), std::end(kChests),
                                  [&](const Chest& c) { return name == c.name; });
  engine::GameObject* display = world().get(chestAnimation);
  if (chest != std::end(kChests)) {
    const size_t index = static_cast<size_t>(chest - std::begin(kChests));
    const auto table = nlohmann::json::parse(core::StaticVar::chestRandom, nullptr, false);
    std::vector<int> weights, counts;
    if (table.is_array() && index < table.size() && table[index].is_object()) {
      for (int n = 0; n < 5; ++n) {
        const auto& row = table[index];
        const std::string w = "Gem" + std::to_string(n), c = "CountGem" + std::to_string(n);
        if (!row.contains(w) || !row[w].is_number_integer() || !row.contains(c) ||
            !row[c].is_number_integer())
          break;
        weights.push_back(row[w].get<int>());
        counts.push_back(row[c].get<int>());
      }
    }
    if (weights.size() != 5) {
      logShop("the chest table has no whole row for " + name + "; nothing is sold");
      return;
    }
    // The prize is drawn before the price is taken.
    const int k = core::StaticVar::randomNumber(weights, 100);
    const int countGem = counts[static_cast<size_t>(k)];
    core::SaveGame* save = core::SaveGame::instance;
    if (!save) return;
    const bool paid =
        chest->gold ? save->changeCoin(-chest->price) : save->changeDiamond(-chest->price);
    if (!paid) {
      notice(chest->refusal);
      return;
    }
    missions::report(chest->gold ? missions::Event::PurchaseGold
                                 : missions::Event::PurchaseDiamonds);
    missions::report(missions::Event::ChestOpened);
    setChest(k, countGem);
    if (display)
      for (size_t look = 1; look <= 4; ++look) setShown(display->child(look), look == index + 1);
    if (index == 0) setTutorial(kTutorialChest);
  }
  setShown(display, true);
}

void ShopController::setChest(int k, int countGem) {
  engine::World& w = world();
  if (k == 0) {
    if (engine::GameObject* n = w.get(noticationGold))
      setText(n->childAt({0, 0, 1}), "+" + std::to_string(countGem));
    flyCoins(countGem, kChestGoldDelay);
    invoke("activeNoticationChestGold", kPrizeNoticeAfter);
    return;
  }
  if (k < 0 || k > 4) {
    logShop("chest prize " + std::to_string(k) + " is not one of 0 to 4");
    return;
  }
  const int e = core::StaticVar::randomNumber(core::StaticVar::skillPercent, 80);
  const int level = k == 1 ? 0 : k == 2 ? 1 : 2;
  const int a = e * 3 + level;
  if (heroes::BagController* bag = heroes::BagController::instance) {
    bag->addGem(a, countGem);
  } else if (heroes::HeroController* h = roster()) {
    // A screen without the bag still keeps the prize.
    h->addGem(a, countGem);
  }
  if (engine::GameObject* n = w.get(noticationChest)) {
    setText(n->childAt({0, 1, 0, 0}), "x" + std::to_string(countGem));
    if (engine::GameObject* picture = n->childAt({0, 1, 0}))
      if (auto* image = picture->getComponent<engine::Image>()) {
        image->sprite = "Sprites\\Gem\\" + core::StaticVar::gemID[static_cast<size_t>(a)];
        image->setNativeSize();
      }
  }
  invoke("activeNoticationChest", kPrizeNoticeAfter);
}

void ShopController::activeNoticationChest() {
  setShown(world().get(noticationChest), true);
}

void ShopController::activeNoticationChestGold() {
  setShown(world().get(noticationGold), true);
}

void ShopController::chestInfo(engine::ObjectHandle g) {
  notice("Chest info   " + nameOf(g));
}

// ---- Per-piece credit ----

void ShopController::credit(engine::ObjectHandle g, bool diamonds) {
  engine::GameObject* piece = world().get(g);
  auto* mover = piece ? piece->getComponent<ObjectPoolMoveToPos>() : nullptr;
  if (!mover) {
    logShop("a credit arrived from something that is not a fly-to piece");
    return;
  }
  const int share = mover->coin;
  // Taken off the piece first, so that a second arrival credits nothing.
  mover->coin = 0;
  core::SaveGame* save = core::SaveGame::instance;
  if (share < 0) {
    logShop("a fly-to piece carried " + std::to_string(share) + "; not credited");
  } else if (save && (diamonds ? save->changeDiamond(share) : save->changeCoin(share))) {
    if (UIController* ui = screenUi()) diamonds ? ui->setDiamond() : ui->setCoin();
  }
  piece->setActive(false);
}

void ShopController::setActiveCoin(engine::ObjectHandle g) {
  credit(g, false);
}

void ShopController::setActiveDiamond(engine::ObjectHandle g) {
  credit(g, true);
}

// ---- Hero panel buttons ----

void ShopController::loadInforArcher(engine::ObjectHandle g) {
  if (heroes::HeroController* h = roster()) h->loadHeroInfoUI(nameOf(g));
}

void ShopController::levelUp(engine::ObjectHandle g) {
  engine::GameObject* portraits = world().get(g);
  heroes::HeroController* h = roster();
  if (!portraits || !h) return;
  for (engine::GameObject* p : portraits->children())
    if (p->activeSelf()) {
      h->levelUp(p->name());
      return;
    }
}

void ShopController::tierUp(engine::ObjectHandle g) {
  engine::GameObject* portraits = world().get(g);
  heroes::HeroController* h = roster();
  if (!portraits || !h) return;
  for (engine::GameObject* p : portraits->children())
    if (p->activeSelf()) {
      h->tierUp(p->name());
      return;
    }
}

void ShopController::upgradesCharacter(engine::ObjectHandle /*g*/) {
  loadShop();
}

}  // namespace ui
