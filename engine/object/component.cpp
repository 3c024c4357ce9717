// Component state, operations by name and the scheduling shortcuts.
#include "engine/object/component.h"

#include <cassert>

#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace engine {

GameObject& Component::gameObject() const {
  assert(object_ && "component is not attached to an object");
  return *object_;
}

World& Component::world() const {
  return gameObject().world();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!object_ || !object_->activeInHierarchy()) return;
  if (enabled)
    world().componentActivated(*this);
  else
    world().componentDeactivated(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && object_->activeInHierarchy();
}

void Component::addOperation(std::string name, std::function<void(const Value&)> fn) {
  operations_[std::move(name)] = std::move(fn);
}

bool Component::hasOperation(std::string_view op) const {
  return operations_.contains(op);
}

bool Component::call(std::string_view op, const Value& arg) {
  auto it = operations_.find(op);
  if (it == operations_.end()) return false;
  // Copy: the operation may replace itself or remove this component's operations.
  auto fn = it->second;
  fn(arg);
  return true;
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
