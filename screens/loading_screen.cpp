// Loading screen tree. Child 3 of the root holds the progress bar's fill image at child 0.
#include "screens/loading_screen.h"

#include "core/dont_destroy_onload.h"
#include "core/loading_controller.h"
#include "core/save_game.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "screens/palette.h"
#include "screens/ui_build.h"

namespace screens {

namespace {
// Long-lived objects exist before the menu reads anything.
void createLaunchObjects(engine::World& world) {
  engine::GameObject& state = world.create("DontDestroyOnload");
  state.addComponent<core::DontDestroyOnload>();

  engine::SettingsStore* store = world.settings();
  if (!store) {
    engine::logError("SAVE", "no settings store was opened; progress will not be kept");
    return;
  }
  engine::GameObject& save = world.create("SaveGame");
  save.keepAcrossScreens();
  save.addComponent<core::SaveGame>(*store);
}
}  // namespace

void buildLoadingScreen(engine::ScreenBuild& build, const std::string& nextScreen) {
  engine::World& world = build.world();
  createLaunchObjects(world);

  engine::GameObject& root = build.root();
  root.addComponent<engine::Canvas>();
  // 0: sky, 1: title, 2: tagline, 3: bar (fill at child 0), 4: caption
  uiStretch(root, "Background").addComponent<engine::Image>().color = palette::kNightSky;
  uiText(root, "Title", {0, -120}, {1400, 200}, "BOWRIDER", 150, palette::kGold);
  uiText(root, "Tagline", {0, 10}, {1400, 80}, "Draw. Aim. Loose.", 48, palette::kCream);

  engine::GameObject& bar = uiImage(root, "Progress", {0, 250}, {900, 44}, palette::kBarTrack);
  engine::GameObject& fill = world.create("Fill", &bar);
  fill.addComponent<engine::RectTransform>().setStretch(6, 6, 6, 6);
  auto& img = fill.addComponent<engine::Image>();
  img.color = palette::kBarFill;
  img.fillAmount = 0;

  uiText(root, "Caption", {0, 320}, {900, 60}, "Loading...", 36, palette::kCream);

  auto& loading = root.addComponent<core::LoadingController>();
  loading.root = root.handle();
  loading.nextScreen = nextScreen;
}

}  // namespace screens
