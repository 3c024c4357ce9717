// Control locking through canvas groups, and the shared axis arithmetic.
#include "engine/ui/ui_control.h"

#include "engine/object/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Climbs from this object to the root, so one enabled CanvasGroup with interactable off locks the
// control, whatever nearer groups say. The control's own enabled state is not looked at here.
bool UiControl::interactableInHierarchy() const {
  if (!interactable) return false;
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* g = o->getComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
      return false;
  return true;
}

float alongRect(const Rect& r, Vec2 p, UiDirection d) {
  switch (d) {
    case UiDirection::LeftToRight:
      // A rectangle without width gives 0 rather than a division by zero.
      return r.w > 0 ? (p.x - r.x) / r.w : 0;
    case UiDirection::RightToLeft:
      // Measured back from the right edge: x 100, width 200 and a point at 250 give 50 / 200 =
      // 0.25.
      return r.w > 0 ? (r.x + r.w - p.x) / r.w : 0;
    case UiDirection::TopToBottom:
      return r.h > 0 ? (p.y - r.y) / r.h : 0;
    case UiDirection::BottomToTop:
      return r.h > 0 ? (r.y + r.h - p.y) / r.h : 0;
  }
  return 0;
}

void anchorAlong(RectTransform& rt, float from, float to, UiDirection d) {
  // Anchors run left to right and top to bottom.
  switch (d) {
    case UiDirection::LeftToRight:
      rt.anchorMin.x = from;
      rt.anchorMax.x = to;
      break;
    case UiDirection::RightToLeft:
      // Mirrored, with the ends swapped so min stays at or below max: 0.2 to 0.5 becomes 0.5 to
      // 0.8.
      rt.anchorMin.x = 1 - to;
      rt.anchorMax.x = 1 - from;
      break;
    case UiDirection::TopToBottom:
      rt.anchorMin.y = from;
      rt.anchorMax.y = to;
      break;
    case UiDirection::BottomToTop:
      rt.anchorMin.y = 1 - to;
      rt.anchorMax.y = 1 - from;
      break;
  }
}

}  // namespace engine
