// What the game's code asks of a hero's rig, the names every archer's rig holds, and the rig
// each hero plays with in a battle or a hunt.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/rig_data.h"
#include "engine/skeleton/rig_needs.h"

namespace archery {

/// The ragdoll's head and body size the hit areas; a hit pushes the part it struck.
const std::vector<std::string>& hitParts();
/// Where the "Head" and "Body" hit areas go.
const std::vector<std::string>& hitBones();
/// The bow part turns with the aim; the marker and the arrow's spawn point ride on it.
const std::vector<std::string>& bowBones();

/// Every hero's rig, for the campaign's archer and the hunt's alike.
const engine::RigNeeds& heroRigNeeds();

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

}  // namespace archery
