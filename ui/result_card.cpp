#include "ui/result_card.h"

#include "campaign/result_coins.h"
#include "engine/object/world.h"
#include "ui/ui_controller.h"

namespace ui {

bool cardCoins(engine::GameObject* panel, engine::GameObject* spot, int amount, float delay,
               bool fromZero) {
  if (!panel || !UIController::instance) return false;
  engine::GameObject* start = spot ? spot->child(0) : nullptr;
  engine::GameObject* label = panel->childAt({0, 0, 0});
  return campaign::ResultCoins::fly(*panel, start ? start->handle() : engine::ObjectHandle{},
                                    label ? label->handle() : engine::ObjectHandle{}, amount, delay,
                                    fromZero);
}

}  // namespace ui
