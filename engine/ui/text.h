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

/// The larger-text setting: every label is drawn this much larger (1, the default, draws them
/// as authored). Values outside 1..2 are clamped.
void setTextScale(float scale);
float textScale();
/// The size `t` is drawn at in a rectangle of `box` (reference pixels): its fontSize times
/// textScale(), held back where the larger size would overflow the box, never below fontSize.
float drawnFontSize(const Text& t, Vec2 box);

}  // namespace engine
