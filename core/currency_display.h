// The seam through which a currency change reaches the screen (floating figure, counters).
#pragma once

namespace core {

/// Filled by the purse counters of each screen; SaveGame calls it after a change.
class CurrencyDisplay {
 public:
  virtual ~CurrencyDisplay() = default;
  /// Shows a spent amount as a floating figure: kind 0 gold, 1 diamonds.
  virtual void setpoolDiamondGold(int kind, int amount) = 0;
  virtual void setCoin() = 0;
  virtual void setDiamond() = 0;
};

}  // namespace core
