// Lays a row of buttons out side by side about its centre, counting only the shown ones, so a
// hero sold for one currency shows one price button in the middle.
#pragma once

#include "engine/object/component.h"

namespace screens {

class CenteredRow : public engine::Component {
 public:
  /// Reference pixels between two shown children.
  float spacing = 12;

  CenteredRow() { useHooks(engine::kHookLateUpdate); }
  void lateUpdate() override;
};

}  // namespace screens
