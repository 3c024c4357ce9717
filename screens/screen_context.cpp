// Each controller of a screen gets the screen's pieces it works with from the screen's builder.
#include "screens/screen_context.h"

#include "campaign/campaign_controller.h"
#include "core/prefaps_list.h"
#include "game/screen_flow.h"
#include "heroes/bag_controller.h"
#include "heroes/hero_controller.h"
#include "ui/counters.h"
#include "ui/menu_controller.h"
#include "ui/mission_controller.h"
#include "ui/notices.h"
#include "ui/reward_effects.h"
#include "ui/shop_controller.h"
#include "ui/turtorial.h"
#include "ui/turtorial_upgrades.h"

namespace screens {

// The base step that both overloads below call first. It leaves the hero controller with no bag,
// which is the final state for a battle and a temporary one for the menu. The tutorial is an
// optional pointer, so its flow is wired only when the screen carries one.
void wire(const ScreenContext& c) {
  c.heroes.wiring.bag.wire(nullptr);
  if (c.tutorial) c.tutorial->wiring.flow.wire(c.ui.flow);
}

void wire(const MenuContext& c) {
  // Must come before the bag is wired: the base step sets the hero controller's bag to null, so
  // running it later would undo the next line.
  wire(c.screen);
  c.screen.heroes.wiring.bag.wire(c.bag);
  // Heroes and bag refer to each other, so the link is made in both directions.
  c.bag.wiring.heroes.wire(c.screen.heroes);

  ui::ShopController::Wiring& shop = c.shop.wiring;
  shop.notices.wire(c.screen.ui.notices);
  shop.counters.wire(c.screen.ui.counters);
  shop.effects.wire(c.screen.ui.effects);
  shop.heroes.wire(c.screen.heroes);
  shop.bag.wire(c.bag);
  shop.prefabs.wire(c.screen.prefabs);

  ui::MenuController::Wiring& menu = c.menu.wiring;
  menu.flow.wire(c.screen.ui.flow);
  menu.counters.wire(c.screen.ui.counters);
  menu.effects.wire(c.screen.ui.effects);
  menu.prefabs.wire(c.screen.prefabs);
  menu.bag.wire(c.bag);
  menu.heroes.wire(c.screen.heroes);

  c.missions.wiring.counters.wire(c.screen.ui.counters);
  c.missions.wiring.effects.wire(c.screen.ui.effects);
  c.missions.wiring.prefabs.wire(c.screen.prefabs);
  // Null by default, so a menu without this tutorial skips it.
  if (c.upgradesTutorial) c.upgradesTutorial->wiring.menu.wire(c.menu);
}

void wire(const BattleContext& c) {
  wire(c.screen);
  c.battle.wiring.heroes.wire(c.screen.heroes);
  c.battle.wiring.prefabs.wire(c.screen.prefabs);
}

}  // namespace screens
