// A UI label.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/object/component.h"
#include "engine/render/renderer.h"

namespace engine {

class Text : public Component {
 public:
  std::string text;
  float fontSize = 40;  // reference pixels
  Color color{};
  TextAlign alignment = TextAlign::Center;
};

}  // namespace engine
