// A parameterless event of the tween components, bound in the screen layouts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/object/handle.h"
#include "engine/object/value.h"

namespace engine {
class World;
}

namespace components {

/// Listeners run in the order they were added: functions, and operations called by name on
/// an object (skipped once that object is gone).
class TweenEvent {
 public:
  void add(std::function<void()> listener);
  /// Calls operation `op` with `arg` on `target` through sendMessage.
  void addCall(engine::ObjectHandle target, std::string op, engine::Value arg = {});
  void clear() { listeners_.clear(); }
  bool empty() const { return listeners_.empty(); }

  void invoke(engine::World& world) const;

 private:
  struct Listener {
    std::function<void()> fn;
    engine::ObjectHandle target;
    std::string op;
    engine::Value arg;
  };
  std::vector<Listener> listeners_;
};

}  // namespace components
