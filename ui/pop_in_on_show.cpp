// Pop-in through the grow popup.
#include "ui/pop_in_on_show.h"

#include "engine/object/game_object.h"
#include "game/sound.h"
#include "ui/popups.h"

namespace ui {

void PopInOnShow::onEnable() {
  popupScale(world(), gameObject().handle(), from, seconds);
  if (sound >= 0) game::playEffectWhileRunning(world(), sound);
}

}  // namespace ui
