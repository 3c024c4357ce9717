// Slider value, drag and part layout.
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"

namespace engine {

// Keeps a 0..1 value in step with a fill and a handle, and sets it from the pointer. Presses and
// drags both run follow(), which calls setValue(); store() clamps, saves and lays out the parts
// before the listener is told.
bool Slider::store(float v) {
  if (std::isnan(v)) {
    logError("UI", "slider value NaN ignored");
    return false;
  }
  v = std::clamp(v, 0.f, 1.f);
  bool changed = v != value_;
  value_ = v;
  layoutParts();
  return changed;
}

void Slider::setValue(float v) {
  if (store(v) && onValueChanged) onValueChanged(value_);
}

void Slider::setValueWithoutNotify(float v) {
  store(v);
}

void Slider::layoutParts() {
  if (!attached()) return;
  if (GameObject* f = world().get(fill))
    if (auto* rt = f->getComponent<RectTransform>()) anchorAlong(*rt, 0, value_, direction);
  if (GameObject* h = world().get(handle))
    if (auto* rt = h->getComponent<RectTransform>()) anchorAlong(*rt, value_, value_, direction);
}

void Slider::follow(const UiPointer& p) {
  Rect area = p.rect;
  // The handle itself moves with the value, so the pointer is measured against its parent, or
  // against the pointer's own rectangle when that cannot be resolved.
  if (GameObject* h = world().get(handle); h && h->parent())
    if (auto r = uiRect(*h->parent(), p.canvasSize)) area = *r;
  setValue(alongRect(area, p.position, direction));
}

}  // namespace engine
