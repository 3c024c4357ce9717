// The operations of the crash-safety table.
#include "tests/core/crash_safety_operations.h"

#include "core/profile.h"
#include "engine/store/settings_store.h"

namespace crash_safety {

namespace {

void rich(engine::SettingsStore& store) {
  store.setInt("Coin", 100000);
  store.setInt("Diamond", 1000);
  store.setInt("StarEarn", 30);
}

}  // namespace

const std::vector<Operation>& operations() {
  static const std::vector<Operation> rows = {
      {"SpendGold", rich,
       [](core::Profile& p) { return core::spend(p, core::Currency::Gold, 12000); }},
      {"EarnGoldAndDiamonds", nullptr,
       [](core::Profile& p) {
         core::earn(p, core::Currency::Gold, 5000);
         core::earn(p, core::Currency::Diamond, 10);
         core::setMark(p, "TutorialFinishEarn", 1);
         return true;
       }},
  };
  return rows;
}

}  // namespace crash_safety
