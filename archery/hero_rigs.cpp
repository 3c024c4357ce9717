// The names a hero's code looks up in its rig, checked once per rig.
#include "archery/hero_rigs.h"

#include <set>
#include <utility>

#include "core/prefaps_list.h"
#include "core/static_var.h"
#include "engine/log.h"
#include "engine/skeleton/rig_loader.h"

namespace archery {

namespace {

using Names = std::vector<std::string>;

Names joined(Names a, const Names& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

const Names& hitParts() {
  static const Names names = {"head", "body"};
  return names;
}

const Names& hitBones() {
  static const Names names = {"Head", "Body"};
  return names;
}

const Names& bowBones() {
  static const Names names = {"bow", "aimTarget", "arrowSpawn"};
  return names;
}

const engine::RigNeeds& heroRigNeeds() {
  // The aim points are where enemy archers aim; a dead hero is pushed by its "bone" part.
  static const engine::RigNeeds needs = {
      joined(joined(bowBones(), hitBones()), {"point0", "point1", "point2", "point3"}),
      {},
      core::StaticVar::animationName,
      joined(hitParts(), {"bone"}),
  };
  return needs;
}

std::shared_ptr<const engine::RigData> soundRig(std::string_view name,
                                                const engine::RigNeeds& needs) {
  std::shared_ptr<const engine::RigData> rig = engine::sharedRig(name);
  if (!rig) return nullptr;
  const std::string missing = engine::missingFromRig(*rig, needs);
  if (missing.empty()) return rig;
  // Loaded rigs are kept for good, so a rig's address names it for as long as the game runs.
  static std::set<std::pair<const engine::RigData*, const engine::RigNeeds*>> told;
  if (told.emplace(rig.get(), &needs).second)
    engine::logError("SKELETON", rig->source + ": " + missing);
  return nullptr;
}

std::shared_ptr<const engine::RigData> heroRig(std::string_view heroId) {
  if (auto own = soundRig(heroId, heroRigNeeds())) return own;
  if (heroId == core::kFallbackHero) return nullptr;
  return soundRig(core::kFallbackHero, heroRigNeeds());
}

std::string noHeroRigLine(std::string_view heroId) {
  std::string line = "no sound rig for hero \"" + std::string(heroId) + "\"";
  if (heroId != core::kFallbackHero) line += std::string(" nor for ") + core::kFallbackHero;
  return line + "; back to the menu";
}

}  // namespace archery
