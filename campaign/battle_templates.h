// The campaign battle's object templates: the heroes' battle models, the five enemy kinds,
// the arrows, the arrow element effect, status marks, shields and the dropped coin.
#pragma once

#include <string>

namespace core {
class PrefapsList;
}

namespace campaign {

/// Registers every battle template in `list`, fills its name lists (CharacterCampaign,
/// arrowCharacter, enemyCampaign, arrowBot, shieldEnemy, arrowEffect, effectStatusArrow)
/// and names the battle's physics layers in the list's world.
///
/// Each character plays the rig heroRig() or enemyRig() gives (a hero whose own rig is not
/// sound plays the first hero's).
///
/// Shapes, by template:
///  - "Archer_<n>_Campaign": ArcherCharacter on the root; child 0 the skeleton with the bow
///    part "rotateOb" (marker, then spawn point "diemsinh_ten"), the dots, the four aim
///    points and the shield bubble; child 1 "HitBox" with "Head" and "Body" on layer 10.
///  - "Enemy_Arrow", "Enemy_Witch": a holder; child 0 the skeleton with ArcherBot, its child 0
///    "HitBox" (layer 11) and child 1 the bow part.
///  - "Enemy_Shield", "Enemy_Boom", "Enemy_Boss": a holder with a kinematic body; child 0 the
///    skeleton with EnemyCampaign and its child 0 "HitBox" (layer 17) holding "Head", "Body"
///    and the shield ("ShieldEnemy") or the bomb ("Boom").
///  - "Arrow_Archer_<n>", "Arrow_Enemy_<kind>": mass 2, gravity scale 10, bullet, a trigger
///    along the shaft; the player's arrows also carry the element holder and a solid
///    "BoxArrow" that lands on floors. Witch bolts are tagged "ArrowWitch".
void registerBattleTemplates(core::PrefapsList& list);

}  // namespace campaign
