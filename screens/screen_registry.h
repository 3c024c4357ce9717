// Registers every screen builder of the game with the world.
#pragma once

#include <string>

namespace engine {
class World;
}

namespace screens {

/// `firstScreen` is where the loading screen goes on to.
void registerScreens(engine::World& world, const std::string& firstScreen = "Menu");

}  // namespace screens
