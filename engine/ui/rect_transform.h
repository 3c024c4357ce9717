// Placement of a UI element inside its parent's rectangle: anchors, pivot, offset and size.
#pragma once

#include "engine/math.h"
#include "engine/object/component.h"

namespace engine {

/// Units are reference pixels of the 1920x1080 canvas; y grows downward, (0,0) is top-left.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};   // from the anchor point to the pivot
  Vec2 sizeDelta{100, 100};  // size beyond the anchors' span

  /// This element's rectangle, given its parent's.
  Rect resolve(const Rect& parent) const;

  /// Shortcuts for the two common layouts.
  void setCentered(Vec2 position, Vec2 size);
  void setStretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
};

}  // namespace engine
