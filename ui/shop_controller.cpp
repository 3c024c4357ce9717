// ShopController: hero purchases, diamond offers, chests and the menu's per-piece credit.
#include "ui/shop_controller.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "core/archer_data.h"
#include "core/prefaps_list.h"
#include "core/save_game.h"
#include "core/static_var.h"
#include "engine/log.h"
#include "engine/object/value_args.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/mission_events.h"
#include "game/shop_deals.h"
#include "game/sound.h"
#include "game/tutorial_steps.h"
#include "heroes/bag_controller.h"
#include "heroes/hero_controller.h"
#include "heroes/hero_deals.h"
#include "ui/chain_lock.h"
#include "ui/counters.h"
#include "ui/notices.h"
#include "ui/object_pool_move_to_pos.h"
#include "ui/reward_effects.h"
#include "ui/ui_point.h"

namespace ui {

namespace {

// Runs the shop's sales: each one changes the profile inside a commit on the save, and only a
// commit that succeeds is followed by the mission refresh, sounds, notices and flying gold.
// Buttons, delayed steps and landing pieces come in through operations registered by name in the
// constructor. Hero entries are paired with roster records by position, and a sale also requires
// the names to agree. Gold is in the save before its pieces fly, so a landing only reveals a share
// on the counter and credits nothing.
constexpr int kSoundButton = 0;
constexpr int kSoundChainUnlock = 5;
constexpr float kLoadShopAfter = 0.5f;
constexpr float kOfferDelay = 0.75f;
constexpr float kChestGoldDelay = 1.85f;
constexpr float kPrizeNoticeAfter = 1.0f;
// Child index of the lock in a shop entry, shared by loadShop() and the unlock after a purchase.
// Hero cards in the bag keep their lock elsewhere, at 5/1.
constexpr size_t kEntryLock = 4;

void logShop(const std::string& message) {
  engine::logError("SHOP", message);
}

// A null object or one without a Text is ignored, so callers can pass the result of a child lookup
// unchecked.
void setText(engine::GameObject* o, const std::string& text) {
  if (!o) return;
  if (auto* t = o->getComponent<engine::Text>()) t->text = text;
}

void setShown(engine::GameObject* o, bool shown) {
  if (o) o->setActive(shown);
}

// The app's save, which every sale commits to.
core::SaveGame* appSave() {
  return engine::required<core::SaveGame>("ShopController");
}

// Without a save the hero counts as not owned, so its entry shows the price and the lock.
bool owned(std::string_view id) {
  const core::SaveGame* s = appSave();
  return s && s->profile().owns(id);
}

}  // namespace

Notices* ShopController::notices() const {
  return wiring.notices.required("ShopController");
}

heroes::HeroController* ShopController::roster() const {
  return wiring.heroes.required("ShopController");
}

// The blocking routine is started on the Notices component, not on this one.
void ShopController::blockInput(float seconds) const {
  if (Notices* n = notices()) n->startRoutine(n->setDontTouchPanel(seconds));
}

void ShopController::sound(int index) {
  game::playEffectWhileRunning(world(), index);
}

void ShopController::notice(const std::string& text) const {
  if (Notices* n = notices()) n->setNoticationText(text);
}

// An open bag controller redraws itself; without one the roster reloads the bag data instead, so a
// gem prize is picked up either way.
void ShopController::redrawBag() const {
  if (heroes::BagController* bag = wiring.bag.find())
    bag->init();
  else if (heroes::HeroController* h = roster())
    h->loadBagData();
}

// The strings are a contract: invoke() uses "loadShop", "delayUnlock" and the two notice names,
// and flyCoins() passes "setActiveCoin" as its completion. Renaming an operation means changing
// those calls too.
ShopController::ShopController() {
  // Wraps a method taking a handle so that its argument first goes through handleArg(); a button
  // may therefore pass either a handle or an object name.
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
    // A name the roster has no record for does nothing.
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
  // A controller that did not become the instance must not schedule a second fill of the list.
  if (instance != this) return;
  invoke("loadShop", kLoadShopAfter);
}

std::string ShopController::nameOf(engine::ObjectHandle h) const {
  return engine::objectName(world(), h);
}

// A handle passes straight through and a string is searched for below the shop object. Any other
// value, or a name not found there, gives an empty handle.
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
  // Fallback when heroList is unset or its object is gone: the list's fixed place in the shop's
  // layout.
  if (!list)
    if (engine::GameObject* shop = world().get(shopTransform))
      list = shop->childAt({0, 3, 0, 1, 0});
  if (!h || !list) return;
  if (list->childCount() > h->heroListData.size())
    logShop("the hero list has " + std::to_string(list->childCount()) +
            " entries but the roster only " + std::to_string(h->heroListData.size()) +
            "; the rest are shown locked");
  for (size_t i = 0; i < list->childCount(); ++i) {
    engine::GameObject& entry = *list->child(i);
    if (auto* background = entry.getComponent<engine::Image>())
      background->sprite = "Sprites\\UI\\PanelGray";
    // These entries have no record to read, so they are locked without a price, and the loop moves
    // on before indexing past the roster's end.
    if (i >= h->heroListData.size()) {
      setShown(entry.child(2), false);
      setShown(entry.child(kEntryLock), true);
      continue;
    }
    const core::ArcherData& record = *h->heroListData[i];
    // A mismatch is only logged here and the entry is still filled; buyCharacter() refuses to sell
    // it.
    if (record.id != entry.name())
      logShop("hero list entry " + std::to_string(i) + " is named " + entry.name() +
              " but the roster has " + record.id + " there");
    setText(entry.childAt({1, 0}), record.name);
    // The cost holds both prices around an underscore: "500_20" gives gold "500" and diamonds
    // "20". Without an underscore the whole text is the gold price and the diamond text is empty.
    const size_t cut = record.cost.find('_');
    const std::string gold = record.cost.substr(0, cut);
    const std::string diamonds = cut == std::string::npos ? "" : record.cost.substr(cut + 1);
    if (engine::GameObject* goldPrice = entry.childAt({2, 0})) {
      // A price of "0" means not sold in that currency, so "0_20" hides the gold button and leaves
      // the diamond one.
      goldPrice->setActive(gold != "0");
      setText(goldPrice->child(0), gold);
    }
    if (engine::GameObject* diamondPrice = entry.childAt({2, 1})) {
      diamondPrice->setActive(diamonds != "0");
      setText(diamondPrice->child(0), diamonds);
    }
    // Price box and lock go together: both show until the hero is owned. Because this is read
    // afresh on each call, running loadShop() again after a sale is enough to update the entry.
    const bool isOwned = owned(entry.name());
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
  const bool isOwned = owned(id);
  if (engine::GameObject* box = preview->childAt({0, 0})) {
    setShown(box->child(2), !isOwned);
    setShown(box->child(3), isOwned);
  }
  // Shown last, once the portrait and the owned or not-owned part are set.
  preview->setActive(true);
}

void ShopController::buyCharacterGold(engine::ObjectHandle g) {
  buyCharacter(g, false);
}

void ShopController::buyCharacterRuby(engine::ObjectHandle g) {
  buyCharacter(g, true);
}

// Shared by both currencies. The entry's position picks the roster record and its name must equal
// that record's id, so reordering the list without the roster stops sales rather than selling the
// wrong hero.
void ShopController::buyCharacter(engine::ObjectHandle g, bool diamonds) {
  // Comes before the checks, so a refused press blocks input as well.
  blockInput(kHeroBlock);
  engine::GameObject* entry = world().get(g);
  heroes::HeroController* h = roster();
  core::SaveGame* save = appSave();
  if (!entry || !h || !save) return;
  const size_t index = entry->siblingIndex();
  if (index >= h->heroListData.size()) {
    logShop("hero entry " + entry->name() + " stands at " + std::to_string(index) +
            ", past the roster's " + std::to_string(h->heroListData.size()) + " heroes");
    return;
  }
  // A copy, so the notice after the sale does not depend on the roster's list staying as it was
  // during the commit.
  const core::ArcherData record = *h->heroListData[index];
  const std::string& id = entry->name();
  if (record.id != id) {
    logShop("hero entry " + id + " stands where the roster has " + record.id + "; not sold");
    return;
  }
  const bool bought =
      save->commit("buy hero " + id + " for " + (diamonds ? "diamonds" : "gold"),
                   [&](core::Profile& p) { return game::buyHero(p, id, diamonds); });
  if (!bought) {
    // Refusals of another kind are logged by the sale itself.
    const core::Profile& p = save->profile();
    const auto price = game::heroPrice(p, id, diamonds);
    // The notice is for a short balance only: 90 against a price of 100 shows it, exactly 100 does
    // not. An owned hero or a missing price shows nothing here.
    if (price && !p.owns(id) && (diamonds ? p.diamond : p.coin) < *price)
      notice("You do not have enough gold to buy !!!");
    return;
  }
  game::missions::refreshPanel();
  sound(kSoundButton);
  noticationBuyChracter(record, g);
}

// Finds where the purchase was made, since the lock sits at a different place in a shop entry and
// in a hero card. The shop is asked first, so it wins if both are showing. A missing lock skips
// only the unlocking; the hero is still chosen.
void ShopController::noticationBuyChracter(const core::ArcherData& data, engine::ObjectHandle g) {
  engine::World& w = world();
  engine::GameObject* target = w.get(g);
  engine::GameObject* shop = w.get(shopTransform);
  engine::GameObject* lock = nullptr;
  heroes::BagController* bag = wiring.bag.find();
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
    // Leaves active just the portrait named by the hero's id.
    if (engine::GameObject* portraits = n->childAt({0, 3}))
      for (engine::GameObject* p : portraits->children()) p->setActive(p->name() == data.id);
  }
  // A ChainLock is played directly; a lock without one gets "unlock" as a message.
  if (lock) {
    if (auto* chains = lock->getComponent<ChainLock>())
      chains->play("unlock");
    else
      lock->sendMessage("unlock");
  }
  sound(kSoundChainUnlock);
  // A commit separate from the purchase, reached only when the shop or the hero cards are showing.
  if (core::SaveGame* save = appSave())
    save->commit("choose hero " + data.id,
                 [&](core::Profile& p) { return heroes::chooseHero(p, data.id); });
  if (heroes::HeroController* h = roster()) h->heroChoose = data.id;
  invoke("delayUnlock", kUnlockDelay);
}

// The notice's name and portrait were filled in at the purchase. The redraw waits until now
// because loadShop() hides the lock of an owned hero and would cut its opening short.
void ShopController::delayUnlock() {
  setShown(world().get(noticationCharacter), true);
  loadShop();
  if (heroes::HeroController* h = roster()) h->loadHeroOwnUI();
}

// ---- Offers and chests ----

void ShopController::flyCoins(int amount, float delay) {
  RewardEffects* fx = wiring.effects.required("ShopController's fly-to gold");
  Counters* counters = wiring.counters.required("ShopController's fly-to gold");
  core::PrefapsList* prefabs = wiring.prefabs.required("ShopController's fly-to gold");
  // The gold is already saved, so giving up here costs only the flight.
  if (!fx || !counters || !prefabs) return;
  const engine::Vec2 origin = worldToCanvas(gameObject(), {0, 0});
  // The routine runs on the effects component. No label object is given because each landing piece
  // calls "setActiveCoin" on this object, which ends in land().
  fx->startRoutine(fx->setCoinEffect({}, {origin.x, origin.y, 0}, counters->goldText, amount, delay,
                                     "setActiveCoin", gameObject().handle(), prefabs->coinEffect,
                                     prefabs->coinEffectPool));
}

void ShopController::saleOffBuy(engine::ObjectHandle g) {
  blockInput(kBlock);
  const std::string name = nameOf(g);
  const auto all = game::offers();
  const auto offer =
      std::find_if(all.begin(), all.end(), [&](const game::Offer& o) { return name == o.name; });
  core::SaveGame* save = appSave();
  if (offer == all.end()) {
    logShop("\"" + name + "\" is not an offer");
    return;
  }
  if (!save) return;
  // The position in game::offers() is what buyOffer() takes to identify the offer.
  const size_t index = static_cast<size_t>(offer - all.begin());
  if (!save->commit("buy offer " + name,
                    [&](core::Profile& p) { return game::buyOffer(p, index); })) {
    notice(offer->refusal);
    return;
  }
  game::missions::refreshPanel();
  sound(kSoundButton);
  if (engine::GameObject* n = world().get(noticationGold)) {
    setText(n->childAt({0, 0, 1}), "+" + std::to_string(offer->gold));
    n->setActive(true);
  }
  // Runs even when there is no gold notice to show, so the counter still gets its flight.
  flyCoins(offer->gold, kOfferDelay);
}

void ShopController::chestBuy(engine::ObjectHandle g) {
  blockInput(kBlock);
  sound(kSoundButton);
  const std::string name = nameOf(g);
  const auto all = game::chests();
  const auto chest =
      std::find_if(all.begin(), all.end(), [&](const game::Chest& c) { return name == c.name; });
  engine::GameObject* display = world().get(chestAnimation);
  if (chest != all.end()) {
    const size_t index = static_cast<size_t>(chest - all.begin());
    // The prize is drawn before the price is taken, and given with it.
    const std::optional<game::ChestPrize> prize = game::drawChestPrize(index);
    // Stops before the commit, so a chest without a prize takes no payment.
    if (!prize) {
      logShop(name + " is not sold");
      return;
    }
    core::SaveGame* save = appSave();
    if (!save) return;
    // The price floats beside its counter, not the price less a prize of the same currency.
    // Optional: without counters there are no spend labels to hold.
    Counters* counters = wiring.counters.find();
    if (counters) counters->holdSpendLabels(true);
    const bool sold = save->commit(
        "buy chest " + name, [&](core::Profile& p) { return game::buyChest(p, index, *prize); });
    // Released before the result is looked at, so a refused sale cannot leave the labels held.
    if (counters) counters->holdSpendLabels(false);
    if (!sold) {
      notice(chest->refusal);
      return;
    }
    // The first argument picks the currency, 0 for gold and 1 for diamonds: a chest costing 50
    // diamonds passes 1 and -50.
    if (counters) counters->setpoolDiamondGold(chest->gold ? 0 : 1, -chest->price);
    game::missions::refreshPanel();
    showChestPrize(*prize);
    if (display)
      for (size_t look = 1; look <= 4; ++look) setShown(display->child(look), look == index + 1);
    // Only the first chest in the list moves the tutorial on.
    if (index == 0) game::setTutorial(game::first_play::kChest);
  }
  // A refused sale has returned by now. A name that is not a chest also gets here, and opens the
  // display without a sale.
  setShown(display, true);
}

// Takes no price and leaves the chest display alone; nothing is shown unless the commit succeeds.
void ShopController::setChest(int k, int countGem) {
  core::SaveGame* save = appSave();
  const game::ChestPrize prize = game::chestPrize(k, countGem);
  if (!save || !save->commit("chest prize " + std::to_string(k) + " of " + std::to_string(countGem),
                             [&](core::Profile& p) { return game::giveChestPrize(p, prize); }))
    return;
  game::missions::refreshPanel();
  showChestPrize(prize);
}

// Only presents the prize, which must already be committed. Kind 0 is gold and goes to the gold
// notice and the counter; any other kind is shown as gems, with a redrawn bag.
void ShopController::showChestPrize(const game::ChestPrize& prize) {
  engine::World& w = world();
  if (prize.kind == 0) {
    if (engine::GameObject* n = w.get(noticationGold))
      setText(n->childAt({0, 0, 1}), "+" + std::to_string(prize.count));
    // The notice opens after 1 s and the burst starts at 1.85 s, so the amount can be read 0.85 s
    // before the gold flies.
    flyCoins(prize.count, kChestGoldDelay);
    invoke("activeNoticationChestGold", kPrizeNoticeAfter);
    return;
  }
  redrawBag();
  if (engine::GameObject* n = w.get(noticationChest)) {
    setText(n->childAt({0, 1, 0, 0}), "x" + std::to_string(prize.count));
    if (engine::GameObject* picture = n->childAt({0, 1, 0}))
      if (auto* image = picture->getComponent<engine::Image>()) {
        // gemIndex must be a valid position in gemID: a negative value would turn into a huge
        // index through the cast.
        image->sprite =
            "Sprites\\Gem\\" + core::StaticVar::gemID[static_cast<size_t>(prize.gemIndex)];
        // Must follow the sprite change so that the size is taken from the new picture.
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

void ShopController::land(engine::ObjectHandle g) {
  engine::GameObject* piece = world().get(g);
  auto* mover = piece ? piece->getComponent<ObjectPoolMoveToPos>() : nullptr;
  // The completion can be called by name with any object, so one without the mover is logged and
  // left as it is.
  if (!mover) {
    logShop("a landing came from something that is not a fly-to piece");
    return;
  }
  // The reward is in the save already; the piece only lets the counter show its share.
  mover->landShare();
  // Cleared only after landShare(), so the hidden piece keeps no share from this flight.
  mover->coin = 0;
  piece->setActive(false);
}

// Gold and diamond landings take the same path; land() needs no currency because the share is
// released by the piece's own mover.
void ShopController::setActiveCoin(engine::ObjectHandle g) {
  land(g);
}

void ShopController::setActiveDiamond(engine::ObjectHandle g) {
  land(g);
}

// ---- Hero panel buttons ----

void ShopController::loadInforArcher(engine::ObjectHandle g) {
  if (heroes::HeroController* h = roster()) h->loadHeroInfoUI(nameOf(g));
}

void ShopController::levelUp(engine::ObjectHandle g) {
  engine::GameObject* portraits = world().get(g);
  heroes::HeroController* h = roster();
  if (!portraits || !h) return;
  // Stops at the first child whose own active flag is set, so one press raises one hero. With none
  // active nothing happens.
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
  // The same choice of hero as in levelUp(); keep the two alike so both buttons act on the
  // portrait on display.
  for (engine::GameObject* p : portraits->children())
    if (p->activeSelf()) {
      h->tierUp(p->name());
      return;
    }
}

// The argument is ignored, since the whole list is redrawn rather than one entry.
void ShopController::upgradesCharacter(engine::ObjectHandle /*g*/) {
  loadShop();
}

}  // namespace ui
