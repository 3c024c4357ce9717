// The root of a screen's UI: maps the 1920x1080 reference canvas onto any output size.
#pragma once

#include "engine/math.h"
#include "engine/object/component.h"

namespace engine {

inline constexpr Vec2 kReferenceResolution{1920, 1080};

class Canvas : public Component {
 public:
  /// Canvases draw in ascending order.
  int sortOrder = 0;
};

/// Reference units to output pixels: the whole 1920x1080 reference always fits, and extra
/// room on a wider or taller window goes to the edges that anchors stretch to.
struct CanvasScale {
  float scale = 1;
  Vec2 size = kReferenceResolution;  // the canvas in reference units
  static CanvasScale fit(Vec2 output);
  Vec2 toPixels(Vec2 p) const { return p * scale; }
  Vec2 toCanvas(Vec2 px) const { return px * (1.f / scale); }
};

}  // namespace engine
