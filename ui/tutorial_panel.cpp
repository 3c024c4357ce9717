// Step overlays by their place under a tutorial's panel.
#include "ui/tutorial_panel.h"

#include "engine/object/game_object.h"
#include "engine/scene/world.h"

namespace ui {

// Looks the panel up from its handle on each call and treats a missing panel or overlay as nothing
// to do.
engine::GameObject* stepOverlay(engine::World& world, engine::ObjectHandle panel, int step) {
  engine::GameObject* p = world.get(panel);
  // A negative step must stop before the cast, which would turn it into a huge index.
  return p && step >= 0 ? p->child(static_cast<size_t>(step)) : nullptr;
}

void setStepOverlay(engine::World& world, engine::ObjectHandle panel, int step, bool shown) {
  engine::GameObject* o = stepOverlay(world, panel, step);
  if (o && o->activeSelf() != shown) o->setActive(shown);
}

void hideOverlaysBefore(engine::World& world, engine::ObjectHandle panel, int current) {
  for (int i = 0; i < current; ++i) setStepOverlay(world, panel, i, false);
}

}  // namespace ui
