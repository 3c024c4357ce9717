// The game's screens by name.
#include "screens/screen_registry.h"

#include "engine/object/world.h"
#include "screens/birdhunt_screen.h"
#include "screens/campaign_screen.h"
#include "screens/gallery_screen.h"
#include "screens/loading_screen.h"
#include "screens/menu_screen.h"
#include "screens/sandbox_screen.h"
#include "screens/share_panel.h"

namespace screens {

// Ties each screen's name to the function that builds it, then makes the share panel the game's
// share sheet, so both are in place before a share is asked for.
void registerScreens(engine::World& world, const std::string& firstScreen) {
  // Captured by copy: the string behind the reference, such as the default argument's temporary,
  // may be gone when the builder runs.
  world.screens().add(
      "Loading", [firstScreen](engine::ScreenBuild& b) { buildLoadingScreen(b, firstScreen); });
  world.screens().add("Menu", buildMenuScreen);
  world.screens().add("Campaign", buildCampaignScreen);
  world.screens().add("BirdHunt", buildBirdHuntScreen);
  world.screens().add("Sandbox", buildSandboxScreen);
  world.screens().add("Gallery", buildGalleryScreen);
  installSharePanel();
}

}  // namespace screens
