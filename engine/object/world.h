// World moved to the scene layer (engine/scene/world.h); this path keeps working and still
// brings the object model with it.
#pragma once

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/scene/world.h"
