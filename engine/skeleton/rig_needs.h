// Whether a rig holds the bones, slots, clips and ragdoll parts some code asks for by name.
#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/rig_data.h"

namespace engine {

/// The names a user of a rig looks up; the game lists its own per kind of character.
struct RigNeeds {
  std::vector<std::string> bones;
  std::vector<std::string> slots;
  std::vector<std::string> clips;
  std::vector<std::string> ragdollParts;
};

/// What `rig` lacks of `needs`, in that order: "no bone 'bow', no clip 'attack'"; empty when
/// it has everything.
std::string missingFromRig(const RigData& rig, const RigNeeds& needs);

}  // namespace engine
