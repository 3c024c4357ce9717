// The parts of Component and GameObject that reach the World: its scheduler and the World
// type itself, which the object model only declares.
#include <string>

#include "engine/log.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/scene/world.h"

namespace engine {

World& GameObject::world() const {
  // Every tree is a World; the object model knows it only as its base.
  return static_cast<World&>(tree());
}

World& Component::world() const {
  return gameObject().world();
}

bool sendMessage(World& world, ObjectHandle target, std::string_view op, const Value& arg) {
  GameObject* obj = world.get(target);
  return obj && obj->sendMessage(op, arg);
}

void Component::invoke(std::string_view op, float seconds) {
  std::string name(op);
  invoke(op, seconds, [this, name] {
    if (!call(name)) logError("SCHEDULER", "no operation '" + name + "' to invoke");
  });
}

void Component::invoke(std::string_view name, float seconds, std::function<void()> fn) {
  world().scheduler().invoke(this, gameObject().handle(), std::string(name), seconds,
                             std::move(fn));
}

void Component::cancelInvoke(std::string_view name) {
  if (object_) world().scheduler().cancelInvoke(this, name);
}

void Component::cancelInvoke() {
  if (object_) world().scheduler().cancelInvokes(this);
}

bool Component::isInvoking(std::string_view name) const {
  return object_ && object_->world().scheduler().isInvoking(this, name);
}

uint64_t Component::startRoutine(Routine routine) {
  // Routines stop when their object goes inactive, so none may start on an inactive one.
  if (!gameObject().activeInHierarchy()) {
    logError("SCHEDULER", "routine not started: '" + gameObject().name() + "' is inactive");
    return 0;
  }
  return world().scheduler().start(this, gameObject().handle(), std::move(routine));
}

void Component::stopRoutine(uint64_t id) {
  if (object_) world().scheduler().stop(id);
}

void Component::stopAllRoutines() {
  if (object_) world().scheduler().stopAll(this);
}

}  // namespace engine
