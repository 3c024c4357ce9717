// A message that stops the player before the game starts: a modal box on the desktop.
#pragma once

#include <string>

namespace engine {

/// Shows `text` in a box titled `title` and waits for the player to close it. Where there is
/// no display it logs that it could not and returns.
void showAlert(const std::string& title, const std::string& text);

}  // namespace engine
