// TweenEvent: functions and by-name calls, in order.
#include "components/tween_event.h"

#include "engine/object/game_object.h"

namespace components {

void TweenEvent::add(std::function<void()> listener) {
  if (listener) listeners_.push_back({std::move(listener), {}, {}, {}});
}

void TweenEvent::addCall(engine::ObjectHandle target, std::string op, engine::Value arg) {
  listeners_.push_back({nullptr, target, std::move(op), std::move(arg)});
}

void TweenEvent::invoke(engine::World& world) const {
  // A copy: a listener may bind more listeners or drop the component's object.
  const std::vector<Listener> now = listeners_;
  for (const Listener& l : now) {
    if (l.fn) {
      l.fn();
    } else {
      engine::sendMessage(world, l.target, l.op, l.arg);
    }
  }
}

}  // namespace components
