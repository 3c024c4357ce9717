// ScrollingHorizontalUI: a horizontal snapping list, rebuilt each time it is shown; on the hero
// panel it opens on the chosen hero.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/component_ref.h"
#include "engine/object/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/snap_scroller.h"

namespace components {

class ScrollingHorizontalUI : public engine::Component {
 public:
  ScrollingHorizontalUI();

  /// The panel whose children are the elements; its parent is the scrolling viewport.
  engine::ComponentRef<engine::RectTransform> yearsScrollingPanel;
  /// The marker the centred element sits on.
  engine::ComponentRef<engine::RectTransform> yearsCenter;
  float coefficient = 0;
  float minCoefficient = 0;
  /// Element centred when the list is built; set from "CharacterChoose" on the hero panel.
  int starElement = 0;
  /// The panel's active children, in child order, as of the last setUp.
  std::vector<engine::ObjectHandle> yearsButtons;
  std::unique_ptr<engine::SnapScroller> yearsVerticalScroller;
  bool isStart = false;
  /// Told the centred element's index whenever it changes; kept across rebuilds.
  std::function<void(int)> onCentred;

  void start() override;
  void onEnable() override;
  void update() override;

  /// Builds the scroller over the active children and centres starElement.
  void setUp();
  /// One element on (the next one comes to the centre) and one back; also operations.
  void YearsScrollUp();
  void YearsScrollDown();
};

}  // namespace components
