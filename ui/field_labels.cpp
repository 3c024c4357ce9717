// Floating field labels, taken from their pools.
#include "ui/field_labels.h"

#include "core/prefaps_list.h"
#include "engine/object/wiring.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "game/sound.h"

namespace ui {

namespace {
engine::GameObject* firstFree(engine::GameObject& pool) {
  for (engine::GameObject* c : pool.children())
    if (!c->activeSelf()) return c;
  return nullptr;
}
}  // namespace

bool FieldLabels::showFigure(engine::ObjectHandle pool, engine::Vec2 pos, const std::string& text) {
  engine::GameObject* p = world().get(pool);
  if (!p) return false;
  for (engine::GameObject* c : p->children()) {
    engine::GameObject* label = c->child(0);
    // The pool child itself is only moved; its label's active flag alone says whether the figure
    // is free. A child without a label is skipped.
    if (!label || label->activeSelf()) continue;
    c->setPosition({pos.x, pos.y, 0});
    if (auto* t = label->getComponent<engine::Text>()) t->text = text;
    label->setActive(true);
    return true;
  }
  return false;
}

void FieldLabels::enemyCoinEffect(int coin, engine::Vec2 pos) {
  engine::World& w = world();
  core::PrefapsList* prefabs = engine::required<core::PrefapsList>("FieldLabels' enemy coins");
  engine::GameObject* coins = prefabs ? w.get(prefabs->coinEnemyPool) : nullptr;
  engine::GameObject* labels = w.get(textEnemyPool);
  if (!coins || !labels) return;
  engine::GameObject* label = firstFree(*labels);
  engine::GameObject* piece = firstFree(*coins);
  // Both a label and a coin must be free before either is touched, so neither appears alone. If
  // one pool is used up, this kill shows nothing and plays no sound.
  if (!label || !piece) return;
  // Placed before it is activated, because DroppedCoin::onEnable takes its resting height from the
  // position at that moment. The coin keeps its own z.
  piece->setPosition({pos.x, pos.y, piece->position().z});
  label->setPosition({pos.x, pos.y, 0});
  piece->setActive(true);
  if (engine::GameObject* t = label->child(0))
    if (auto* text = t->getComponent<engine::Text>()) text->text = "+" + std::to_string(coin);
  label->setActive(true);
  game::playEffectWhileRunning(w, 3);  // "BuyCoin"
}

}  // namespace ui
