// What the game's code asks of each enemy kind's rig, and the rig each one plays with; the
// heroes' are archery/hero_rigs.h.
#pragma once

#include <memory>
#include <string_view>

#include "engine/skeleton/rig_data.h"
#include "engine/skeleton/rig_needs.h"

namespace campaign {

/// The rig of enemy kind `kind` (a StaticVar::enemyID entry); an unknown kind asks nothing.
const engine::RigNeeds& enemyRigNeeds(std::string_view kind);
/// Enemy kind `kind`'s own rig; null when it is not sound, and the kind stays out of battles.
std::shared_ptr<const engine::RigData> enemyRig(std::string_view kind);

}  // namespace campaign
