// TweenShake: the engine's shakes, started again at their end while a loop type is set.
#include "components/tween_shake.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace components {

void TweenShake::TweenPlay() {
  shake(true);
}

void TweenShake::shake(bool first) {
  cancelRun();
  if (type < 0 || type > 2) return;
  engine::TweenOptions o = runOptions(kLeadIn);
  // Shakes die away and never play backwards: a loop type means shaking again from rest.
  o.loop = engine::Loop::None;
  if (first) {
    o.onStart = [this] { onStart.invoke(world()); };
  } else {
    o.delay = 0;
  }
  o.onComplete = [this] {
    if (loopType != engine::Loop::None) {
      shake(false);
      return;
    }
    onComplete.invoke(world());
  };
  engine::Tweens& tweens = world().tweens();
  engine::ObjectHandle self = gameObject().handle();
  switch (type) {
    case 0:
      setRun(tweens.shakePosition(self, engine::Vec2{amount.x, amount.y}, tweenTime, std::move(o)));
      break;
    case 1:
      setRun(tweens.shakeRotation(self, amount.z, tweenTime, std::move(o)));
      break;
    default:
      setRun(tweens.shakeScale(self, std::max(std::abs(amount.x), std::abs(amount.y)), tweenTime,
                               std::move(o)));
      break;
  }
}

}  // namespace components
