// The list of images the main menu shows first.
#include "screens/menu/menu_images_ahead.h"

#include "core/static_var.h"

namespace screens::menu {

// Lists fixed menu pictures first, then three pictures for each gem id, whose paths are put
// together from the parts of the id.
std::vector<std::string> menuImagesAhead() {
  std::vector<std::string> out = {
      "Sprites\\Background\\Sky",       "Sprites\\Background\\HillsFar",
      "Sprites\\Background\\HillsNear", "Sprites\\UI\\Logo",
      "Sprites\\Mode\\Campaign",        "Sprites\\Mode\\BirdHunt",
      "Sprites\\Mode\\Survival",        "Sprites\\UI\\IconGold",
      "Sprites\\UI\\IconDiamond",       "Sprites\\UI\\LevelButtonCurrent"};
  for (const std::string& id : core::StaticVar::gemID) {
    // Skips four characters and stops at the last underscore: an id shaped like Gem_Fire_2 gives
    // "Fire" and "2". An id shorter than four characters would make substr throw.
    const std::string element = id.substr(4, id.rfind('_') - 4);
    const std::string level = id.substr(id.rfind('_') + 1);
    out.push_back("Sprites\\Gem\\" + id);
    out.push_back("Sprites\\GemCircle\\GemCircle_" + element + "_" + level);
    out.push_back("Sprites\\Skill\\Skill_" + element + "_" + level);
  }
  return out;
}

}  // namespace screens::menu
