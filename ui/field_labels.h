// The battle field's floating labels: damage figures, head-shot labels and the coins of killed
// enemies. Each takes world points.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"

namespace ui {

/// On the screen's UI object; the screen builder sets the pools, which may be null.
class FieldLabels : public engine::Component, public engine::SingleInstance<FieldLabels> {
 public:
  /// Floating damage figures: each child's child 0 is the label, hidden while free.
  engine::ObjectHandle dameListText;
  /// Floating head-shot labels, the same shape.
  engine::ObjectHandle headShotListText;
  /// Coin labels of killed enemies: each child hidden while free, its child 0 the Text.
  engine::ObjectHandle textEnemyPool;

  void awake() override { claimInstance(); }

  /// The first free figure of `pool` (dameListText or headShotListText) placed at world
  /// point `pos` with `text`, shown; false when every figure is out.
  bool showFigure(engine::ObjectHandle pool, engine::Vec2 pos, const std::string& text);
  /// A dropped coin and its "+amount" label at world point `pos` (no currency is credited).
  void enemyCoinEffect(int coin, engine::Vec2 pos);
};

}  // namespace ui
