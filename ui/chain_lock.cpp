// The lock's unlock animation: padlock pops open, chains fall apart and fade.
#include "ui/chain_lock.h"

#include <cstring>
#include <string>

#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace ui {

namespace {
// Animates the lock's child pieces with tweens and then puts them back as they were. unlock()
// notes each piece's look in rest_ before starting its tweens, and a call timed at kSeconds runs
// restore() and hides the object. The "unlock" operation and play() both take this path.
constexpr float kPopSeconds = 0.15f;
constexpr float kFallDelay = 0.12f;
constexpr float kFallSeconds = 0.6f;
constexpr float kFallDistance = 240;
}  // namespace

ChainLock::ChainLock() {
  addOperation("unlock", [this](const engine::Value&) { unlock(); });
}

bool ChainLock::play(const char* name) {
  if (std::strcmp(name, "unlock") != 0) return false;
  unlock();
  return true;
}

void ChainLock::unlock() {
  engine::World& w = world();
  // A restart first puts the pieces back; otherwise their half-moved, half-faded look would be
  // recorded as the rest state.
  if (playing_) restore();
  playing_ = true;
  rest_.clear();
  engine::Tweens& tw = w.tweens();
  size_t chain = 0;
  for (engine::GameObject* piece : gameObject().children()) {
    auto* rt = piece->getComponent<engine::RectTransform>();
    auto* image = piece->getComponent<engine::Image>();
    // Pieces without both components are neither animated nor recorded, which lets restore() use
    // both without checking.
    if (!rt || !image) continue;
    rest_.push_back({piece->handle(), rt->anchoredPosition, piece->transform().localScale,
                     image->color.a, image->sprite});
    const engine::ObjectHandle h = piece->handle();
    if (piece->name() == "Padlock") {
      // Springs open, swells, then shrinks away.
      image->sprite = openSprite;
      tw.scaleTo(h, {1.3f, 1.3f}, kPopSeconds, {.ease = engine::Ease::OutQuad});
      // Begins after the pop has ended at 0.15 s; the fade below ends at 0.45 + 0.35 = 0.8 s,
      // inside kSeconds.
      tw.scaleTo(h, {0.4f, 0.4f}, 0.4f, {.delay = 0.4f, .ease = engine::Ease::InBack});
      tw.fadeTo(h, 0, 0.35f, {.delay = 0.45f});
      continue;
    }
    // Alternate pieces drift left and right as they drop.
    const float side = chain % 2 == 0 ? -1.f : 1.f;
    const engine::Vec2 from = rt->anchoredPosition;
    // The drift widens with each piece: -30, then +42, then -54. Positive y is downwards here.
    const engine::Vec2 to =
        from + engine::Vec2{side * (30.f + 12.f * static_cast<float>(chain)), kFallDistance};
    // Piece n lands at 0.72 + 0.06n seconds, so from the fifth piece on the fall outlasts
    // kSeconds. That does not show, because the fade is over at 0.12 + 0.2 + 0.45 = 0.77 s.
    tw.value(
        h, from, to, kFallSeconds,
        [&w, h](engine::Vec2 p) {
          if (engine::GameObject* o = w.get(h))
            if (auto* r = o->getComponent<engine::RectTransform>()) r->anchoredPosition = p;
        },
        {.delay = kFallDelay + 0.06f * static_cast<float>(chain), .ease = engine::Ease::InQuad});
    tw.fadeTo(h, 0, 0.45f, {.delay = kFallDelay + 0.2f});
    ++chain;
  }
  invoke("finishUnlock", kSeconds, [this] {
    restore();
    gameObject().setActive(false);
  });
}

void ChainLock::restore() {
  engine::World& w = world();
  for (const Rest& r : rest_) {
    // Tweens are cancelled before the values are written back, or one still running would
    // overwrite them.
    w.tweens().cancelAll(r.piece);
    engine::GameObject* piece = w.get(r.piece);
    if (!piece) continue;
    piece->getComponent<engine::RectTransform>()->anchoredPosition = r.position;
    piece->transform().localScale = r.scale;
    auto* image = piece->getComponent<engine::Image>();
    image->color.a = r.alpha;
    image->sprite = r.sprite;
  }
  rest_.clear();
  playing_ = false;
}

}  // namespace ui
