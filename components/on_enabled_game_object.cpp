// onEnabledGameObject: the enable event and one-off clips on the object's skeleton.
#include "components/on_enabled_game_object.h"

#include <string>

#include "engine/object/game_object.h"
#include "engine/skeleton/skeleton.h"

namespace components {

// Fires onStart on each enable through TweenPlay(), and plays clips on the object's skeleton on
// request. Both operations and setAnim() end in setAnimation(); an operation whose value is not a
// string does nothing.
onEnabledGameObject::onEnabledGameObject() {
  for (const char* op : {"setAnim", "setAnimation"})
    addOperation(op, [this](const engine::Value& v) {
      if (auto* clip = std::get_if<std::string>(&v)) setAnimation(*clip);
    });
}

void onEnabledGameObject::TweenPlay() {
  onStart.invoke(world());
}

void onEnabledGameObject::setAnim(std::string_view nameAnimation) {
  setAnimation(nameAnimation);
}

void onEnabledGameObject::setAnimation(std::string_view nameAnimation) {
  auto* skeleton = gameObject().getComponent<engine::Skeleton>();
  if (!skeleton || !skeleton->rig()) return;
  skeleton->animation().setAnimation(0, nameAnimation, false);
}

}  // namespace components
