// A checked reference to a component (or an interface a component implements), safe to keep
// across frames: it resolves to null once the component or its object is gone.
#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "engine/object/object_tree.h"

namespace engine {

template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(std::nullptr_t) {}
  /// `target` must be a component, or an interface implemented by one, attached to an object.
  ComponentRef(T& target) : target_(&target) {
    if constexpr (std::is_base_of_v<Component, T>) {
      component_ = &target;
    } else {
      component_ = dynamic_cast<Component*>(&target);
    }
    if (!component_ || !component_->attached()) {
      target_ = nullptr;
      component_ = nullptr;
      return;
    }
    tree_ = &component_->gameObject().tree();
    object_ = component_->gameObject().handle();
  }
  ComponentRef(T* target) : ComponentRef(target ? ComponentRef(*target) : ComponentRef()) {}

  /// Null once the object is gone or queued for removal, or the component was removed.
  T* get() const {
    if (!target_) return nullptr;
    const GameObject* obj = tree_->get(object_);
    if (!obj) return nullptr;
    const auto& all = obj->components();
    const bool present =
        std::any_of(all.begin(), all.end(), [&](const auto& c) { return c.get() == component_; });
    return present ? target_ : nullptr;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectHandle object() const { return object_; }

 private:
  T* target_ = nullptr;
  Component* component_ = nullptr;
  ObjectTree* tree_ = nullptr;
  ObjectHandle object_;
};

}  // namespace engine
