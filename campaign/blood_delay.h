// BloodDelay: a splash that plays its skeleton's first clip once when shown, then hides.
#pragma once

#include "engine/object/component.h"

namespace campaign {

class BloodDelay : public engine::Component {
 public:
  static constexpr float kShownFor = 0.5f;
  void onEnable() override;
};

}  // namespace campaign
