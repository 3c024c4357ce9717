// Star reveal: each star stamps in with a shrinking tween; "Win" with the first, "Coin" after.
#include "ui/star_fx_controller.h"

#include "engine/object/world.h"
#include "ui/ui_controller.h"

namespace ui {

StarFxController::StarFxController() {
  useHooks(engine::kHookUpdate);
}

void StarFxController::onEnable() {
  for (engine::ObjectHandle h : stars)
    if (engine::GameObject* s = world().get(h)) s->setActive(false);
  shown_ = 0;
  left_ = delay;
}

void StarFxController::update() {
  if (shown_ >= ea || shown_ >= static_cast<int>(stars.size())) return;
  // Real time: the panel may open while the game clock is slowed.
  left_ -= world().clock().unscaledDeltaTime();
  if (left_ > 0) return;
  left_ = delay;
  const engine::ObjectHandle star = stars[static_cast<size_t>(shown_++)];
  if (engine::GameObject* s = world().get(star)) {
    s->setActive(true);
    if (UIController* ui = UIController::instance) {
      ui->popupScale(star, {1.8f, 1.8f}, 0.35f);
      ui->onMusic(shown_ == 1 ? 13 : 1);
    }
  }
}

}  // namespace ui
