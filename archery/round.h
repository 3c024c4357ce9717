// What a battle's controller and a hunt's both do around their round: finding a screen
// object by handle or name, standing the chosen hero in, and the result card's double-gold
// button once it is spent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/handle.h"

namespace core {
class PrefapsList;
}
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace heroes {
class HeroController;
}

namespace archery {

/// The object of `h`, or the one named `name` when the screen handed none.
engine::GameObject* findOr(engine::World& world, engine::ObjectHandle h, std::string_view name);

/// The chosen hero's (of `roster`) model `<id><suffix>` from the template list's `models`, made
/// under the object of `box` (or "Box"). False, told under `logTag`, when the hero that model
/// plays has no sound rig: an archer that cannot aim makes no round at all.
bool standHeroIn(engine::World& world, engine::ObjectHandle box, core::PrefapsList* prefabs,
                 const heroes::HeroController* roster,
                 std::vector<std::string> core::PrefapsList::*models, std::string_view suffix,
                 const char* logTag);

/// The result card `panel`'s double-gold button (child 0/1) dims and takes no more presses.
void spendDoubleGold(engine::GameObject* panel);

}  // namespace archery
