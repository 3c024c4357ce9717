// One pooled piece of the fly-to reward effect: flies on the canvas to a target, then adds
// its share to a reward label (or hands itself to a completion) and hides for reuse. A piece
// flying to a currency counter carries a share of a reward already committed: landing only
// lets the counter show it.
#pragma once

#include <optional>
#include <string>

#include "core/ledger.h"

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
  /// The counter whose shown figure holds this share back until the piece lands; none for a
  /// piece flying to a reward label.
  std::optional<core::Currency> heldOn;

  ObjectPoolMoveToPos();

  /// Flies to where `target` is now at `speed` units per second after `delay` s (easeInCubic);
  /// on arrival calls `oncomplete` on `targetOncomplete` with this piece as argument, or on
  /// this piece itself when `targetOncomplete` is null. A share still held once that has run
  /// (nobody answered, or the answer did not land it) lands then. A piece sent off again
  /// before it arrived lands its old share first.
  void fly(engine::ObjectHandle target, int i, engine::ObjectHandle t, float delay, float speed,
           std::string oncomplete, engine::ObjectHandle targetOncomplete);
  /// The default arrival: adds `coin` to the "+ N" label, lands the share and hides the piece.
  void setActive();
  /// The share shows on the counter it was held back from; once.
  void landShare();

  /// The number after the first blank of a "+ N" label; 0 when there is none.
  static int labelAmount(const std::string& label);
};

}  // namespace ui
