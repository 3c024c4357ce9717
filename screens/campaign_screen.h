// The campaign battle screen: the field, the HUD, the panels and the battle's controllers.
#pragma once

namespace engine {
class ScreenBuild;
}

namespace screens {

void buildCampaignScreen(engine::ScreenBuild& build);

}  // namespace screens
