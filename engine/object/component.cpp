// Component state and operations by name.
#include "engine/object/component.h"

#include <cassert>

#include "engine/object/game_object.h"
#include "engine/object/object_tree.h"

namespace engine {

GameObject& Component::gameObject() const {
  assert(object_ && "component is not attached to an object");
  return *object_;
}

// The flag is stored before the tree is told, so code reached from there already reads the new
// value. Detached, or on an inactive object, only the flag changes.
void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!object_ || !object_->activeInHierarchy()) return;
  if (enabled)
    object_->tree().componentActivated(*this);
  else
    object_->tree().componentDeactivated(*this);
}

bool Component::isActiveAndEnabled() const {
  // All three must hold: own flag, an owner, and no inactive object up the tree.
  return enabled_ && object_ && object_->activeInHierarchy();
}

// A name registered twice keeps only the later function.
void Component::addOperation(std::string name, std::function<void(const Value&)> fn) {
  operations_[std::move(name)] = std::move(fn);
}

bool Component::hasOperation(std::string_view op) const {
  return operations_.contains(op);
}

// True means the operation was found and run; it says nothing about its outcome.
bool Component::call(std::string_view op, const Value& arg) {
  auto it = operations_.find(op);
  if (it == operations_.end()) return false;
  // Copy: the operation may replace itself or remove this component's operations.
  auto fn = it->second;
  fn(arg);
  return true;
}

}  // namespace engine
