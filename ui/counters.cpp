// Purse counters: the purse less what is in the air; spends float beside them.
#include "ui/counters.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/save_game.h"
#include "engine/object/component_ref.h"
#include "engine/object/wiring.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"

namespace ui {

namespace {
// The difference stops at 0: a purse of 50 with 80 still held shows "0", not "-30". A handle that
// gives no object, or an object without a Text, is passed over, so a screen may lack either
// counter.
void show(engine::World& w, engine::ObjectHandle counter, int64_t purse, int held) {
  engine::GameObject* o = w.get(counter);
  if (auto* t = o ? o->getComponent<engine::Text>() : nullptr)
    t->text = std::to_string(std::max<int64_t>(purse - held, 0));
}
}  // namespace

void Counters::awake() {
  // An instance that fails the claim leaves here, before it could register itself as the save's
  // display.
  if (!claimInstance()) return;
  if (core::SaveGame* save = engine::required<core::SaveGame>("Counters"))
    save->setCurrencyDisplay(engine::ComponentRef<core::CurrencyDisplay>(*this));
}

void Counters::start() {
  setCoin();
  setDiamond();
}

void Counters::setCoin() {
  const core::SaveGame* save = core::SaveGame::instance;
  show(world(), goldText, save ? save->profile().coin : 0, heldGold_);
}

void Counters::setDiamond() {
  const core::SaveGame* save = core::SaveGame::instance;
  show(world(), diamondText, save ? save->profile().diamond : 0, heldDiamond_);
}

void Counters::setpoolDiamondGold(int i, int count) {
  if (spendLabelsHeld_) return;
  engine::ObjectHandle pool;
  if (i == 0) pool = poolGold;
  if (i == 1) pool = poolDiamond;
  engine::GameObject* p = world().get(pool);
  if (!p) return;
  for (engine::GameObject* c : p->children()) {
    if (c->activeSelf()) continue;
    // The figure is written while the label is still hidden, then shown. When no label is free,
    // this spend simply floats none.
    if (auto* t = c->getComponentInChildren<engine::Text>()) t->text = std::to_string(count);
    c->setActive(true);
    return;
  }
}

void Counters::holdShown(core::Currency c, int amount) {
  int& held = c == core::Currency::Gold ? heldGold_ : heldDiamond_;
  // The sum is made in 64 bits because two large ints could overflow; it then stops at INT32_MAX.
  // A negative amount counts as 0.
  held = static_cast<int>(std::clamp<int64_t>(int64_t{held} + std::max(amount, 0), 0, INT32_MAX));
  c == core::Currency::Gold ? setCoin() : setDiamond();
}

void Counters::landShown(core::Currency c, int amount) {
  int& held = c == core::Currency::Gold ? heldGold_ : heldDiamond_;
  // Landing more than is held stops at 0: 30 held less 40 landed leaves 0.
  held = std::max(held - std::max(amount, 0), 0);
  c == core::Currency::Gold ? setCoin() : setDiamond();
}

std::optional<core::Currency> Counters::counterOf(engine::ObjectHandle target) const {
  // Tested first because an unset goldText or diamondText is null as well, and a null target would
  // match it.
  if (target.isNull()) return std::nullopt;
  if (target == goldText) return core::Currency::Gold;
  if (target == diamondText) return core::Currency::Diamond;
  return std::nullopt;
}

}  // namespace ui
