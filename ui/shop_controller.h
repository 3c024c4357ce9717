// ShopController: the shop's heroes, diamond offers and chests, the landing of the menu's
// fly-to rewards, and the hero panel's level and tier buttons.
#pragma once

#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"
#include "engine/object/value.h"
#include "engine/object/wiring.h"

namespace core {
struct ArcherData;
class PrefapsList;
}  // namespace core

namespace heroes {
class BagController;
class HeroController;
}  // namespace heroes

namespace game {
struct ChestPrize;
}

namespace ui {

class Counters;
class Notices;
class RewardEffects;

/// Sits on the menu controller's object, so fly-to completions addressed to it land here.
/// Operations are registered by name; those bound to buttons take the pressed object's handle
/// as argument (Button::argument), "setChest" takes nothing by name (call it directly).
///
/// Layout (every reference may be null; that part is then skipped):
/// - heroList: the entries, one per hero in roster order, each named by its hero id, its own
///   Image the background; child 1 / child 0 the name label, child 2 the price box (2/0 the
///   gold button with its label at 2/0/0, 2/1 the diamond button, label 2/1/0), child 4 the
///   lock (a ChainLock).
/// - characterInfoTransform: 0/0/0/0 the portrait, 0/0 child 2 shown for a hero not owned and
///   child 3 for an owned one.
/// - chestAnimation: children 1 to 4 the looks of chests 1 to 4.
/// - noticationChest: 0/1/0 the gem picture, 0/1/0/0 its count. noticationGold: 0/0/1 the
///   amount. noticationCharacter: 0/0/0 the name, portraits named by hero id under 0/3.
class ShopController : public engine::Component, public engine::SingleInstance<ShopController> {
 public:
  static constexpr float kHeroBlock = 1.5f;
  static constexpr float kBlock = 0.7f;
  static constexpr float kUnlockDelay = 1.1f;

  engine::ObjectHandle shopTransform;
  engine::ObjectHandle heroList;
  engine::ObjectHandle characterInfoTransform;
  engine::ObjectHandle inforPanel;
  engine::ObjectHandle chestAnimation;
  engine::ObjectHandle noticationChest;
  engine::ObjectHandle noticationGold;
  engine::ObjectHandle noticationCharacter;

  /// The screen's pieces it works with, handed by the screen's builder.
  struct Wiring {
    /// The notice line and the input blocker.
    engine::Wired<Notices> notices;
    /// The counters the prizes fly to, and the fly-to effects.
    engine::Wired<Counters> counters;
    engine::Wired<RewardEffects> effects;
    /// The roster every hero sale and upgrade goes through.
    engine::Wired<heroes::HeroController> heroes;
    /// Redrawn after a prize of gems; it also holds the hero cards a purchase may be made from.
    engine::Wired<heroes::BagController> bag;
    /// The fly-to templates and pools.
    engine::Wired<core::PrefapsList> prefabs;
  };
  Wiring wiring;

  ShopController();

  /// Claims the instance; a second controller removes its own object.
  void awake() override;
  /// The hero list fills 0.5 s in, once the roster has been read.
  void start() override;

  /// Names, prices and locks of the hero list from the roster and the owned heroes.
  void loadShop();
  /// The preview panel on hero entry `g`.
  void infoCharacter(engine::ObjectHandle g);
  /// Buys hero entry `g` for its gold or its diamond price.
  void buyCharacterGold(engine::ObjectHandle g);
  void buyCharacterRuby(engine::ObjectHandle g);
  /// After a purchase: the lock of `g` (a shop entry or a hero card) opens, the hero becomes
  /// the chosen one, and the new-hero notice follows 1.1 s later.
  void noticationBuyChracter(const core::ArcherData& data, engine::ObjectHandle g);
  void delayUnlock();
  /// Offer button `g` ("BuyRubySale_1" or "_2"): diamonds for gold.
  void saleOffBuy(engine::ObjectHandle g);
  /// Chest button `g` ("Chest_1" to "Chest_4"): draws a prize, then takes the price and gives
  /// the prize in one commit; the prize's notice and fly-to follow.
  void chestBuy(engine::ObjectHandle g);
  /// Gives prize `k` of a chest on its own: 0 gold (countGem coins), 1 to 4 countGem gems.
  void setChest(int k, int countGem);
  void activeNoticationChest();
  void activeNoticationChestGold();
  void chestInfo(engine::ObjectHandle g);
  /// A landed fly-to piece: its share, in the save since the press, shows on its counter and
  /// the piece hides.
  void setActiveCoin(engine::ObjectHandle g);
  void setActiveDiamond(engine::ObjectHandle g);
  void loadInforArcher(engine::ObjectHandle g);
  /// The first shown child of `g` (the portrait on display) is the hero to raise.
  void levelUp(engine::ObjectHandle g);
  void tierUp(engine::ObjectHandle g);
  void upgradesCharacter(engine::ObjectHandle g);

 private:
  void buyCharacter(engine::ObjectHandle g, bool diamonds);
  void land(engine::ObjectHandle g);
  void showChestPrize(const game::ChestPrize& prize);
  void flyCoins(int amount, float delay);
  Notices* notices() const;
  heroes::HeroController* roster() const;
  void blockInput(float seconds) const;
  void sound(int index);
  void notice(const std::string& text) const;
  /// Redraws the bag after a commit that gave gems.
  void redrawBag() const;
  std::string nameOf(engine::ObjectHandle h) const;
  engine::ObjectHandle handleArg(const engine::Value& v) const;
};

}  // namespace ui
