// Revealing the victory stars.
#include "campaign/star_fx_controller.h"

#include "engine/object/world.h"

namespace campaign {

// Hides the stars on enable, then counts the delay down in update() and turns on the next star
// each time it runs out, until ea or the end of the list is reached.
StarFxController::StarFxController() {
  useHooks(engine::kHookUpdate);
}

void StarFxController::onEnable() {
  for (auto h : stars)
    if (engine::GameObject* s = world().get(h)) s->setActive(false);
  shown_ = 0;
  left_ = delay;
}

void StarFxController::update() {
  if (shown_ >= ea || shown_ >= static_cast<int>(stars.size())) return;
  left_ -= world().clock().deltaTime();
  if (left_ > 0) return;
  left_ = delay;
  if (engine::GameObject* s = world().get(stars[shown_])) s->setActive(true);
  ++shown_;
}

}  // namespace campaign
