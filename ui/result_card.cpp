/*
 * Looks up the start point under the coin spot and the label nested in the panel, then hands both
 * to ResultCoins::fly and returns its answer. A missing start or label goes on as a null handle.
 */
#include "ui/result_card.h"

#include "engine/object/world.h"
#include "ui/result_coins.h"
#include "ui/reward_effects.h"

namespace ui {

bool cardCoins(engine::GameObject* panel, engine::GameObject* spot, int amount, float delay,
               bool fromZero) {
  if (!panel || !RewardEffects::instance) return false;
  engine::GameObject* start = spot ? spot->child(0) : nullptr;
  engine::GameObject* label = panel->childAt({0, 0, 0});
  return ResultCoins::fly(*panel, start ? start->handle() : engine::ObjectHandle{},
                          label ? label->handle() : engine::ObjectHandle{}, amount, delay,
                          fromZero);
}

}  // namespace ui
