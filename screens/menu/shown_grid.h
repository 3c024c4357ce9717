// Lays the shown children out row by row in fixed cells about its centre, so a list that shows
// some of its entries (the day's missions) has no gaps.
#pragma once

#include "engine/math.h"
#include "engine/object/component.h"

namespace screens {

class ShownGrid : public engine::Component {
 public:
  int columns = 2;
  /// Reference pixels from one cell's centre to the next, across and down.
  engine::Vec2 cell{400, 200};

  ShownGrid() { useHooks(engine::kHookLateUpdate); }
  void lateUpdate() override;
};

}  // namespace screens
