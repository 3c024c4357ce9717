// A UI picture: a sprite (or a plain colour), with a horizontal fill amount.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/object/component.h"
#include "engine/tween/fadeable.h"

namespace engine {

class Image : public Component, public Fadeable {
 public:
  /// Resource path such as "Sprites\UI\PanelGray"; empty draws a plain rectangle of `color`.
  std::string sprite;
  Color color{};
  /// 0..1: the part shown, from the left edge.
  float fillAmount = 1;
  /// Fit the sprite inside the rectangle at its own aspect, placed by the rect's pivot.
  bool preserveAspect = false;
  /// Presses on it belong to the UI and do not reach the world.
  bool raycastTarget = false;

  /// Sizes this object's rect transform to the sprite's pixels (anchors collapse to one
  /// point, as the size is then absolute). False, logged, when the sprite or rect is missing.
  bool setNativeSize();

  /// The alpha of `color`.
  float alpha() const override { return color.a; }
  void setAlpha(float a) override { color.a = a; }
};

}  // namespace engine
