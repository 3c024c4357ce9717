// Writes into UI objects for the hero screens.
#include "heroes/screen_writes.h"

#include "engine/ui/button.h"

#include "engine/object/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace heroes {

// Each helper resolves its handle through the world on every call, so no pointer is kept between
// calls, and then looks up the Button, Text or Image it needs; if either lookup fails, nothing is
// written.
void setPressable(engine::World& world, engine::ObjectHandle h, bool pressable) {
  if (engine::GameObject* o = world.get(h))
    if (auto* b = o->getComponent<engine::Button>()) b->interactable = pressable;
}

// An object already in the wanted state is left alone, so repeated refreshes do not call setActive
// again.
void setShown(engine::World& world, engine::ObjectHandle h, bool shown) {
  if (engine::GameObject* o = world.get(h); o && o->activeSelf() != shown) o->setActive(shown);
}

// A handle that finds no object counts as hidden.
bool isShown(engine::World& world, engine::ObjectHandle h) {
  const engine::GameObject* o = world.get(h);
  return o && o->activeSelf();
}

void setText(engine::World& world, engine::ObjectHandle h, const std::string& text) {
  if (engine::GameObject* o = world.get(h))
    if (auto* t = o->getComponent<engine::Text>()) t->text = text;
}

void setSprite(engine::World& world, engine::ObjectHandle h, const std::string& sprite) {
  if (engine::GameObject* o = world.get(h))
    if (auto* i = o->getComponent<engine::Image>()) i->sprite = sprite;
}

}  // namespace heroes
