// Scroll bar value, handle layout and dragging.
#include "engine/ui/scroll_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"

namespace engine {

// Keeps a 0..1 value in step with the handle's anchors and turns pointer positions into values.
// Pointer events go through along() into setValue(), where store() clamps, saves and lays out the
// handle before the listener hears of a change.
bool ScrollBar::store(float v) {
  if (std::isnan(v)) {
    logError("UI", "scroll bar value NaN ignored");
    return false;
  }
  v = std::clamp(v, 0.f, 1.f);
  bool changed = v != value_;
  value_ = v;
  layoutHandle();
  return changed;
}

void ScrollBar::setValue(float v) {
  if (store(v) && onValueChanged) onValueChanged(value_);
}

void ScrollBar::setValueWithoutNotify(float v) {
  store(v);
}

void ScrollBar::setSize(float s) {
  size_ = std::isnan(s) ? size_ : std::clamp(s, 0.f, 1.f);
  layoutHandle();
}

void ScrollBar::layoutHandle() {
  // Values set before attachment are only stored; start() lays the handle out later.
  if (!attached()) return;
  if (GameObject* h = world().get(handle))
    if (auto* rt = h->getComponent<RectTransform>()) {
      float from = value_ * (1 - size_);
      anchorAlong(*rt, from, from + size_, direction);
    }
}

float ScrollBar::along(const UiPointer& p) const {
  Rect track = p.rect;
  if (GameObject* h = world().get(handle); h && h->parent())
    if (auto r = uiRect(*h->parent(), p.canvasSize)) track = *r;
  return alongRect(track, p.position, direction);
}

void ScrollBar::pointerDown(const UiPointer& p) {
  float at = along(p);
  float from = value_ * (1 - size_);
  // With value 0.5 and size 0.2 the handle covers 0.4 to 0.6; a press at 0.45 stores 0.05, and
  // pointerDrag() gets (0.45 - 0.05) / 0.8 = 0.5, so nothing jumps.
  grab_ = (at >= from && at <= from + size_) ? at - from : size_ * 0.5f;
  pointerDrag(p);
}

void ScrollBar::pointerDrag(const UiPointer& p) {
  // A handle as long as the track has nowhere to go.
  if (size_ >= 1) return;
  setValue((along(p) - grab_) / (1 - size_));
}

}  // namespace engine
