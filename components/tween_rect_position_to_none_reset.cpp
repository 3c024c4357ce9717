// TweenRectPositionToNoneReset: a 0..1 value tween laid along valueTo - valueFrom.
#include "components/tween_rect_position_to_none_reset.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/rect_transform.h"

namespace components {

// Slides an object along a straight line by tweening one number from 0 to 1. The awake step must
// come first, because it finds the rect_ that decides where positions are read and written.
// TweenPlay then fixes the line in _transition, and each step places the object through
// setLocalPosition.
void TweenRectPositionToNoneReset::awake() {
  rect_ = gameObject().getComponent<engine::RectTransform>();
  setLocalPosition(valueFrom);
  if (autoPlay) TweenPlay();
}

void TweenRectPositionToNoneReset::onEnable() {
  setLocalPosition(valueFrom);
  TweenPlay();
}

engine::Vec3 TweenRectPositionToNoneReset::localPosition() const {
  engine::Vec3 p = gameObject().transform().localPosition;
  if (rect_) {
    p.x = rect_->anchoredPosition.x;
    p.y = rect_->anchoredPosition.y;
  }
  return p;
}

void TweenRectPositionToNoneReset::setLocalPosition(engine::Vec3 p) {
  engine::Vec3& local = gameObject().transform().localPosition;
  if (rect_) {
    rect_->anchoredPosition = {p.x, p.y};
    // An anchored position has no depth, so z goes to the transform.
    local.z = p.z;
  } else {
    local = p;
  }
}

void TweenRectPositionToNoneReset::TweenPlay() {
  cancelRun();
  // Worked out anew on each play. For x from 10 to 30 it is 20, so v = 0.25 gives 15.
  _transition = valueTo - valueFrom;
  engine::TweenOptions o = runOptions();
  o.onStart = [this] {
    setLocalPosition(valueFrom);
    onStart.invoke(world());
  };
  o.onComplete = [this] { onComplete.invoke(world()); };
  setRun(world().tweens().value(
      gameObject().handle(), 0.f, 1.f, tweenTime,
      [this](float v) {
        // The last step is exactly 1, and there the end is valueTo itself, not a sum.
        setLocalPosition(v == 1.f ? valueTo : valueFrom + _transition * v);
      },
      std::move(o)));
}

}  // namespace components
