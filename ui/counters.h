// The screen's purse counters and the spend labels beside them. A reward already committed
// may still be flying to its counter: the counter holds that much back until it lands.
#pragma once

#include <optional>

#include "core/currency_display.h"
#include "core/ledger.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"

namespace ui {

/// On the screen's UI object; the screen builder sets the handles, which may be null.
class Counters : public engine::Component,
                 public engine::SingleInstance<Counters>,
                 public core::CurrencyDisplay {
 public:
  engine::ObjectHandle goldText;     // Text
  engine::ObjectHandle diamondText;  // Text
  engine::ObjectHandle poolGold;     // spend labels beside the gold counter
  engine::ObjectHandle poolDiamond;  // spend labels beside the diamond counter

  /// Claims the instance and becomes the save's currency display.
  void awake() override;
  /// Both counters show the purse.
  void start() override;

  // The save calls these after every currency change.

  /// The counters show the purse less what is still flying to it.
  void setCoin() override;
  void setDiamond() override;
  /// Shows `count` on the first free spend label beside gold (i 0) or diamonds (i 1).
  void setpoolDiamondGold(int i, int count) override;

  /// A reward already committed is about to fly to its counter: the counter keeps showing the
  /// purse without `amount` of it until pieces land (landShown) or the screen goes.
  void holdShown(core::Currency c, int amount);
  /// A piece of `amount` landed on its counter: the shown figure rises by it.
  void landShown(core::Currency c, int amount);
  int heldShown(core::Currency c) const {
    return c == core::Currency::Gold ? heldGold_ : heldDiamond_;
  }
  /// While set, the save's spend labels are not shown: a purchase whose prize is paid in the
  /// currency of its price floats its price itself, not the net of the two.
  void holdSpendLabels(bool held) { spendLabelsHeld_ = held; }

  /// The currency whose counter `target` is; none for any other object.
  std::optional<core::Currency> counterOf(engine::ObjectHandle target) const;

 private:
  bool spendLabelsHeld_ = false;
  int heldGold_ = 0;     // committed gold still flying to the counter
  int heldDiamond_ = 0;  // the same for diamonds
};

}  // namespace ui
