// The first screen: the game's long-lived objects, its title and the progress bar.
#pragma once

#include <string>

namespace engine {
class ScreenBuild;
}

namespace screens {

void buildLoadingScreen(engine::ScreenBuild& build, const std::string& nextScreen = "Menu");

}  // namespace screens
