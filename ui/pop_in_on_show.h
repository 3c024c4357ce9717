// Grows (or stamps) an object into place each time it is shown, with an optional sound.
#pragma once

#include "engine/math.h"
#include "engine/object/component.h"

namespace ui {

class PopInOnShow : public engine::Component {
 public:
  /// Scale it starts from: below 1 grows in, above 1 stamps down.
  engine::Vec2 from{0, 0};
  float seconds = 0.35f;
  /// Sound effect of StaticVar::keyMusic played as it shows; -1 for none.
  int sound = -1;

  void onEnable() override;
};

}  // namespace ui
