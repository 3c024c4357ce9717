// Images the main menu shows first, for a loading screen to start decoding early.
#pragma once

#include <string>
#include <vector>

namespace screens::menu {

/// The menu's backdrop, mode cards, purse icons and gem pictures: most of what its build
/// waits for. Only a head start; the menu's own preloads stay the authority.
std::vector<std::string> menuImagesAhead();

}  // namespace screens::menu
