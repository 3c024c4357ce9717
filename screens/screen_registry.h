// Registers every screen builder of the game with the world.
#pragma once

namespace engine {
class World;
}

namespace screens {

void registerScreens(engine::World& world);

}  // namespace screens
