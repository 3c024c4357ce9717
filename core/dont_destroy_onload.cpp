// The launch-state object.
#include "core/dont_destroy_onload.h"

#include "engine/object/game_object.h"
#include "engine/resources/resources.h"

namespace core {

void DontDestroyOnload::awake() {
  if (!claimInstance()) return;
  gameObject().keepAcrossScreens();
  // Frame pacing (no vsync, 60 fps) is the frame loop's; it runs at that target always.
}

std::optional<std::string> DontDestroyOnload::loadText(std::string_view path) {
  return engine::loadTextResource(path);
}

}  // namespace core
