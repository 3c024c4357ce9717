// The game's screens by name.
#include "screens/screen_registry.h"

#include "engine/object/world.h"
#include "screens/loading_screen.h"
#include "screens/menu_screen.h"

namespace screens {

void registerScreens(engine::World& world) {
  world.screens().add("Loading", buildLoadingScreen);
  world.screens().add("Menu", buildMenuScreen);
}

}  // namespace screens
