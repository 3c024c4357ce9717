// Flight and arrival of a fly-to piece.
#include "ui/object_pool_move_to_pos.h"

#include <charconv>

#include "engine/object/wiring.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/counters.h"
#include "ui/ui_point.h"

namespace ui {

ObjectPoolMoveToPos::ObjectPoolMoveToPos() {
  addOperation("setActive", [this](const engine::Value&) { setActive(); });
}

void ObjectPoolMoveToPos::fly(engine::ObjectHandle target, int i, engine::ObjectHandle t,
                              float delay, float speed, std::string oncomplete,
                              engine::ObjectHandle targetOncomplete) {
  // Has to run before `coin` is overwritten: landShare releases the old hold by the amount still
  // in `coin`.
  landShare();
  text = t;
  coin = i;
  engine::World& w = world();
  auto* rt = gameObject().getComponent<engine::RectTransform>();
  engine::GameObject* goal = w.get(target);
  const engine::ObjectHandle self = gameObject().handle();
  // Captures the handle, not the component, because the piece may be gone by the time the tween
  // completes. A null `targetOncomplete` sends the message to the piece without an argument; any
  // other target receives the piece's handle.
  auto arrive = [&w, self, oncomplete = std::move(oncomplete), targetOncomplete] {
    const bool answered =
        targetOncomplete.isNull()
            ? engine::sendMessage(w, self, oncomplete)
            : engine::sendMessage(w, targetOncomplete, oncomplete, engine::Value(self));
    // The reward is committed already: a completion gone with its panel must not leave the
    // counter short of it.
    engine::GameObject* o = w.get(self);
    // Looked up only after the message has run, since the answer may have changed or removed the
    // piece. landShare does nothing if the answer already landed the share.
    auto* piece = o ? o->getComponent<ObjectPoolMoveToPos>() : nullptr;
    if (!piece) return;
    piece->landShare();
    if (!answered) o->setActive(false);
  };
  // The empty tween serves as a timer, so arrival still runs after `delay` and a held share is not
  // stranded.
  if (!rt || !goal) {
    // Nowhere to go: land where it is.
    w.tweens().value(self, 0.f, 1.f, delay, [](float) {}, {.onComplete = arrive});
    return;
  }
  const engine::Vec2 from = rt->anchoredPosition;
  const engine::Vec2 offset = canvasCentre(*goal) - canvasCentre(gameObject());
  const engine::Vec2 to = from + offset;
  // At speed 300 the piece covers 300 * 4 = 1200 pixels a second, so 600 pixels take 0.5 s. A
  // speed of zero or less divides by 1 instead.
  const float seconds = offset.length() / (speed > 0 ? speed * kPixelsPerUnit : 1.f);
  w.tweens().value(self, from, to, seconds,
                   [&w, self](engine::Vec2 p) {
                     if (engine::GameObject* o = w.get(self))
                       if (auto* r = o->getComponent<engine::RectTransform>())
                         r->anchoredPosition = p;
                   },
                   {.delay = delay, .ease = engine::Ease::InCubic, .onComplete = arrive});
}

// For "+ 25" the blank is at index 1 and parsing starts at the 2, giving 25. Parsing stops at the
// first character that is no digit, and text without a number leaves 0.
int ObjectPoolMoveToPos::labelAmount(const std::string& label) {
  const size_t blank = label.find(' ');
  if (blank == std::string::npos) return 0;
  const char* begin = label.data() + blank + 1;
  const char* end = label.data() + label.size();
  int n = 0;
  std::from_chars(begin, end, n);
  return n;
}

void ObjectPoolMoveToPos::setActive() {
  if (coin > 0)
    if (engine::GameObject* label = world().get(text))
      if (auto* t = label->getComponent<engine::Text>())
        t->text = "+ " + std::to_string(labelAmount(t->text) + coin);
  // Comes before `coin` is cleared, as the counter is released by that amount.
  landShare();
  text = {};
  coin = 0;
  gameObject().setActive(false);
}

void ObjectPoolMoveToPos::landShare() {
  if (!heldOn) return;
  const core::Currency c = *heldOn;
  // Emptied before the counter is told, so a second call returns early and the share cannot land
  // twice.
  heldOn.reset();
  // The counters that held the share back are the ones to show it.
  if (Counters* counters = engine::required<Counters>("ObjectPoolMoveToPos::landShare"))
    counters->landShown(c, coin);
}

}  // namespace ui
