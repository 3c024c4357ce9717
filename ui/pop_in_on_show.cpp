// Pop-in through the shared UI controller's grow popup.
#include "ui/pop_in_on_show.h"

#include "engine/object/game_object.h"
#include "engine/object/wiring.h"
#include "ui/ui_controller.h"

namespace ui {

void PopInOnShow::onEnable() {
  UIController* ui = engine::required<UIController>("PopInOnShow");
  if (!ui) return;
  ui->popupScale(gameObject().handle(), from, seconds);
  if (sound >= 0) ui->onMusic(sound);
}

}  // namespace ui
