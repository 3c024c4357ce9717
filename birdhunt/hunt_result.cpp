// The changes a bird hunt commits.
#include "birdhunt/hunt_result.h"

#include "core/ledger.h"
#include "ui/mission_events.h"

namespace birdhunt {

bool recordHunt(core::Profile& p, int gold) {
  core::earn(p, core::Currency::Gold, gold);
  ui::missions::count(p, ui::missions::Event::BattlePlayed);
  return true;
}

}  // namespace birdhunt
