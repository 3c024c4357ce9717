// Rectangle layout of UI elements.
#include "engine/ui/rect_transform.h"

namespace engine {

// Turns anchors, pivot, offset and size into a rectangle, and offers setters for two common
// set-ups. For a parent 200 wide at x 0, anchors 0 to 1, pivot 0.5 and sizeDelta -20 resolve to
// width 180 at x 10.
Rect RectTransform::resolve(const Rect& p) const {
  float ax0 = p.x + anchorMin.x * p.w, ay0 = p.y + anchorMin.y * p.h;
  float ax1 = p.x + anchorMax.x * p.w, ay1 = p.y + anchorMax.y * p.h;
  float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
  float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

void RectTransform::setCentered(Vec2 position, Vec2 size) {
  anchorMin = anchorMax = pivot = {0.5f, 0.5f};
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::setStretch(float left, float top, float right, float bottom) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // The pivot sits mid-rectangle, so unequal margins shift it by half their difference: left 30
  // and right 10 move it by 10.
  anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
  sizeDelta = {-(left + right), -(top + bottom)};
}

}  // namespace engine
