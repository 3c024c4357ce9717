// What the game's code asks of each kind of character's rig, and the rig each one plays with.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/rig_data.h"
#include "engine/skeleton/rig_needs.h"

namespace campaign {

/// Every hero's rig, for the campaign's archer and the hunt's alike.
const engine::RigNeeds& heroRigNeeds();
/// The rig of enemy kind `kind` (a StaticVar::enemyID entry); an unknown kind asks nothing.
const engine::RigNeeds& enemyRigNeeds(std::string_view kind);

/// Rig `name` from data/Rigs when it loads and holds all of `needs`; null otherwise. A rig that
/// lacks something is told once, as "SKELETON: <file>: no bone 'bow', no clip 'attack'" (a
/// file that does not load is told once by the loader).
std::shared_ptr<const engine::RigData> soundRig(std::string_view name,
                                                const engine::RigNeeds& needs);

/// The rig hero `heroId` plays with: its own when sound, else the first hero's; null when
/// neither is, and no battle can be played.
std::shared_ptr<const engine::RigData> heroRig(std::string_view heroId);
/// The line a battle or hunt refuses with when heroRig(`heroId`) is null.
std::string noHeroRigLine(std::string_view heroId);
/// Enemy kind `kind`'s own rig; null when it is not sound, and the kind stays out of battles.
std::shared_ptr<const engine::RigData> enemyRig(std::string_view kind);

}  // namespace campaign
