// Main menu: for now the game's name over its landscape, the player's purse and a Play
// button that opens the furthest unlocked campaign level.
#include "screens/menu_screen.h"

#include "core/dont_destroy_onload.h"
#include "core/mode.h"
#include "core/save_game.h"
#include "core/static_var.h"
#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/backdrop.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "ui/ui_controller.h"

namespace screens {

void buildMenuScreen(engine::ScreenBuild& build) {
  engine::GameObject& root = build.root();
  engine::World& world = build.world();
  world.create("Mode", &root).addComponent<core::Mode>();

  engine::GameObject& canvas = world.create("Canvas", &root);
  canvas.addComponent<engine::Canvas>();
  auto& ui = world.create("UIController", &root).addComponent<ui::UIController>();
  build.preload({"Sprites\\Background\\Sky", "Sprites\\Background\\HillsFar",
                 "Sprites\\Background\\HillsNear"});
  build.step([&canvas] {
    engine::GameObject& sky = uiStretch(canvas, "Sky");
    sky.addComponent<engine::Image>().sprite = "Sprites\\Background\\Sky";
    addHills(sky);
  });
  build.preload({"Sprites\\UI\\Logo", "Sprites\\UI\\PanelDark", "Sprites\\UI\\IconGold",
                 "Sprites\\UI\\IconDiamond"});
  build.step([&canvas, &ui] {
    engine::GameObject& logo =
        uiImage(canvas, "Title", {0, -200}, {1000, 360}, {1, 1, 1, 1}, "Sprites\\UI\\Logo");
    logo.getComponent<engine::Image>()->preserveAspect = true;
    uiText(canvas, "Subtitle", {0, 20}, {1600, 70}, "Main menu", 56, palette::kCream)
        .getComponent<engine::Text>()
        ->outlineWidth = 4;
    int gold = 0, diamonds = 0;
    if (auto* save = core::SaveGame::instance) {
      gold = save->getKey(core::StaticVar::keySaveGame[1], 0);
      diamonds = save->getKey(core::StaticVar::keySaveGame[2], 0);
    }
    // The purse: an icon and an amount on a dark pill each.
    struct Purse {
      const char* name;
      const char* icon;
      int amount;
      float x;
    };
    for (const Purse& p : {Purse{"Gold", "Sprites\\UI\\IconGold", gold, -230},
                           Purse{"Diamond", "Sprites\\UI\\IconDiamond", diamonds, 230}}) {
      engine::GameObject& pill =
          uiImage(canvas, p.name, {p.x, 150}, {380, 96}, {1, 1, 1, 0.9f}, "Sprites\\UI\\PanelDark");
      uiImage(pill, "Icon", {-140, 0}, {84, 84}, {1, 1, 1, 1}, p.icon)
          .getComponent<engine::Image>()
          ->preserveAspect = true;
      engine::GameObject& amount =
          uiText(pill, "Amount", {40, 0}, {260, 80},
                 core::StaticVar::convertGoldIntToString(p.amount), 52, palette::kCream);
      amount.getComponent<engine::Text>()->outlineWidth = 3;
    }
    // Play: the furthest level unlocked, through the screen change of the UI controller.
    engine::GameObject& play =
        uiImage(canvas, "Play", {0, 320}, {420, 150}, {1, 1, 1, 1}, "Sprites\\UI\\ButtonGreen");
    auto& button = play.addComponent<engine::Button>();
    button.pressedScale = 0.93f;
    button.onClick = [&ui] {
      ui.buttonMusic();
      int furthest = core::SaveGame::instance
                         ? core::SaveGame::instance->getKey(core::StaticVar::keySaveGame[3], 0)
                         : 0;
      furthest = furthest < 0 ? 0 : furthest > 299 ? 299 : furthest;
      if (core::DontDestroyOnload* state = core::DontDestroyOnload::instance)
        state->level = furthest;
      ui.reset(1);
    };
    uiText(play, "Label", {0, -6}, {400, 130}, "PLAY", 72, palette::kCream)
        .getComponent<engine::Text>()
        ->outlineWidth = 5;
    engine::GameObject& cover = uiStretch(canvas, "BlackBG");
    auto& black = cover.addComponent<engine::Image>();
    black.color = engine::Color::rgb(0x0b1426);
    black.raycastTarget = true;
    cover.setActive(false);
    ui.blackBG = cover.handle();
  });
}

}  // namespace screens
