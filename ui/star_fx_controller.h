// The victory panel's stars: hidden when the panel opens, then revealed one by one up to
// the number the battle earned.
#pragma once

#include <array>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ui {

class StarFxController : public engine::Component {
 public:
  /// The three filled stars, left to right.
  std::array<engine::ObjectHandle, 3> stars{};
  /// How many to reveal, 0 to 3.
  int ea = 0;
  /// Seconds before the first star and between stars.
  float delay = 0.45f;

  StarFxController();
  void onEnable() override;
  void update() override;

  int shown() const { return shown_; }

 private:
  float left_ = 0;
  int shown_ = 0;
};

}  // namespace ui
