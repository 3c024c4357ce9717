// What the menu screen's panel builders share: where they build, the controllers they bind
// to, and the panels they hand back for the menu's own buttons to open.
#pragma once

#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "engine/screen/screens.h"

namespace ui {
class UIController;
}

namespace screens {

struct MenuBuild {
  engine::ScreenBuild& build;
  engine::World& world;
  /// The menu's canvas: panels are its children, built hidden, drawn over the menu in build
  /// order and under the notices, reward effects and covers.
  engine::GameObject& canvas;
  ui::UIController& ui;
  /// Carries MenuController and ShopController: fly-to completions addressed to it
  /// ("setActiveCoin", "setActiveDiamond") show the menu's rewards, saved at the press, landing.
  engine::GameObject& controllers;

  // Filled by the panel builders; the menu's buttons open them.
  engine::ObjectHandle shopPanel;
  engine::ObjectHandle heroPanel;  // the hero list ("HeroPanel")
  engine::ObjectHandle infoPanel;  // the hero information panel
  engine::ObjectHandle bagPanel;   // the gem bag and its crafting bench
};

}  // namespace screens
