// Popup tweens.
#include "ui/popups.h"

#include <utility>

#include "engine/object/value.h"
#include "engine/scene/world.h"

namespace ui {

void popupScale(engine::World& w, engine::ObjectHandle g, engine::Vec2 from, float seconds,
                std::function<void()> done) {
  engine::GameObject* o = w.get(g);
  if (!o) return;
  // Set at once rather than by the tween, so the panel does not appear at its old scale first. If
  // the object is missing, `done` is not called.
  o->transform().localScale = {from.x, from.y, 0};
  w.tweens().scaleTo(g, {1, 1}, seconds,
                     {.ease = engine::Ease::OutBack, .onComplete = std::move(done)});
}

void popupScaleOff(engine::World& w, engine::ObjectHandle g, engine::Vec2 to, float seconds) {
  if (!w.get(g)) return;
  // Hiding relies on `g` itself answering the operation, as PopupPanel does; its own handle goes
  // along as the argument.
  w.tweens().scaleTo(g, to, seconds,
                     {.ease = engine::Ease::OutQuint,
                      .completeOp = "setActiveFalsePopupOff",
                      .completeArg = engine::Value(g),
                      .completeTarget = g});
}

void popupScalePause(engine::World& w, engine::ObjectHandle g) {
  // The 0 is a mere filler: PopupPanel's "pause" ignores its argument.
  popupScale(w, g, {0, 0}, 0.5f, [&w, g] { engine::sendMessage(w, g, "pause", engine::Value(0)); });
}

}  // namespace ui
