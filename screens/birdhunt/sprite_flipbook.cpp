/*
 * Picks the frame from the time since the object was last enabled, so a slow tick skips frames
 * instead of stretching the animation.
 */
#include "screens/birdhunt/sprite_flipbook.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"

namespace screens::hunt {

SpriteFlipbook::SpriteFlipbook() {
  useHooks(engine::kHookUpdate);
}

void SpriteFlipbook::onEnable() {
  age_ = 0;
  frame_ = 0;
  show();
}

void SpriteFlipbook::update() {
  if (frames.empty() || frameSeconds <= 0) return;
  age_ += world().clock().deltaTime();
  const int count = static_cast<int>(frames.size());
  int next = static_cast<int>(age_ / frameSeconds);
  // Five frames at 0.08 s reach this after about 0.4 s; a single run that does not hide keeps the
  // last frame it showed.
  if (next >= count) {
    if (!loop) {
      if (hideAtEnd) gameObject().setActive(false);
      return;
    }
    next %= count;
  }
  if (next != frame_) {
    frame_ = next;
    show();
  }
}

void SpriteFlipbook::show() {
  if (frames.empty()) return;
  if (auto* s = gameObject().getComponent<engine::SpriteRenderer>())
    s->sprite = frames[static_cast<size_t>(frame_)];
}

}  // namespace screens::hunt
