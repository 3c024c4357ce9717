// The box through SDL, which shows it even before the video system is started.
#include "engine/platform/alert.h"

#include <SDL.h>

#include "engine/log.h"

namespace engine {

void showAlert(const std::string& title, const std::string& text) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) !=
      0)
    logError("DEVICE", std::string("no message box: ") + SDL_GetError());
}

}  // namespace engine
