/*
 * Takes hidden child coins and moves them across the canvas from a world point to the target, then
 * hides them again for the next call. A coin's active flag is the only record that it is in
 * flight, so fly() skips active children and the end of the tween frees them. The tween callbacks
 * look objects up by handle, because a coin or this node may be gone before a flight ends.
 */
#include "screens/birdhunt/score_coins.h"

#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "ui/ui_point.h"

namespace screens::hunt {

void ScoreCoins::fly(engine::Vec2 from, int count) {
  engine::GameObject* to = world().get(target);
  if (!to) return;
  const engine::Vec2 start = ui::worldToCanvas(gameObject(), from);
  const engine::Vec2 end = ui::canvasCentre(*to);
  int sent = 0;
  for (engine::GameObject* coin : gameObject().children()) {
    if (sent == count) break;
    // A busy coin uses up no stagger slot: if only the second and fifth children are free, they
    // leave after 0 and 0.08 s.
    if (coin->activeSelf()) continue;
    ui::placeOnCanvas(*coin, start);
    // Shown before its delay has run, which also marks it as taken for a fly() call made
    // meanwhile.
    coin->setActive(true);
    engine::World* w = &world();
    const engine::ObjectHandle h = coin->handle();
    const engine::ObjectHandle self = gameObject().handle();
    w->tweens().value(h, start, end, kFlightSeconds,
                      [w, h](engine::Vec2 p) {
                        if (engine::GameObject* c = w->get(h)) ui::placeOnCanvas(*c, p);
                      },
                      {.delay = kStagger * static_cast<float>(sent),
                       .ease = engine::Ease::InQuad,
                       .onComplete = [w, h, self] {
                         if (engine::GameObject* c = w->get(h)) c->setActive(false);
                         if (engine::GameObject* o = w->get(self))
                           if (auto* sc = o->getComponent<ScoreCoins>()) sc->land();
                       }});
    ++sent;
  }
}

void ScoreCoins::land() {
  engine::GameObject* panel = world().get(swell);
  if (!panel) return;
  // A short swell, not stacked: a coin landing mid-swell restarts it from full size.
  world().tweens().cancelAll(swell);
  panel->transform().localScale = {1.12f, 1.12f, 1};
  world().tweens().scaleTo(swell, {1, 1}, 0.18f, {.ease = engine::Ease::OutQuad});
}

}  // namespace screens::hunt
