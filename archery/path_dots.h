// The dotted flight path an archer shows while aiming: dots placed along the predicted arc,
// the first few (inside the bow) kept hidden.
#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/object/handle.h"

namespace engine {
class World;
}

namespace archery::path_dots {

/// Dots that sit inside the bow and stay hidden.
inline constexpr size_t kHidden = 4;

/// The dots are the children of `holder`, in child order.
std::vector<engine::ObjectHandle> collect(engine::World& world, engine::ObjectHandle holder);
/// Dot k at the arc point k/100 s after leaving `start` at `velocity`, in today's gravity.
void place(engine::World& world, const std::vector<engine::ObjectHandle>& dots, engine::Vec2 start,
           engine::Vec2 velocity);
void show(engine::World& world, const std::vector<engine::ObjectHandle>& dots);
void hide(engine::World& world, const std::vector<engine::ObjectHandle>& dots);

}  // namespace archery::path_dots
