// TweenShake: shakes its object's position, rotation or scale when the object is enabled.
#pragma once

#include "components/tween_editor.h"
#include "components/tween_event.h"
#include "engine/math.h"

namespace components {

/// type 0 shakes the position by amount.x and amount.y (a UI element its anchored position);
/// type 1 the rotation by amount.z degrees; type 2 the scale by the larger of amount.x and
/// amount.y as a fraction, keeping the aspect. Any other type does nothing.
class TweenShake : public TweenEditor {
 public:
  /// Between play and the shake, on top of waitTime.
  static constexpr float kLeadIn = 0.2f;

  int type = 0;
  engine::Vec3 amount{0, 0, 0};
  TweenEvent onStart;
  /// When the shake ends; a loop type shakes again instead.
  TweenEvent onComplete;

  void awake() override {
    if (autoPlay) TweenPlay();
  }
  void onEnable() override { TweenPlay(); }
  void TweenPlay() override;

 private:
  /// One shake: the first of a run waits kLeadIn and waitTime and reports its start; the
  /// repeats of a loop follow at once.
  void shake(bool first);
};

}  // namespace components
