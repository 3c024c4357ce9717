// Result-card coins: the shown figures follow the pieces, the purse is already whole.
#include "ui/result_coins.h"

#include <algorithm>
#include <string>

#include "core/ledger.h"
#include "core/prefaps_list.h"
#include "engine/object/world.h"
#include "engine/ui/text.h"
#include "ui/counters.h"
#include "ui/object_pool_move_to_pos.h"
#include "ui/reward_effects.h"

namespace ui {

namespace {

engine::Text* textOf(engine::World& w, engine::ObjectHandle h) {
  engine::GameObject* o = w.get(h);
  return o ? o->getComponent<engine::Text>() : nullptr;
}

}  // namespace

ResultCoins::ResultCoins() {
  // An argument that is no handle becomes a null one, for which land() finds no piece and returns.
  addOperation("land", [this](const engine::Value& v) {
    const engine::ObjectHandle* h = std::get_if<engine::ObjectHandle>(&v);
    land(h ? *h : engine::ObjectHandle{});
  });
}

bool ResultCoins::fly(engine::GameObject& panel, engine::ObjectHandle from,
                      engine::ObjectHandle label, int amount, float delay, bool fromZero) {
  ui::RewardEffects* fx = ui::RewardEffects::instance;
  ui::Counters* counters = ui::Counters::instance;
  core::PrefapsList* prefabs = core::PrefapsList::instance;
  engine::World& w = panel.world();
  // Zeroed before the checks below, so a card that cannot fly its coins still counts from here: 50
  // gives "+ 50", while a label left at "+ 20" would become "+ 70".
  if (engine::Text* t = fromZero ? textOf(w, label) : nullptr) t->text = "+ 0";
  if (!fx || !counters || !prefabs || amount <= 0) {
    if (engine::Text* t = textOf(w, label))
      t->text = "+ " +
                std::to_string(ui::ObjectPoolMoveToPos::labelAmount(t->text) + std::max(amount, 0));
    return false;
  }
  auto* self = panel.getComponent<ResultCoins>();
  if (!self) self = &panel.addComponent<ResultCoins>();
  self->label_ = label;
  // Added, not assigned, because an earlier burst may still be in the air: 30 left plus 50 new
  // makes 80.
  self->pending_ += amount;
  // Held here because the pieces aim at the card's label, and RewardEffects holds an amount only
  // when the target is itself a counter.
  counters->holdShown(core::Currency::Gold, amount);
  fx->startRoutine(fx->setCoinEffect(panel.handle(), fx->uiPoint(from), label, amount, delay,
                                     "land", panel.handle(), prefabs->coinEffect,
                                     prefabs->coinEffectPool));
  // Pieces that never fly (no burst, no pool) must not keep the HUD short for good.
  self->cancelInvoke("settle");
  // One timer serves the card. Cancelling first restarts it for a second burst, whose coins the
  // older timer would otherwise settle too early.
  self->invoke("settle", delay + RewardEffects::kBurstSeconds + kLandBy,
               [self] { self->settle(); });
  return true;
}

void ResultCoins::land(engine::ObjectHandle piece) {
  engine::GameObject* o = world().get(piece);
  auto* mover = o ? o->getComponent<ui::ObjectPoolMoveToPos>() : nullptr;
  if (!mover) return;
  // Read before setActive() zeroes `coin`. The clamp keeps label and HUD from rising past what is
  // held: with 5 pending, a piece of 8 counts as 5, and one arriving after settle() counts as 0
  // and is only hidden.
  const int share = std::clamp(mover->coin, 0, pending_);
  mover->setActive();  // hides it; it carries no label of its own here
  if (share == 0) return;
  pending_ -= share;
  if (engine::Text* t = textOf(world(), label_))
    t->text = "+ " + std::to_string(ui::ObjectPoolMoveToPos::labelAmount(t->text) + share);
  if (ui::Counters* counters = ui::Counters::instance)
    counters->landShown(core::Currency::Gold, share);
}

// Clearing `pending_` is what makes late pieces harmless, since land() clamps their shares to it.
// When all the pieces have landed, the timer finds 0 and changes nothing.
void ResultCoins::settle() {
  if (pending_ <= 0) return;
  const int rest = pending_;
  pending_ = 0;
  if (engine::Text* t = textOf(world(), label_))
    t->text = "+ " + std::to_string(ui::ObjectPoolMoveToPos::labelAmount(t->text) + rest);
  if (ui::Counters* counters = ui::Counters::instance)
    counters->landShown(core::Currency::Gold, rest);
}

}  // namespace ui
