// A pooled floating label that belongs to a point of the battle field: damage figures,
// head-shot labels and enemy coin labels.
#pragma once

#include "engine/math.h"
#include "engine/object/component.h"

namespace ui {

/// On a pool child (a UI node). Its world point is the object's own transform position, set
/// by whoever takes it from the pool; the label (child 0 when `labelIsChild`, else the object
/// itself) rises and fades once shown, then hides again, which frees it.
class FloatingFigure : public engine::Component {
 public:
  bool labelIsChild = true;
  float seconds = 0.9f;
  float rise = 90;  // reference pixels
  /// Colour the label by the sign of its figure.
  bool signColours = false;
  engine::Color damageColour = engine::Color::rgb(0xff4a3d);
  engine::Color healColour = engine::Color::rgb(0x6be35a);

  FloatingFigure();
  void onEnable() override { age_ = -1; }
  void lateUpdate() override;

 private:
  engine::GameObject* label() const;
  float age_ = -1;  // below 0 while the label is hidden
  float alpha_ = 1;
};

}  // namespace ui
