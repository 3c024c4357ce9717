// What a screen's builder hands the controllers it makes: the screen's own pieces, by reference.
// The wiring runs once the tree is built, before anything on it wakes.
#pragma once

#include "ui/screen_ui.h"

namespace core {
class PrefapsList;
}
namespace heroes {
class BagController;
class HeroController;
}  // namespace heroes
namespace ui {
class MenuController;
class MissionController;
class ShopController;
class Turtorial;
class TurtorialUpgrades;
}  // namespace ui
namespace campaign {
class CampaignController;
}

namespace screens {

/// The pieces every screen with a UI has. The app's own services are not among them: the save,
/// the launch state, the sound and the services root live as long as the app, are made once by
/// the loading screen, and are reached as X::instance, where a missing one is a loud fault
/// (engine/object/wiring.h).
struct ScreenContext {
  core::PrefapsList& prefabs;
  heroes::HeroController& heroes;
  ui::ScreenUi ui;
  /// The first-play tutorial, on a screen that carries its steps.
  ui::Turtorial* tutorial = nullptr;
};

/// The main menu's.
struct MenuContext {
  ScreenContext screen;
  ui::MenuController& menu;
  ui::ShopController& shop;
  heroes::BagController& bag;
  ui::MissionController& missions;
  ui::TurtorialUpgrades* upgradesTutorial = nullptr;
};

/// A campaign battle's.
struct BattleContext {
  ScreenContext screen;
  campaign::CampaignController& battle;
};

/// Hands each controller the pieces it works with. A screen without a bag (the battles) wires
/// the hero controller to none.
void wire(const ScreenContext& context);
void wire(const MenuContext& context);
void wire(const BattleContext& context);

}  // namespace screens
