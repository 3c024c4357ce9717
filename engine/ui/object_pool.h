// Reuses hidden children (floating figures, list rows) instead of making and removing objects.
#pragma once

#include <cstddef>
#include <functional>

#include "engine/object/component.h"

namespace engine {

/// The pool is its object's children: inactive ones are free, active ones are out.
class ObjectPool : public Component {
 public:
  /// Builds one more child under `parent` when the pool is asked to grow; the pool hides it.
  std::function<void(GameObject& parent)> make;

  /// The first inactive child, now active. When all are out: a new one if `grow` (and
  /// `make` is set), else null, logged.
  GameObject* take(bool grow = false);
  /// Hides `obj` again; false, logged, when it is not one of this pool's children.
  bool giveBack(GameObject& obj);
  /// Makes hidden children until there are `count` in all.
  void prewarm(size_t count);
  size_t freeCount() const;

 private:
  GameObject* grow();
};

}  // namespace engine
