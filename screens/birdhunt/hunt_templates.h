// The bird hunt's object templates: the two bird kinds, the heroes' hunt models and their
// arrows, registered in the screen's PrefapsList.
#pragma once

#include <string>

namespace core {
class PrefapsList;
}

namespace screens::hunt {

/// Arrow picture size in world units; the trigger and the solid box follow it.
inline constexpr float kArrowLength = 6.4f;

/// Registers every hunt template in `list`, fills `bird`, `CharacterBirdHunt` and
/// `arrowBirdHunt`, and names the physics layers in the list's world.
///
/// Shapes, by template:
///  - "Bird_0" (ordinary, a red, blue or green one) and "Bird_1" (golden): tagged "Bird";
///    Bird on a dynamic body that gravity leaves alone with a trigger circle; child 0 the flapping
///    picture (mirrored for birds coming from the right), child 1 "Point" where coins and
///    the burst appear.
///  - "Archer_<n>_BirdHunt": ArcherCharacterBirdHunt on the root; child 0 the skeleton (of
///    archery::heroRig: the first hero's rig when the hero's own is not sound), whose
///    child 0 is the bow "rotateOb" (child 0 the marker "aimTarget", child 1 the spawn point
///    "diemsinh_ten"), child 1 the dots and child 2 the "target" that follows the marker.
///  - "Arrow_Archer_<n>": ArrowBirdHunt, tagged "Arrow", mass 2, gravity scale 10, a trigger along
///  the shaft
///    and child 0 "BoxArrow", a solid box that lands on the ground and on "Box" props.
void registerHuntTemplates(core::PrefapsList& list);

}  // namespace screens::hunt
