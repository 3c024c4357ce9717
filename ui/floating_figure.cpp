// Floating label: follows its field point through the camera, rises, fades and hides.
#include "ui/floating_figure.h"

#include <algorithm>

#include "engine/object/world.h"
#include "engine/tween/ease.h"
#include "engine/ui/text.h"
#include "ui/ui_point.h"

namespace ui {

// Runs a pooled label by watching whether its node is active. The first lateUpdate() that finds it
// shown starts the age at 0 and notes the text's alpha; later ones lift and fade it, and the last
// hides the node. A negative age_ marks the wait between showings.
FloatingFigure::FloatingFigure() {
  useHooks(engine::kHookLateUpdate);
}

engine::GameObject* FloatingFigure::label() const {
  return labelIsChild ? gameObject().child(0) : &gameObject();
}

void FloatingFigure::lateUpdate() {
  engine::GameObject* l = label();
  if (!l || !l->activeSelf()) {
    age_ = -1;
    return;
  }
  auto* text = l->getComponentInChildren<engine::Text>();
  if (age_ < 0) {
    age_ = 0;
    if (text) {
      // An alpha of 0 counts as 1, or the label would stay invisible for the whole showing.
      alpha_ = text->color.a > 0 ? text->color.a : 1;
      // Damage reads red, healing green, whoever wrote the figure.
      if (signColours && !text->text.empty())
        text->color = text->text[0] == '+' ? healColour : damageColour;
    }
  } else {
    age_ += world().clock().deltaTime();
  }
  const float t = std::min(1.f, age_ / seconds);
  const engine::Vec2 at = worldToCanvas(gameObject(), gameObject().position().xy());
  placeOnCanvas(gameObject(),
                {at.x, at.y - rise * engine::evaluateEase(engine::Ease::OutCubic, t)});
  // Full until 60% of the time, then linear: at t = 0.8 the factor is 0.5.
  const float fade = t < 0.6f ? 1.f : 1.f - (t - 0.6f) / 0.4f;
  if (text) text->color.a = text->outlineColor.a = alpha_ * fade;
  if (t >= 1) {
    // The alpha goes back before hiding, because the next showing reads its starting alpha from
    // the text.
    if (text) text->color.a = text->outlineColor.a = alpha_;
    l->setActive(false);
    age_ = -1;
  }
}

}  // namespace ui
