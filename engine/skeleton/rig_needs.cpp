// The one-pass check of a rig against the names its user asks for.
#include "engine/skeleton/rig_needs.h"

namespace engine {

std::string missingFromRig(const RigData& rig, const RigNeeds& needs) {
  std::string out;
  auto lacks = [&](const char* what, const std::string& name) {
    out += (out.empty() ? "no " : ", no ") + std::string(what) + " '" + name + "'";
  };
  for (const std::string& b : needs.bones)
    if (rig.boneIndex(b) < 0) lacks("bone", b);
  for (const std::string& s : needs.slots)
    if (rig.slotIndex(s) < 0) lacks("slot", s);
  for (const std::string& c : needs.clips)
    if (!rig.clip(c)) lacks("clip", c);
  for (const std::string& p : needs.ragdollParts)
    if (rig.ragdollPartIndex(p) < 0) lacks("ragdoll part", p);
  return out;
}

}  // namespace engine
