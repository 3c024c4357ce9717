// The changes a bird hunt commits.
#include "birdhunt/hunt_result.h"

#include "core/ledger.h"
#include "game/mission_events.h"

namespace birdhunt {

bool recordHunt(core::Profile& p, int gold) {
  core::earn(p, core::Currency::Gold, gold);
  game::missions::count(p, game::missions::Event::BattlePlayed);
  return true;
}

}  // namespace birdhunt
