// ScrollingVerticalUI: a vertical snapping list over all of its panel's children.
#pragma once

#include <memory>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/component_ref.h"
#include "engine/object/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/snap_scroller.h"

namespace components {

class ScrollingVerticalUI : public engine::Component {
 public:
  ScrollingVerticalUI();

  /// The panel whose children are the elements; its parent is the scrolling viewport.
  engine::ComponentRef<engine::RectTransform> yearsScrollingPanel;
  engine::ComponentRef<engine::RectTransform> yearsCenter;
  float coefficient = 0;
  float minCoefficient = 0;
  int starElement = 0;
  /// Every child of the panel, hidden ones too, in child order.
  std::vector<engine::ObjectHandle> yearsButtons;
  std::unique_ptr<engine::SnapScroller> yearsVerticalScroller;
  /// The element SetDate snaps to.
  int yearsSet = 0;

  void start() override;
  void update() override;

  /// Snaps to yearsSet; also an operation.
  void SetDate();
  /// One element on (the next one comes to the centre) and one back; also operations.
  void YearsScrollUp();
  void YearsScrollDown();
  /// The element on the centre as of the last frame; -1 before the list is built.
  int current() const { return current_; }

 private:
  int current_ = -1;
};

}  // namespace components
