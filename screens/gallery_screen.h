// The gallery: a contact sheet of the game's art, paged.
#pragma once

namespace engine {
class ScreenBuild;
}

namespace screens {

void buildGalleryScreen(engine::ScreenBuild& build);

}  // namespace screens
