// Base of components that put quads into the sorted world pass (sprites, skeletons).
#pragma once

#include <vector>

#include "engine/object/component.h"

namespace engine {

class DrawList;

class WorldDrawable : public Component {
 public:
  WorldDrawable();
  ~WorldDrawable() override;

  /// Adds this frame's quads, in world units; called only while active and enabled.
  virtual void collectDraws(DrawList& out) = 0;

  /// Every drawable alive, oldest first, whatever its world or state: the pass filters.
  static const std::vector<WorldDrawable*>& all();
};

}  // namespace engine
