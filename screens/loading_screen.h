// The first screen: the game's long-lived objects, its title and the progress bar.
#pragma once

namespace engine {
class ScreenBuild;
}

namespace screens {

void buildLoadingScreen(engine::ScreenBuild& build);

}  // namespace screens
