// The hunt's field: a dusk sky with warm clouds, hills, the ground that takes missed arrows,
// the crate the hero stands on in the middle, the bursts and the dropped coins.
#pragma once

#include "screens/birdhunt/hunt_layout.h"

namespace engine {
class GameObject;
}

namespace screens::hunt {

FieldParts buildField(engine::GameObject& root);

}  // namespace screens::hunt
