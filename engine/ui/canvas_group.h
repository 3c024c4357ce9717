// Fades and locks a whole UI subtree at once: alpha, interaction and raycast blocking.
#pragma once

#include "engine/object/component.h"

namespace engine {

/// Nested groups multiply their alphas; either flag off anywhere above turns it off below.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  /// Off: controls below ignore presses (still taking them from the world when blocking).
  bool interactable = true;
  /// Off: presses pass through everything below, to what is behind or to the world.
  bool blocksRaycasts = true;
};

}  // namespace engine
