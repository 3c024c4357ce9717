// Dropped coin hop: up and back a little, a turn of the coin, a fade at the end.
#include "ui/dropped_coin.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "ui/motion.h"

namespace ui {

DroppedCoin::DroppedCoin() {
  useHooks(engine::kHookUpdate);
}

void DroppedCoin::onEnable() {
  age_ = 0;
  baseY_ = gameObject().transform().localPosition.y;
  still_ = reducedMotion();
  if (auto* s = gameObject().getComponent<engine::SpriteRenderer>()) s->color.a = 1;
}

void DroppedCoin::update() {
  age_ += world().clock().deltaTime();
  const float t = std::min(1.f, age_ / seconds);
  engine::Transform& tr = gameObject().transform();
  if (!still_) {
    tr.localPosition.y = baseY_ + hop * std::sin(t * 3.14159265f * 0.8f);
    // The coin spins about its upright axis: its width swings.
    tr.localScale.x = std::cos(t * 3.14159265f * 4.f);
  }
  if (auto* s = gameObject().getComponent<engine::SpriteRenderer>())
    s->color.a = t < 0.7f ? 1.f : 1.f - (t - 0.7f) / 0.3f;
  if (t >= 1) {
    tr.localPosition.y = baseY_;
    tr.localScale.x = 1;
    gameObject().setActive(false);
  }
}

}  // namespace ui
