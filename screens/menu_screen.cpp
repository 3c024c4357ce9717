// Main menu: for now the game's name over its landscape and the player's purse.
#include "screens/menu_screen.h"

#include "core/mode.h"
#include "core/save_game.h"
#include "core/static_var.h"
#include "engine/object/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "screens/palette.h"
#include "screens/ui_build.h"

namespace screens {

void buildMenuScreen(engine::ScreenBuild& build) {
  engine::GameObject& root = build.root();
  engine::World& world = build.world();
  world.create("Mode", &root).addComponent<core::Mode>();

  engine::GameObject& canvas = world.create("Canvas", &root);
  canvas.addComponent<engine::Canvas>();
  build.step([&canvas] {
    uiStretch(canvas, "Sky").addComponent<engine::Image>().color = palette::kDaySky;
    // Rolling hills drawn as wide rounded bands.
    uiImage(canvas, "HillFar", {-300, 380}, {2600, 520}, palette::kHillFar);
    uiImage(canvas, "Hill", {300, 470}, {2800, 420}, palette::kHill);
  });
  build.step([&canvas] {
    uiText(canvas, "Title", {0, -200}, {1600, 220}, "BOWRIDER", 170, palette::kCream);
    uiText(canvas, "Subtitle", {0, -60}, {1600, 70}, "Main menu", 52, palette::kBarTrack);
    int gold = 0, diamonds = 0;
    if (auto* save = core::SaveGame::instance) {
      gold = save->getKey(core::StaticVar::keySaveGame[1], 0);
      diamonds = save->getKey(core::StaticVar::keySaveGame[2], 0);
    }
    uiText(canvas, "Gold", {-200, 80}, {380, 70},
           "Gold " + core::StaticVar::convertGoldIntToString(gold), 48, palette::kGold);
    uiText(canvas, "Diamond", {200, 80}, {380, 70},
           "Diamonds " + core::StaticVar::convertGoldIntToString(diamonds), 48, palette::kDiamond);
  });
}

}  // namespace screens
