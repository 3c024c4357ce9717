// The main menu screen.
#pragma once

namespace engine {
class ScreenBuild;
}

namespace screens {

void buildMenuScreen(engine::ScreenBuild& build);

}  // namespace screens
