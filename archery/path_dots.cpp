/*
 * Turns a predicted flight into a row of dots. collect() reads the handles, and the other
 * functions work on that list, so a dot's index decides both its time on the arc and whether it is
 * ever shown. No state is kept here: the caller holds the list, and dots that no longer exist are
 * skipped.
 */
#include "archery/path_dots.h"

#include "archery/flight.h"
#include "engine/object/world.h"
#include "engine/physics/physics_world.h"

namespace archery::path_dots {

std::vector<engine::ObjectHandle> collect(engine::World& world, engine::ObjectHandle holder) {
  std::vector<engine::ObjectHandle> out;
  if (engine::GameObject* d = world.get(holder))
    for (engine::GameObject* c : d->children()) out.push_back(c->handle());
  return out;
}

void place(engine::World& world, const std::vector<engine::ObjectHandle>& dots, engine::Vec2 start,
           engine::Vec2 velocity) {
  const engine::Vec2 gravity = world.physics().gravity();
  for (size_t k = 0; k < dots.size(); ++k)
    if (engine::GameObject* dot = world.get(dots[k])) {
      // Dot 50 sits where the arrow would be after half a second.
      const engine::Vec2 p =
          flight::PathPoint(start, velocity, static_cast<float>(k) / 100.f, gravity);
      dot->setPosition({p.x, p.y, 0});
    }
}

void show(engine::World& world, const std::vector<engine::ObjectHandle>& dots) {
  for (size_t k = 0; k < dots.size(); ++k)
    if (engine::GameObject* dot = world.get(dots[k])) {
      const bool shown = k >= kHidden;
      // Called on every aiming frame, so only dots whose state differs are switched.
      if (dot->activeSelf() != shown) dot->setActive(shown);
    }
}

void hide(engine::World& world, const std::vector<engine::ObjectHandle>& dots) {
  for (engine::ObjectHandle h : dots)
    if (engine::GameObject* dot = world.get(h); dot && dot->activeSelf()) dot->setActive(false);
}

}  // namespace archery::path_dots
