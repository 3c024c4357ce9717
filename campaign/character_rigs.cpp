// The names the enemies' code looks up in their rigs, checked once per rig.
#include "campaign/character_rigs.h"

#include <string>
#include <utility>
#include <vector>

#include "archery/hero_rigs.h"
#include "core/static_var.h"

namespace campaign {

namespace {

using Names = std::vector<std::string>;

Names joined(Names a, const Names& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// EnemyCampaign::animationName, less "move_khongkhien" which only the shield bearer plays.
const Names kWalkerClips = {"move", "attack", "die"};

engine::RigNeeds shooter(Names slots) {
  return {joined(archery::bowBones(), archery::hitBones()), std::move(slots),
          core::StaticVar::animationName, archery::hitParts()};
}

engine::RigNeeds walker(const Names& bones, Names slots, const Names& clips) {
  return {joined(archery::hitBones(), bones), std::move(slots), joined(kWalkerClips, clips),
          archery::hitParts()};
}

}  // namespace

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

std::shared_ptr<const engine::RigData> enemyRig(std::string_view kind) {
  return archery::soundRig(kind, enemyRigNeeds(kind));
}

}  // namespace campaign
