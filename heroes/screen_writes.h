// Small writes into UI objects by handle; a stale or null handle is skipped, so a screen
// without some part still fills the rest.
#pragma once

#include <string>

#include "engine/object/handle.h"

namespace engine {
class World;
}

namespace heroes {

void setShown(engine::World& world, engine::ObjectHandle h, bool shown);
bool isShown(engine::World& world, engine::ObjectHandle h);
/// The Button on `h` takes presses or shows greyed out.
void setPressable(engine::World& world, engine::ObjectHandle h, bool pressable);
/// The Text on `h`.
void setText(engine::World& world, engine::ObjectHandle h, const std::string& text);
/// The Image on `h`.
void setSprite(engine::World& world, engine::ObjectHandle h, const std::string& sprite);

}  // namespace heroes
