// Reward rules every mode's result follows: each function is the change of one commit, made
// on the copy the ledger hands it.
#pragma once

#include "core/profile.h"

namespace game {

/// The rewarded video's doubling of a result's gold (a battle's or a hunt's), counted as the
/// video watched.
bool doubleGold(core::Profile& p, int gold);

}  // namespace game
