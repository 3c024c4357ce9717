// A pooled coin sprite that pops out of a killed enemy on the field and fades away, which
// frees it for the next kill.
#pragma once

#include "engine/object/component.h"

namespace ui {

class DroppedCoin : public engine::Component {
 public:
  float seconds = 0.9f;
  float hop = 5;  // world units up

  DroppedCoin();
  void onEnable() override;
  void update() override;

 private:
  float age_ = 0;
  float baseY_ = 0;
  bool still_ = false;  // reduced motion: it only fades
};

}  // namespace ui
