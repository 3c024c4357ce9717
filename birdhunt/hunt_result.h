// What a bird hunt leaves in the player's profile: the change of its result's one commit.
#pragma once

#include "core/profile.h"

namespace birdhunt {

/// A hunt's end, won or lost: the gold it scored and the battle's mission event.
bool recordHunt(core::Profile& p, int gold);
// The rewarded video's doubling of a hunt's gold is every mode's: game::doubleGold.

}  // namespace birdhunt
