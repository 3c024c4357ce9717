// Loading screen tree: backdrop, logo, tagline, progress bar and caption, and its routine.
#include "screens/loading_screen.h"

#include "core/dont_destroy_onload.h"
#include "core/loading_controller.h"
#include "core/save_game.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/render/image_cache.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/backdrop.h"
#include "screens/menu/menu_images_ahead.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "services/ad_sdk_factory.h"
#include "ui/sound_controller.h"

namespace screens {

namespace {
// Long-lived objects exist before the menu reads anything.
void createLaunchObjects(engine::World& world) {
  engine::GameObject& state = world.create("DontDestroyOnload");
  state.addComponent<core::DontDestroyOnload>();
  // The sound object reads its settings from the save object at each use: it may come first.
  ui::createSoundController(world);

  // The save lives as long as the app: every commit of every screen needs it.
  engine::GameObject& save = world.create("SaveGame");
  save.keepAcrossScreens();
  if (engine::SettingsStore* store = world.settings()) {
    save.addComponent<core::SaveGame>(*store);
  } else {
    engine::logError("SAVE", "no settings store was opened; progress will not be kept");
    save.addComponent<core::SaveGame>();
  }
  // Offline (no --services) they send nothing and show no ad; the game plays as without them.
  Veldra::Services::createServices(world, Veldra::Services::adSdkFactory());
}
}  // namespace

void buildLoadingScreen(engine::ScreenBuild& build, const std::string& nextScreen) {
  engine::World& world = build.world();
  createLaunchObjects(world);
  build.preload({"Sprites\\Background\\Sky", "Sprites\\Background\\HillsFar",
                 "Sprites\\Background\\HillsNear", "Sprites\\UI\\Logo",
                 "Sprites\\UI\\ProgressTrack", "Sprites\\UI\\ProgressFillGreen"});
  // The menu's images decode during the wait before its build, which then finds them ready.
  // Not a preload: this screen does not wait for them.
  if (nextScreen == "Menu")
    for (const std::string& image : menu::menuImagesAhead())
      engine::images().load(image, build.imageOwner());

  engine::GameObject& root = build.root();
  root.addComponent<engine::Canvas>();
  // 0: sky (hills inside it), 1: logo, 2: tagline, 3: bar (fill at child 0), 4: caption
  engine::GameObject& sky = uiStretch(root, "Background");
  sky.addComponent<engine::Image>().sprite = "Sprites\\Background\\Sky";
  addHills(sky);
  engine::GameObject& logo =
      uiImage(root, "Title", {0, -150}, {1000, 360}, {1, 1, 1, 1}, "Sprites\\UI\\Logo");
  logo.getComponent<engine::Image>()->preserveAspect = true;
  uiText(root, "Tagline", {0, 70}, {1400, 80}, "Draw. Aim. Loose.", 52, palette::kCream)
      .getComponent<engine::Text>()
      ->outlineWidth = 4;

  engine::GameObject& bar =
      uiImage(root, "Progress", {0, 300}, {900, 56}, {1, 1, 1, 1}, "Sprites\\UI\\ProgressTrack");
  engine::GameObject& fill = world.create("Fill", &bar);
  fill.addComponent<engine::RectTransform>().setStretch(8, 8, 8, 8);
  auto& img = fill.addComponent<engine::Image>();
  img.sprite = "Sprites\\UI\\ProgressFillGreen";
  img.fillAmount = 0;

  uiText(root, "Caption", {0, 370}, {900, 60}, "Loading...", 36, palette::kCream)
      .getComponent<engine::Text>()
      ->outlineWidth = 3;

  auto& loading = root.addComponent<core::LoadingController>();
  loading.root = root.handle();
  loading.fill = img;
  loading.nextScreen = nextScreen;
}

}  // namespace screens
