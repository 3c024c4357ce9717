// Base of components that put quads into the sorted world pass (sprites, skeletons).
#pragma once

#include <cstdint>

#include "engine/object/component.h"

namespace engine {

class DrawList;

/// While active and enabled, a drawable is in its world's list of them (World::activeOfKind).
class WorldDrawable : public Component {
 public:
  WorldDrawable();

  /// Adds this frame's quads, in world units; called only while active and enabled. World
  /// transforms are only read here: they are checked once per object for the whole pass.
  virtual void collectDraws(DrawList& out) = 0;

  /// The kind id of drawables in the world's lists.
  static uint32_t kind();
};

}  // namespace engine
