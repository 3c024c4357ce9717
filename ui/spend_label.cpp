// Spend label drift.
#include "ui/spend_label.h"

#include <algorithm>

#include "engine/object/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ui {

SpendLabel::SpendLabel() {
  useHooks(engine::kHookUpdate);
}

// Runs each time the pooled label is shown. The resting position and alpha are recorded on the
// first showing only; later ones restore them, since the previous run left the label drifted and
// transparent.
void SpendLabel::onEnable() {
  age_ = 0;
  auto* rt = gameObject().getComponent<engine::RectTransform>();
  auto* text = gameObject().getComponentInChildren<engine::Text>();
  if (!restKnown_) {
    // The look it was built with is its resting look.
    restKnown_ = true;
    if (rt) rest_ = rt->anchoredPosition;
    if (text) alpha_ = text->color.a;
  }
  if (rt) rt->anchoredPosition = rest_;
  if (text) text->color.a = text->outlineColor.a = alpha_;
}

void SpendLabel::update() {
  age_ += world().clock().unscaledDeltaTime();
  // Unscaled time keeps the label moving while the game clock is slowed. With the defaults, 0.9 s
  // gives t = 0.75: y is 45 below its resting value and alpha is at half, the fade having begun at
  // t = 0.5.
  const float t = std::min(1.f, age_ / seconds);
  if (auto* rt = gameObject().getComponent<engine::RectTransform>())
    rt->anchoredPosition = {rest_.x, rest_.y - rise * t};
  if (auto* text = gameObject().getComponentInChildren<engine::Text>())
    text->color.a = text->outlineColor.a = alpha_ * (t < 0.5f ? 1.f : 1.f - (t - 0.5f) * 2.f);
  if (t >= 1) gameObject().setActive(false);
}

}  // namespace ui
