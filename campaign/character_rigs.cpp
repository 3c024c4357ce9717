// The names the heroes' and enemies' code looks up in their rigs, checked once per rig.
#include "campaign/character_rigs.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/prefaps_list.h"
#include "core/static_var.h"
#include "engine/log.h"
#include "engine/skeleton/rig_loader.h"

namespace campaign {

namespace {

using Names = std::vector<std::string>;

Names joined(Names a, const Names& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The ragdoll's head and body size the hit areas; a hit pushes the part it struck.
const Names kHitParts = {"head", "body"};
const Names kHitBones = {"Head", "Body"};
// The bow part turns with the aim; the marker and the arrow's spawn point ride on it.
const Names kBowBones = {"bow", "aimTarget", "arrowSpawn"};
// EnemyCampaign::animationName, less "move_khongkhien" which only the shield bearer plays.
const Names kWalkerClips = {"move", "attack", "die"};

engine::RigNeeds shooter(Names slots) {
  return {joined(kBowBones, kHitBones), std::move(slots), core::StaticVar::animationName,
          kHitParts};
}

engine::RigNeeds walker(const Names& bones, Names slots, const Names& clips) {
  return {joined(kHitBones, bones), std::move(slots), joined(kWalkerClips, clips), kHitParts};
}

}  // namespace

const engine::RigNeeds& heroRigNeeds() {
  // The aim points are where enemy archers aim; a dead hero is pushed by its "bone" part.
  static const engine::RigNeeds needs = {
      joined(joined(kBowBones, kHitBones), {"point0", "point1", "point2", "point3"}),
      {},
      core::StaticVar::animationName,
      joined(kHitParts, {"bone"}),
  };
  return needs;
}

const engine::RigNeeds& enemyRigNeeds(std::string_view kind) {
  static const engine::RigNeeds arrow = shooter({"nockedArrow"});
  static const engine::RigNeeds witch = shooter({"weapon"});
  // The shield is held in front of the torso and hidden once knocked off; the bomb is in hand.
  static const engine::RigNeeds shieldBearer = walker({"torso"}, {"shield"}, {"move_khongkhien"});
  static const engine::RigNeeds bomber = walker({"handFront"}, {}, {});
  static const engine::RigNeeds boss = walker({}, {}, {});
  static const engine::RigNeeds none;
  if (kind == "Enemy_Arrow") return arrow;
  if (kind == "Enemy_Witch") return witch;
  if (kind == "Enemy_Shield") return shieldBearer;
  if (kind == "Enemy_Boom") return bomber;
  if (kind == "Enemy_Boss") return boss;
  return none;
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

std::shared_ptr<const engine::RigData> enemyRig(std::string_view kind) {
  return soundRig(kind, enemyRigNeeds(kind));
}

}  // namespace campaign
