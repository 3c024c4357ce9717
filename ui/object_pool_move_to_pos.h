// One pooled piece of the fly-to reward effect: flies on the canvas to a target, then adds
// its share to a reward label (or hands itself to a completion) and hides for reuse.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ui {

class ObjectPoolMoveToPos : public engine::Component {
 public:
  /// Canvas reference pixels per unit of flight speed.
  static constexpr float kPixelsPerUnit = 4;

  /// The reward label this piece adds to, or none.
  engine::ObjectHandle text;
  /// The share of the reward this piece carries.
  int coin = 0;

  ObjectPoolMoveToPos();

  /// Flies to where `target` is now at `speed` units per second after `delay` s (easeInCubic);
  /// on arrival calls `oncomplete` on `targetOncomplete` with this piece as argument, or on
  /// this piece itself when `targetOncomplete` is null.
  void fly(engine::ObjectHandle target, int i, engine::ObjectHandle t, float delay, float speed,
           std::string oncomplete, engine::ObjectHandle targetOncomplete);
  /// The default arrival: adds `coin` to the "+ N" label and hides the piece.
  void setActive();

  /// The number after the first blank of a "+ N" label; 0 when there is none.
  static int labelAmount(const std::string& label);
};

}  // namespace ui
