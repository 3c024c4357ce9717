// A pooled label beside a currency counter: shown with an amount, it drifts up, fades and
// hides itself, which frees it.
#pragma once

#include "engine/math.h"
#include "engine/object/component.h"

namespace ui {

class SpendLabel : public engine::Component {
 public:
  float seconds = 1.2f;
  float rise = 60;  // reference pixels

  SpendLabel();
  void onEnable() override;
  void update() override;

 private:
  engine::Vec2 rest_{};
  bool restKnown_ = false;
  float age_ = 0;
  float alpha_ = 1;
};

}  // namespace ui
