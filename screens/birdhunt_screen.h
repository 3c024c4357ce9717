// The bird hunt screen: the evening field, the HUD, the panels and the hunt's controllers.
#pragma once

namespace engine {
class ScreenBuild;
}

namespace screens {

void buildBirdHuntScreen(engine::ScreenBuild& build);

}  // namespace screens
