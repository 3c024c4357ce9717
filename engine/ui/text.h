// A UI label: one or more lines ("\n"), with an optional outline.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/object/component.h"
#include "engine/render/renderer.h"
#include "engine/tween/fadeable.h"

namespace engine {

class Text : public Component, public Fadeable {
 public:
  std::string text;
  float fontSize = 40;  // reference pixels
  Color color{};
  TextAlign alignment = TextAlign::Center;
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;  // reference pixels; 0 draws none
  float lineSpacing = 1;   // multiple of the font's line height
  bool wrap = false;       // break lines wider than the rectangle between words

  /// The alpha of `color`; the outline keeps its own.
  float alpha() const override { return color.a; }
  void setAlpha(float a) override { color.a = a; }
};

}  // namespace engine
